#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "Faults.h"

namespace kettlewise {

inline const Exception::Fix* FixOf(const std::exception& fault) {
    const auto* own = dynamic_cast<const Exception*>(&fault);
    return own != nullptr ? own->AttachedFix() : nullptr;
}

// What the error box shows for a fault: its message and one closing point,
// always, even after a message that already ends in one; then, on a line of
// its own, what to fix where the run knew it.
//   EZeroDivide -> "Floating point division by zero."
//   EZeroDivide of a run with no grain weight ->
//     "Floating point division by zero.\nGrain Weight must be more than 0."
inline std::string ErrorBoxText(const std::exception& fault) {
    std::string text = std::string(fault.what()) + '.';
    if (const Exception::Fix* fix = FixOf(fault)) {
        text.append("\n").append(fix->line);
    }
    return text;
}

// The control name of the field that gets the focus once the error box is
// closed; "" where the fault names none.
inline std::string_view FieldToFix(const std::exception& fault) {
    const Exception::Fix* fix = FixOf(fault);
    return fix != nullptr ? std::string_view(fix->field) : std::string_view();
}

// The one catch of every view's fault boundary (the window's RunHandler, the
// page's binding): runs an event handler, and a fault escaping it abandons the
// rest of the handler and goes to `report`. The program's own faults are
// kettlewise::Exception; any other standard exception is reported the same
// way rather than left to end the program. Returns false after a fault.
template <typename Handler, typename Reporter>
bool RunCatchingFaults(Handler&& handler, Reporter&& report) {
    try {
        handler();
        return true;
    } catch (const std::exception& fault) {
        report(fault);
        return false;
    }
}

}  // namespace kettlewise
