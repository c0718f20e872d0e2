#pragma once

// Reads the command line; unless an option or a mistake in it ends the program
// first (exit code 0 or 2, before anything touches the window system), starts
// Kettlewise and runs it until the calculator window closes, exit code 0.
int RunKettlewise(int argc, char** argv);
