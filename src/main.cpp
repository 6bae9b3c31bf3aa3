// The qz7 program: the game's one window and its message loop.

#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "engine/PlatformServices.h"
#include "engine/WMhooks.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/MonotonicSleeper.h"
#include "platform/Process.h"
#include "platform/SdlAudioOutput.h"
#include "platform/SdlWindow.h"
#include "shell/GameAssembly.h"

#include <cstdio>

namespace {

constexpr char kWindowTitle[] = "Pellorine QTRS";

// No language is chosen before the window opens: these texts can only be English.
constexpr char16_t kWindowFailureText[] = u"The game window could not be opened.";
constexpr char16_t kNoOpenGlText[] =
    u"The game needs OpenGL 3.3, which this computer's graphics driver does not offer. "
    u"Please update the graphics driver.";

// Exit status of a game that will not start where nobody can see it.
constexpr int kNoDisplayExitStatus = 1;

int refuseToRunUnseen(const std::string& reason)
{
    std::fprintf(stderr, "qz7: cannot open the game window: %s\n", reason.c_str());
    return kNoDisplayExitStatus;
}

// A start that fails before the engine exists, which opens the game's log:
// the log is opened here, so that the log a player sends names the cause.
[[noreturn]] void failBeforeTheEngine(const char16_t* text, const std::string& detail)
{
    Logger log;
    ErrorManager::failForPlayer(text, utf8ToWide(detail));
}

// Handles every waiting event, then runs one idle step; ends when the window
// closes (the player, the game itself, or SIGINT/SIGTERM, which arrive as a
// close request) after the engine has shut down cleanly.
int runMessageLoop(Window& window, PlatformServices& platform)
{
    for (;;) {
        for (const WindowEvent& event : window.pollEvents())
            if (!WMhooks::handleEvent(event))
                return 0;
        if (!WMhooks::doFrame(platform)) {
            WMhooks::onClose();
            return 0;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!installCrashHandler())
        std::fprintf(stderr, "qz7: crashes will not be reported (the crash handler could not be installed)\n");
    keepCommandLine(argc, argv);
    assembleGame();
    // A save cut short by a crash or a power cut left its temporary file.
    removeInterruptedSaves();

    SdlWindow::Failure windowFailure;
    std::unique_ptr<SdlWindow> window = SdlWindow::create(kWindowTitle, windowFailure);
    if (!window) {
        // Nothing can show a message box there either: standard error is all
        // the player has.
        if (windowFailure.bNoDisplay)
            return refuseToRunUnseen(windowFailure.reason);
        failBeforeTheEngine(kWindowFailureText, "Cannot open the game window: " + windowFailure.reason);
    }
    std::string error;
    std::unique_ptr<GlGraphicsBackend> graphics = GlGraphicsBackend::create(window->handle(), error);
    if (!graphics)
        failBeforeTheEngine(kNoOpenGlText, "Cannot draw in the game window: " + error);
    window->showAtStart();

    SdlAudioOutput audio;
    PlatformServices platform{*window, *graphics, MonotonicSleeper::instance()};
    platform.audio = &audio;
    platform.processId = Process::currentId();
    return runMessageLoop(*window, platform);
}
