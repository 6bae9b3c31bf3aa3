/*
 * Runs the program inside a benchmark, either on a real display through the program's platform
 * with its OpenGL device wrapped in a MeasuringDevice, or headless on a HeadlessDevice.
 * startToMainMenu chooses the path, times the start-up steps through a callback that runs on every
 * idle step, and reads memory once the menu is up. frame, send and close then go to whichever path
 * was opened, and bOpen guards all of them. The /proc readers turn the kernel's kilobyte fields
 * into megabytes.
 */
#include "ProgramRun.h"

#include "app/Global.h"
#include "core/KivCore.h"
#include "engine/WMhooks.h"
#include "headless/RunToMainMenu.h"
#include "shell/GameAssembly.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

// The returning player the benchmarks start the program as.
constexpr char kPlayerName[] = "Bench";

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

double processMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = field + ":";
    std::string line;
    // rfind(key, 0) == 0 is a prefix test; atof skips the spaces after the colon, so "VmRSS:
    // 20480 kB" gives 20.0.
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + key.size()) / 1024.0;
    return -1.0;
}

double privateMegabytes()
{
    std::ifstream summary("/proc/self/smaps_rollup");
    const std::string key = "Anonymous:";
    std::string line;
    while (std::getline(summary, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + key.size()) / 1024.0;
    return -1.0;
}

HeadlessDevice::Handle HeadlessDevice::createTexture(int width, int height)
{
    const Handle handle = CountingDevice::createTexture(width, height);
    // A negative size is clamped to 0, which gives an empty pixel buffer; every pixel starts
    // zeroed, and the buffer is replaced if the handle is already in the map.
    textures[handle].assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0u);
    return handle;
}

void HeadlessDevice::releaseTexture(Handle texture)
{
    textures.erase(texture);
}

ProgramRun::ProgramRun(bool bOnDisplay) : bWantsDisplay(bOnDisplay) {}

ProgramRun::~ProgramRun()
{
    close();
}

bool ProgramRun::openWindow(std::string& error)
{
    screen = std::make_unique<ProgramPlatform>(StartUp{.bSound = false});
    if (!screen->services) {
        error = screen->failure.reason;
        screen.reset();
        return false;
    }
    // The engine draws through the measuring wrapper, so that the
    // benchmark's figures count what the program's own device was given.
    measuredDevice = std::make_unique<MeasuringDevice>(*screen->openGl);
    // Only the device changes; the window, sleeper, audio and process id are the ones the
    // program's own start-up made.
    PlatformServices measured{screen->services->window, *measuredDevice, screen->services->sleeper,
                              screen->services->audio, screen->services->processId};
    screen->services.emplace(std::move(measured));
    return true;
}

std::optional<ProgramRun::Startup> ProgramRun::startToMainMenu(std::string& error)
{
    Startup run;
    const Clock::time_point start = Clock::now();
    auto timeTheSteps = [&] {
        // The idle step that makes the engine runs its first frame too.
        if (run.firstFrame < 0.0 && kivCore && kivCore->frameCounter > 0)
            run.firstFrame = secondsSince(start);
        Global* global = Global::active();
        if (run.loadingDone < 0.0 && global && global->pMenuOverlay)
            run.loadingDone = secondsSince(start);
    };
    // The display path needs both the request and a DISPLAY variable; otherwise the run is
    // headless and windowMade is taken at once.
    if (bWantsDisplay && std::getenv("DISPLAY")) {
        if (!openWindow(error))
            return std::nullopt;
        run.windowMade = secondsSince(start);
        assembleGame();
        // bOpen is set before the run to the menu, so that a close requested during start-up
        // through turnOnDisplay still tears the game down.
        bOpen = true;
        error = runToMainMenu([this] { return turnOnDisplay(); }, kPlayerName, timeTheSteps);
    } else {
        run.windowMade = secondsSince(start);
        headlessProgram = std::make_unique<HeadlessProgram>(&headlessDevice);
        bOpen = true;
        error = headlessProgram->startToMainMenu(kPlayerName, timeTheSteps);
    }
    if (!error.empty())
        return std::nullopt;
    run.mainMenu = secondsSince(start);
    run.residentAtMainMenu = processMegabytes("VmRSS");
    run.privateAtMainMenu = privateMegabytes();
    return run;
}

void ProgramRun::send(const WindowEvent& event)
{
    if (!bOpen)
        return;
    // Headless events wait in the window's queue until the next turn; on a display, a false from
    // handleEvent closes the program.
    if (headlessProgram)
        headlessProgram->platform.headlessWindow.queueEvent(event);
    else if (!WMhooks::handleEvent(event))
        close();
}

bool ProgramRun::frame()
{
    if (!bOpen)
        return false;
    if (headlessProgram) {
        if (!headlessProgram->turn())
            close();
        return bOpen;
    }
    return turnOnDisplay();
}

bool ProgramRun::turnOnDisplay()
{
    if (!WMhooks::turn(*screen->services))
        close();
    return bOpen;
}

void ProgramRun::close()
{
    if (!bOpen)
        return;
    // bOpen is cleared first, so a second call, such as the one from the destructor, returns at
    // once.
    bOpen = false;
    if (headlessProgram) {
        headlessProgram.reset();
        return;
    }
    WMhooks::onClose();
    disassembleGame();
}

}  // namespace bench
