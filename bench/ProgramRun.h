#pragma once
// The program as a player starts it, inside a benchmark: the program's own
// idle steps (the engine, the game-wide object, the loader over the generated
// archives, the start-up screens and the main menu). On a display, in the
// program's own window and OpenGL device, made first by the program's own
// start-up, on the real clock and paced as the program paces its frames;
// otherwise the headless program (on its own clock, which each frame's wait
// moves on at once) on a drawing device that counts the calls and keeps every
// texture's pixels as a graphics driver does. The run writes its log,
// configuration and profile to a fresh data folder, removed afterwards.

#include "BenchEngine.h"
#include "CountingDevice.h"
#include "MeasuringDevice.h"

#include "headless/HeadlessGame.h"
#include "shell/ProgramPlatform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The process's memory from the kernel's own count, in megabytes ("VmRSS"
// resident now, "VmHWM" its peak); -1 when the field is missing.
double processMegabytes(const std::string& field);
// The process's private memory (its anonymous pages: heap, stacks, the
// driver's buffers; not the mapped files) in megabytes, from the kernel's
// summary of its mappings; -1 when it cannot be read.
double privateMegabytes();

// Counts like the benchmarks' device and keeps the pixels of every texture,
// as a graphics driver holds a copy of each.
class HeadlessDevice : public CountingDevice {
public:
    Handle createTexture(int width, int height) override;
    void releaseTexture(Handle texture) override;

    std::map<Handle, std::vector<uint32_t>> textures;
};

class ProgramRun {
public:
    // Seconds from the start (before the window) to each step, and the
    // resident memory once the main menu is on top.
    struct Startup {
        double windowMade = -1.0;
        double firstFrame = -1.0;
        double loadingDone = -1.0;
        double mainMenu = -1.0;
        double residentAtMainMenu = -1.0;
        double privateAtMainMenu = -1.0;
    };

    // With bOnDisplay, the program's window and OpenGL device when there is
    // a display; the headless program otherwise.
    explicit ProgramRun(bool bOnDisplay);
    // Closes the program as its window's close does.
    ~ProgramRun();

    // Makes the screen and steps the program until the main menu is on top,
    // each start-up screen skipped as soon as it shows (as a player may);
    // nothing and the reason when the program did not get there.
    std::optional<Startup> startToMainMenu(std::string& error);
    // One turn of the program's loop: the window's events, then its idle
    // step (headless, without the sound, which the caller pulls); false once
    // the program or its window asked to close.
    bool frame();
    // Hands an event to the program as the window's loop does (headless, at
    // the next turn).
    void send(const WindowEvent& event);
    void close();

    bool onDisplay() const { return screen != nullptr; }
    // The program's OpenGL device with the benchmark's figures around it
    // (null when headless).
    MeasuringDevice* openGl() { return measuredDevice.get(); }

    // The headless device's counts (null on a display).
    HeadlessDevice* headless() { return headlessProgram ? &headlessDevice : nullptr; }
    // Headless, the game's sound goes to an output that the caller pulls, as
    // a sound card would; on a display the game runs silent.
    AudioSource* headlessSound() { return headlessProgram ? headlessProgram->platform.speakers.source() : nullptr; }

private:
    bool openWindow(std::string& error);
    bool turnOnDisplay();

    ScratchDataHome dataHome;
    bool bWantsDisplay;
    bool bOpen = false;
    // On a display, silent, drawn through the measuring wrapper.
    std::unique_ptr<ProgramPlatform> screen;
    std::unique_ptr<MeasuringDevice> measuredDevice;
    // Headless.
    HeadlessDevice headlessDevice;
    std::unique_ptr<HeadlessProgram> headlessProgram;
};

}  // namespace bench
