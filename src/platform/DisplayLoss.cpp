#include "platform/DisplayLoss.h"

#include "platform/CrashHandler.h"

#include <X11/Xlib.h>
#include <string>
#include <unistd.h>

namespace DisplayLoss {

namespace {

// Xlib calls this on whichever thread found the connection gone, and ends
// the process itself should it return: it never does. Nothing is saved here:
// the game writes every save whole to a file beside the old one and renames
// it over it, and flushes its log and its recording line by line, so ending
// at once loses only what was not saved yet and never leaves half a file.
// _exit runs no static destructor and no atexit handler with the other
// threads alive, and raises no signal: the crash handler stays out of it.
int endTheGame(Display* display)
{
    const std::string line = std::string("The connection to the display \"") + DisplayString(display) +
                             "\" was lost (its X server closed or went away); the game ends.";
    const std::string errorLine = line + "\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, errorLine.data(), errorLine.size());
    CrashHandler::appendToLog(line);
    _exit(kExitStatus);
}

}  // namespace

void install()
{
    XSetIOErrorHandler(endTheGame);
}

}  // namespace DisplayLoss
