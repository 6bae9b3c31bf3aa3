#include "platform/Process.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace Process {

uint32_t currentId()
{
    return uint32_t(::getpid());
}

bool openWithDesktop(const std::string& path)
{
    std::string program = "xdg-open";
    std::string argument = path;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The opener is never waited for: it outlives the game when the game is
    // closing, which is exactly when pages are opened. SIGCHLD is left at its
    // default, so an opener that ends before us is reaped by no one until we
    // exit; it is one short-lived process per request.
    return ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0;
}

}  // namespace Process
