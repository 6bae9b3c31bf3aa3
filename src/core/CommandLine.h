#pragma once
// The command-line arguments after the program path, in order; kept by the
// program entry and written to the log.

#include <string>
#include <vector>

extern std::vector<std::u16string> commandLineArguments;

// Keeps argv[1..] as wide strings.
void keepCommandLine(int argc, const char* const* argv);
