#include "FaultBoundary.h"

#include <QtGlobal>

#include "FaultCatch.h"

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
    return RunCatchingFaults(handler, [](const std::exception& fault) {
        if (!Reporter()) {
            qFatal("Fault with no error box to report it: %s", fault.what());
        }
        Reporter()(fault);
    });
}

}  // namespace kettlewise
