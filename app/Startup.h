#pragma once

// Starts Kettlewise, runs it until the calculator window closes and returns the
// exit code, 0.
int RunKettlewise(int& argc, char** argv);
