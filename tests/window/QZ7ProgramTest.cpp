// The real qz7 program, started as a player would start it, under the real
// window system: its start-up removes what an interrupted save left and keeps
// its command line for the log; it opens its window, runs, and on SIGTERM
// closes through the normal close path.

#include "core/DataFolder.h"
#include "core/Utf8.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path programBesideThisTest()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qz7";
}

// The one data folder the program made under the data home.
std::filesystem::path gameDataFolder(const std::filesystem::path& dataHome)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataHome))
        if (entry.path().filename() == "QZ7.log")
            return entry.path().parent_path();
    return {};
}

constexpr char kGameLoopLine[] = "createKIV(): Entering game loop.";

bool logHasGameLoopLine(const std::filesystem::path& dataHome)
{
    std::filesystem::path folder = gameDataFolder(dataHome);
    if (folder.empty())
        return false;
    std::vector<std::string> texts = logTexts(folder / "QZ7.log");
    return std::find(texts.begin(), texts.end(), kGameLoopLine) != texts.end();
}

// Polls the program's log until it enters its game loop. False when the
// program ended first or the deadline passed: a start-up on a slow, busy
// machine may take many seconds, so the deadline is generous.
bool waitForGameLoop(const std::filesystem::path& dataHome, pid_t child, int& status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (logHasGameLoopLine(dataHome))
            return true;
        if (::waitpid(child, &status, WNOHANG) == child)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

TEST(QZ7ProgramTest, RunsUntilSigtermThenSavesAndExitsCleanly)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY";
    std::filesystem::path program = programBesideThisTest();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TemporaryDataHome dataHome;
    // A save of the configuration cut short by a power cut, and a word on the
    // command line.
    const std::filesystem::path interrupted = wideToUtf8(getUserDataFolder()) + "QZ7.cfg.tmp-a1B2c3";
    writeFileBytes(interrupted, "half a configuration");
    std::string word = "--start-up-check";

    std::string programPath = program.string();
    char* arguments[] = {programPath.data(), word.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, programPath.c_str(), nullptr, nullptr, arguments, environ), 0);
    int status = 0;
    if (!waitForGameLoop(dataHome.path(), child, status)) {
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the program never entered its game loop";
        }
        FAIL() << "the program ended before its game loop, status " << status;
    }
    ASSERT_EQ(::kill(child, SIGTERM), 0);

    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::filesystem::path folder = gameDataFolder(dataHome.path());
    ASSERT_FALSE(folder.empty());
    std::vector<std::string> texts = logTexts(folder / "QZ7.log");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Kiv::~Kiv(): Done. Clean exit.");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Command-line parameter: [--start-up-check]"), texts.end());
    EXPECT_FALSE(std::filesystem::exists(interrupted)) << interrupted;

    std::string configuration = readFileBytes(folder / "QZ7.cfg");
    EXPECT_NE(configuration.find("[Kiv]\r\n"), std::string::npos);
    EXPECT_NE(configuration.find("[KivGraphics]\r\n"), std::string::npos);
}
