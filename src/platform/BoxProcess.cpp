#include "platform/BoxProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The signals that end the game; while a box is up they close it instead.
constexpr int kEndSignals[] = {SIGTERM, SIGINT};

// Written by the signal handler, read by the waiting game.
int endRequestPipe[2] = {-1, -1};

void noteEndRequest(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(endRequestPipe[1], &byte, 1);
    errno = savedErrno;
}

// In the box's process group: the box library may fork a helper of its own,
// which goes down with it.
void endBoxGroup(int)
{
    ::kill(0, SIGKILL);
}

void setHandler(int signal, void (*handler)(int), struct sigaction* previous)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, previous);
}

[[noreturn]] void runInChild(pid_t game, const std::function<void()>& showBox)
{
    ::setpgid(0, 0);
    for (int signal : kEndSignals)
        setHandler(signal, endBoxGroup, nullptr);
    // The kernel tells the box when the game is gone, however it ended; a
    // game that ended before this line is seen by its new parent.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != game)
        ::_exit(0);
    showBox();
    ::_exit(0);
}

bool endRequested(int timeoutMilliseconds)
{
    pollfd waiting{endRequestPipe[0], POLLIN, 0};
    return ::poll(&waiting, 1, timeoutMilliseconds) > 0;
}

// Until the child ends, or the game is asked to end, which ends the child.
void waitForBox(pid_t child)
{
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            return;
        if (endRequested(100)) {
            ::kill(-child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return;
        }
    }
}

}  // namespace

void BoxProcess::run(const std::function<void()>& showBox)
{
    if (::pipe2(endRequestPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        showBox();
        return;
    }
    struct sigaction previous[std::size(kEndSignals)];
    for (size_t i = 0; i < std::size(kEndSignals); ++i)
        setHandler(kEndSignals[i], noteEndRequest, &previous[i]);

    const pid_t game = ::getpid();
    const pid_t child = ::fork();
    if (child == 0)
        runInChild(game, showBox);
    if (child > 0) {
        // Set on both sides, so that the group exists whichever runs first.
        ::setpgid(child, child);
        waitForBox(child);
    }

    for (size_t i = 0; i < std::size(kEndSignals); ++i)
        ::sigaction(kEndSignals[i], &previous[i], nullptr);
    ::close(endRequestPipe[0]);
    ::close(endRequestPipe[1]);
    endRequestPipe[0] = endRequestPipe[1] = -1;
    if (child < 0)
        showBox();
}
