#pragma once

#include <exception>
#include <functional>

// Qt's own code is built without exception support: an exception unwinding
// through it skips its clean-ups and leaves its state broken. So every handler
// Qt calls runs through RunHandler, the program's one fault boundary: a fault
// escaping the handler abandons the rest of it and goes to the reporter the
// application installed, the error box. Once the box is closed, the field the
// fault names (FieldToFix) gets the focus, its text selected.

namespace kettlewise {

using FaultReporter = std::function<void(const std::exception& fault)>;

// Replaces the reporter; an empty one leaves faults with nowhere to go, which is fatal.
void InstallFaultReporter(FaultReporter reporter);

// Returns false when a fault abandoned the handler.
bool RunHandler(const std::function<void()>& handler);

// True while the focus moves to the field a fault names: no one left a field
// then, so a window runs no exit handler for it.
bool MovingFocusToFix();

}  // namespace kettlewise
