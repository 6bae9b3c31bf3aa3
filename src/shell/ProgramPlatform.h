#pragma once
// The program's start-up, one for the game (src/main.cpp), the headless
// program that tests, tools and benchmarks drive (src/headless), the
// benchmarks on a display and the scene runner: it makes the platform the
// engine runs on (a window and its OpenGL device or their headless twins,
// the sound output, the clock) and hands it to the program as its services.
// Each program then assembles the game (assembleGame) and runs its loop.
// What differs between them is what their StartUp says, and nothing else.

#include "engine/PlatformServices.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "platform/RecordingGraphicsBackend.h"
#include "platform/SdlAudioOutput.h"
#include "platform/SdlWindow.h"

#include <memory>
#include <optional>
#include <string>

// How a program starts.
struct StartUp {
    // The game's own window and its OpenGL device, shown; otherwise their
    // headless twins: a window of one 800 x 480 mode and a device that keeps
    // what it was given to draw.
    bool bOnScreen = true;
    // Headless, the device drawn on instead of the recording one.
    GraphicsBackend* headlessDevice = nullptr;
    // The sound card on screen, the headless speakers (which the caller
    // pulls) otherwise; the engine runs silent without.
    bool bSound = true;
    // Time from a clock that moves only when the caller moves it
    // (ProgramPlatform::clock) instead of the real one; headless always.
    bool bManualClock = false;
    // The game a player runs, with its command line. It alone installs the
    // crash handler, keeps the command line for the log, removes what saves
    // cut short by a crash or a power cut left behind, and seeds the game
    // with its process id: the other programs run in data homes of their own,
    // and a headless run plays the same on the same clock every time.
    bool bPlayersGame = false;
    int argc = 0;
    const char* const* argv = nullptr;
};

class ProgramPlatform {
public:
    // Why the platform was not made.
    struct Failure {
        // No display to show a window on: nothing could show a message
        // either.
        bool bNoDisplay = false;
        // The window was made, its OpenGL device was not.
        bool bNoOpenGl = false;
        std::string reason;
    };

    // Makes the platform the start-up asks for; services is empty, and
    // failure says why, when the window or its device could not be made.
    explicit ProgramPlatform(const StartUp& startUp);

    ProgramPlatform(const ProgramPlatform&) = delete;
    ProgramPlatform& operator=(const ProgramPlatform&) = delete;

    // What the engine runs on; empty when the start failed.
    std::optional<PlatformServices> services;
    Failure failure;

    // The clock a manual start's time comes from, moved by the caller.
    ManualClock clock;
    ManualSleeper manualSleeper{clock};

    // On screen.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlGraphicsBackend> openGl;
    std::unique_ptr<SdlAudioOutput> soundCard;

    // Headless.
    HeadlessWindow headlessWindow;
    RecordingGraphicsBackend recordingDevice;
    HeadlessAudioOutput speakers{{"headless speakers"}};

private:
    bool openWindow();
};
