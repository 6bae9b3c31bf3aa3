#pragma once
// Puts a stand-in xdg-open first on PATH while it lives: it writes the
// arguments it was given, one per line, to a file beside it, so that a test
// sees what the game asked the desktop to open, and nothing opens.

#include "support/TestFiles.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

class StandInOpener {
public:
    StandInOpener()
    {
        if (const char* value = std::getenv("PATH"))
            previousPath = value;
        writeFileBytes(folder.path() / "xdg-open",
                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                       "mv \"$0.args.tmp\" \"$0.args\"\n");
        std::filesystem::permissions(folder.path() / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder.path().string() + ":" + previousPath.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    ~StandInOpener()
    {
        if (previousPath)
            ::setenv("PATH", previousPath->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

    // What the stand-in received, once it has run; empty after five seconds without.
    std::string receivedArguments() const
    {
        std::filesystem::path args = folder.path() / "xdg-open.args";
        for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return readFileBytes(args);
    }

    TemporaryFolder folder;

private:
    std::optional<std::string> previousPath;
};

