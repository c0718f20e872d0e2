#include "Startup.h"

int main(int argc, char** argv) {
    return RunKettlewise(argc, argv);
}
