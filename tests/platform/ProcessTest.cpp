#include "platform/Process.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

// Puts a stand-in xdg-open first on PATH: it writes the arguments it was
// given, one per line, to a file beside it.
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

}  // namespace

TEST(ProcessTest, OpenWithDesktopPassesThePathAsOneArgumentWithoutAShell)
{
    StandInOpener opener;
    std::string marker = opener.folder.file("ran");
    // Words, quotes and a command substitution a shell would have run.
    std::string path = "https://example.org/a b?x='1'&y=$(touch " + marker + ");z";
    ASSERT_TRUE(Process::openWithDesktop(path));
    EXPECT_EQ(opener.receivedArguments(), path + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ProcessTest, OpenWithDesktopFailsWhenThereIsNoOpener)
{
    std::optional<std::string> previousPath;
    if (const char* value = std::getenv("PATH"))
        previousPath = value;
    TemporaryFolder empty;
    ::setenv("PATH", empty.path().c_str(), 1);
    bool opened = Process::openWithDesktop("https://example.org/");
    if (previousPath)
        ::setenv("PATH", previousPath->c_str(), 1);
    EXPECT_FALSE(opened);
}
