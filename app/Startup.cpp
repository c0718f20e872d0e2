#include "Startup.h"

#include "About.h"
#include "Application.h"
#include "MashMain.h"

int RunKettlewise(int& argc, char** argv) {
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
