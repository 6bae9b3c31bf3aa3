#include "platform/BoxProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A process that has ended, whether or not anyone has reaped it yet.
bool hasEnded(pid_t pid)
{
    if (::kill(pid, 0) != 0)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return field == "Z" || field == "X";
}

bool endsWithinFiveSeconds(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!hasEnded(pid)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Stands in for a box library that shows its box in a helper process of its
// own: both processes tell their ids, then the box waits for a person.
void boxWithHelperTellingIds(int idPipe)
{
    if (::fork() == 0) {
        const pid_t helper = ::getpid();
        [[maybe_unused]] ssize_t written = ::write(idPipe, &helper, sizeof helper);
        ::pause();
        ::_exit(0);
    }
    const pid_t box = ::getpid();
    [[maybe_unused]] ssize_t written = ::write(idPipe, &box, sizeof box);
    ::pause();
}

pid_t readId(int idPipe)
{
    pid_t id = 0;
    return ::read(idPipe, &id, sizeof id) == sizeof id ? id : 0;
}

}  // namespace

TEST(BoxProcessTest, TheGameGoesOnWhenThePlayerClosesTheBox)
{
    pid_t game = ::getpid();
    pid_t shownIn = game;
    int idPipe[2];
    ASSERT_EQ(::pipe(idPipe), 0);
    BoxProcess::run([&] {
        const pid_t box = ::getpid();
        [[maybe_unused]] ssize_t written = ::write(idPipe[1], &box, sizeof box);
    });
    shownIn = readId(idPipe[0]);
    EXPECT_NE(shownIn, game) << "the box ran in the game's own process";
    EXPECT_NE(shownIn, 0);
    ::close(idPipe[0]);
    ::close(idPipe[1]);
}

// A logout or a supervisor ends the game with SIGTERM (Ctrl+C with SIGINT):
// the box closes as its OK button would, with its helper, and the signal
// does not end the game on the spot, which still has its report to finish.
TEST(BoxProcessTest, AnEndSignalClosesTheBoxAndItsHelper)
{
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        int idPipe[2];
        ASSERT_EQ(::pipe(idPipe), 0);
        pid_t box = 0, helper = 0;
        std::thread player([&] {
            helper = readId(idPipe[0]);
            box = readId(idPipe[0]);
            ::kill(::getpid(), signal);
        });
        BoxProcess::run([&] { boxWithHelperTellingIds(idPipe[1]); });
        player.join();
        ASSERT_NE(box, 0);
        ASSERT_NE(helper, 0);
        EXPECT_TRUE(endsWithinFiveSeconds(box));
        EXPECT_TRUE(endsWithinFiveSeconds(helper));
        ::close(idPipe[0]);
        ::close(idPipe[1]);
    }
}

// A game killed outright cannot close its box: the box goes by itself.
TEST(BoxProcessTest, TheBoxNeverOutlivesAGameKilledOutright)
{
    int idPipe[2];
    ASSERT_EQ(::pipe(idPipe), 0);
    const pid_t game = ::fork();
    if (game == 0) {
        BoxProcess::run([&] { boxWithHelperTellingIds(idPipe[1]); });
        ::_exit(0);
    }
    const pid_t helper = readId(idPipe[0]);
    const pid_t box = readId(idPipe[0]);
    ASSERT_NE(box, 0);
    ASSERT_NE(helper, 0);
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    EXPECT_TRUE(endsWithinFiveSeconds(box));
    EXPECT_TRUE(endsWithinFiveSeconds(helper));
    ::close(idPipe[0]);
    ::close(idPipe[1]);
}
