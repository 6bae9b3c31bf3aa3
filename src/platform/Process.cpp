#include "platform/Process.h"

#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kDesktopOpener[] = "xdg-open";
// Where posix_spawnp looks when PATH is not set.
constexpr char kDefaultSearchPath[] = "/bin:/usr/bin";

}  // namespace

namespace Process {

uint32_t currentId()
{
    return uint32_t(::getpid());
}

bool openWithDesktop(const std::string& path)
{
    std::string program = kDesktopOpener;
    std::string argument = path;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The opener is never waited for: it outlives the game when the game is
    // closing, which is exactly when pages are opened. SIGCHLD is left at its
    // default, so an opener that ends before us is reaped by no one until we
    // exit; it is one short-lived process per request.
    return ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0;
}

bool hasDesktopOpener()
{
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath ? searchPath : kDefaultSearchPath;
    for (;;) {
        const size_t end = folders.find(':');
        std::string folder(folders.substr(0, end));
        // An empty entry is the current folder, as the search takes it.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + kDesktopOpener;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        if (end == std::string_view::npos)
            return false;
        folders.remove_prefix(end + 1);
    }
}

}  // namespace Process
