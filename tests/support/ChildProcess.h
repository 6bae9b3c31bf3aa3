#pragma once
// Children for tests of what happens when a process ends badly: an action run
// in a forked child, and a crash under the crash handler.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the action in a forked child, which then exits with 0, and returns the
// child's wait status.
inline int statusOfChild(const std::function<void()>& action)
{
    pid_t child = ::fork();
    if (child == 0) {
        action();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Crashes a child that installed a crash handler first, and expects it to die
// of `signal`, as a crashed game does once its report is written. `install`
// returns false when the handler could not be installed (the child then exits
// with 1). The child leaves no core file behind.
inline void crashInChild(const std::function<bool()>& install, const std::function<void()>& crash, int signal)
{
    auto crashWithoutCoreFile = [&] {
        rlimit noCore{};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (!install())
            std::exit(1);
        crash();
    };
    EXPECT_EXIT(crashWithoutCoreFile(), ::testing::KilledBySignal(signal), "");
}
