/*
 * Passes the arguments to RunKettlewise, whose result becomes the exit code.
 */
#include "Startup.h"

int main(int argc, char** argv) {
    return kettlewise::RunKettlewise(argc, argv);
}
