// The qz7 program: the game's one window and its message loop.

#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "engine/PlatformServices.h"
#include "engine/WMhooks.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/MonotonicSleeper.h"
#include "platform/SdlAudioOutput.h"
#include "platform/SdlWindow.h"
#include "shell/GameAssembly.h"

#include <cstdio>

namespace {

constexpr char kWindowTitle[] = "Pellorine QTRS";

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

    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::create(kWindowTitle, error);
    if (!window) {
        std::fprintf(stderr, "qz7: cannot open the game window: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<GlGraphicsBackend> graphics = GlGraphicsBackend::create(window->handle(), error);
    if (!graphics) {
        std::fprintf(stderr, "qz7: cannot draw in the game window (OpenGL 3.3 is needed): %s\n", error.c_str());
        return 1;
    }
    window->showAtStart();

    SdlAudioOutput audio;
    PlatformServices platform{*window, *graphics, MonotonicSleeper::instance()};
    platform.audio = &audio;
    return runMessageLoop(*window, platform);
}
