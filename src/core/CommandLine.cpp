/*
 * Replaces the stored arguments with argv[1..] converted from UTF-8, leaving out the program path.
 */
#include "core/CommandLine.h"

#include "core/Utf8.h"

std::vector<std::u16string> commandLineArguments;

void keepCommandLine(int argc, const char* const* argv)
{
    commandLineArguments.clear();
    for (int i = 1; i < argc; ++i)
        commandLineArguments.push_back(utf8ToWide(argv[i]));
}
