#include "FaultBoundary.h"

#include <QtGlobal>

namespace kettlewise {

namespace {

FaultReporter& Reporter() {
    static FaultReporter reporter;
    return reporter;
}

}  // namespace

void InstallFaultReporter(FaultReporter reporter) {
    Reporter() = std::move(reporter);
}

bool RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& fault) {
        // The program's own faults are kettlewise::Exception; any other standard
        // exception is reported the same way rather than left to end the program.
        if (!Reporter()) {
            qFatal("Fault with no error box to report it: %s", fault.what());
        }
        Reporter()(fault);
        return false;
    }
}

}  // namespace kettlewise
