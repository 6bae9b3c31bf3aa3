// The qz7 program: the game's one window and its message loop.

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "engine/WMhooks.h"
#include "shell/GameAssembly.h"
#include "shell/ProgramPlatform.h"

#include <cstdio>

namespace {

// No language is chosen before the window opens: these texts can only be English.
constexpr char16_t kWindowFailureText[] = u"The game window could not be opened.";
constexpr char16_t kNoOpenGlText[] =
    u"The game needs OpenGL 3.3, which this computer's graphics driver does not offer. "
    u"Please update the graphics driver.";

// Exit status of a game that will not start where nobody can see it.
constexpr int kNoDisplayExitStatus = 1;

// A start that fails before the engine exists, which opens the game's log:
// the log is opened here, so that the log a player sends names the cause.
[[noreturn]] void failBeforeTheEngine(const char16_t* text, const std::string& detail)
{
    Logger log;
    ErrorManager::failForPlayer(text, utf8ToWide(detail));
}

// Tells the player why the game did not start. Without a display nothing
// can show a message box either: standard error is all the player has.
int failToStart(const ProgramPlatform::Failure& failure)
{
    if (failure.bNoOpenGl)
        failBeforeTheEngine(kNoOpenGlText, "Cannot draw in the game window: " + failure.reason);
    if (!failure.bNoDisplay)
        failBeforeTheEngine(kWindowFailureText, "Cannot open the game window: " + failure.reason);
    std::fprintf(stderr, "qz7: cannot open the game window: %s\n", failure.reason.c_str());
    return kNoDisplayExitStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    ProgramPlatform platform({.bPlayersGame = true, .argc = argc, .argv = argv});
    if (!platform.services)
        return failToStart(platform.failure);
    assembleGame();
    while (WMhooks::turn(*platform.services)) {
    }
    // The engine shuts down cleanly, whatever ended the game.
    WMhooks::onClose();
    return 0;
}
