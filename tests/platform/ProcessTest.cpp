#include "platform/Process.h"

#include "support/ScopedEnvironment.h"
#include "support/StandInOpener.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    TemporaryFolder empty;
    ScopedEnvironmentVariable path("PATH", empty.path().c_str());
    EXPECT_FALSE(Process::hasDesktopOpener());
    EXPECT_FALSE(Process::openWithDesktop("https://example.org/"));
}

// The opener is found where the search would find it, in any folder of the
// path, and only as a program that may be run.
TEST(ProcessTest, TheDesktopOpenerIsFoundOnlyAsAProgramOnThePath)
{
    StandInOpener opener;
    EXPECT_TRUE(Process::hasDesktopOpener());
    TemporaryFolder empty;
    ScopedEnvironmentVariable path("PATH", (empty.path().string() + ":" + opener.folder.path().string()).c_str());
    EXPECT_TRUE(Process::hasDesktopOpener()) << "in a later folder of the path";
    std::filesystem::permissions(opener.folder.path() / "xdg-open", std::filesystem::perms::owner_read);
    EXPECT_FALSE(Process::hasDesktopOpener()) << "a file that may not be run";
}
