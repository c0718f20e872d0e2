#pragma once

#include <exception>
#include <string>

namespace kettlewise {

// What the error box shows for a fault: its message and one closing point,
// always, even after a message that already ends in one.
//   EZeroDivide -> "Floating point division by zero."
inline std::string ErrorBoxText(const std::exception& fault) {
    return std::string(fault.what()) + '.';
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
