#include "Startup.h"

#include <cstdio>
#include <span>

#include "About.h"
#include "Application.h"
#include "CommandLine.h"
#include "MashMain.h"

namespace {

int RunCalculator(int& argc, char** argv) {
    // Floating-point support needs no start-up: the extended arithmetic is done
    // in software, raises its faults itself and leaves the processor's
    // floating-point control word as the system set it.
    TApplication application(argc, argv);
    TForm1 form1;
    TAboutBox aboutBox;
    form1.UseAboutBox(aboutBox);
    // The title labels the program when its window is minimised.
    form1.setWindowIconText(application.Title());
    // Closing the calculator window, the only one visible outside the modal
    // boxes, ends the message loop.
    form1.showNormal();
    return application.exec();
}

}  // namespace

int RunKettlewise(int argc, char** argv) {
    CommandLine commandLine = ReadCommandLine(std::span(argv, argc));
    std::fputs(commandLine.output.c_str(), stdout);
    std::fputs(commandLine.errors.c_str(), stderr);
    if (commandLine.exitCode) {
        return *commandLine.exitCode;
    }
    // Qt keeps the argument count and list for the whole run and, like every C
    // program, expects the list to end in a null pointer.
    int qtArgumentCount = static_cast<int>(commandLine.qtArguments.size());
    commandLine.qtArguments.push_back(nullptr);
    return RunCalculator(qtArgumentCount, commandLine.qtArguments.data());
}
