/*
 * Builds the platform from a StartUp. The player's game first installs crash reporting, keeps the
 * command line and removes interrupted saves. An on-screen start then opens the SDL window with
 * its OpenGL device and an optional sound card; a headless start sets up the headless window with
 * the recording device or the one supplied. The result goes into services, which stays empty when
 * the window or its device fails, and failure records why.
 */
#include "shell/ProgramPlatform.h"

#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "platform/MonotonicSleeper.h"
#include "platform/Process.h"

#include <cstdio>

namespace {

constexpr char kWindowTitle[] = "Pellorine QTRS";

// The size of the headless window's one mode.
constexpr int kHeadlessWidth = 800;
constexpr int kHeadlessHeight = 480;

}  // namespace

ProgramPlatform::ProgramPlatform(const StartUp& startUp)
{
    if (startUp.bPlayersGame) {
        if (!installCrashHandler())
            std::fprintf(stderr, "qz7: crashes will not be reported (the crash handler could not be installed)\n");
        keepCommandLine(startUp.argc, startUp.argv);
        removeInterruptedSaves();
    }
    // A manual clock or a headless run takes the manual sleeper, so only an on-screen run with the
    // real clock sleeps on the monotonic one.
    Sleeper& sleeper = startUp.bManualClock || !startUp.bOnScreen ? static_cast<Sleeper&>(manualSleeper)
                                                                  : MonotonicSleeper::instance();
    if (startUp.bOnScreen) {
        if (!openWindow())
            return;
        if (startUp.bSound)
            soundCard = std::make_unique<SdlAudioOutput>();
        services.emplace(PlatformServices{*window, *openGl, sleeper, soundCard.get()});
    } else {
        headlessWindow.useSingleMode(kHeadlessWidth, kHeadlessHeight);
        // Nothing reads a headless program's device call by call: it keeps
        // what was drawn, not a line of text for every call of every frame.
        recordingDevice.bKeepCallLines = false;
        GraphicsBackend& device = startUp.headlessDevice ? *startUp.headlessDevice : recordingDevice;
        services.emplace(PlatformServices{headlessWindow, device, sleeper, startUp.bSound ? &speakers : nullptr});
    }
    // Reached only when services was made, because a failed window returns earlier.
    if (startUp.bPlayersGame)
        services->processId = Process::currentId();
}

bool ProgramPlatform::openWindow()
{
    SdlWindow::Failure windowFailure;
    GlGraphicsBackend::readyFirstPage();
    window = SdlWindow::create(kWindowTitle, windowFailure);
    if (!window) {
        failure.bNoDisplay = windowFailure.bNoDisplay;
        failure.reason = windowFailure.reason;
        return false;
    }
    openGl = GlGraphicsBackend::create(window->handle(), failure.reason);
    if (!openGl) {
        failure.bNoOpenGl = true;
        return false;
    }
    window->showAtStart();
    return true;
}
