#pragma once
// Runs test code in a forked child, for what must not touch the test process
// itself: a file-size limit, a kill in the middle of a write.

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs the action in a child process and returns how the child ended (a
// waitpid status). The child exits with 0 when the action returns.
inline int statusOfChild(const std::function<void()>& action)
{
    pid_t child = fork();
    if (child == 0) {
        action();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}
