#include "ProgramRun.h"

#include "app/Global.h"
#include "core/KivCore.h"
#include "engine/ContextManager.h"
#include "engine/WMhooks.h"
#include "platform/MonotonicSleeper.h"
#include "shell/ContextMainMenu.h"
#include "shell/GameAssembly.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace bench {
namespace {

// A start-up that has not reached the main menu after this many frames
// (half a minute at the default rate) has gone wrong.
constexpr int kFrameLimit = 3000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool isMainMenuOnTop()
{
    Global* global = Global::active();
    ContextManager* stack = global ? global->rootScreen() : nullptr;
    return stack && dynamic_cast<ContextMainMenu*>(stack->topScreen());
}

}  // namespace

double processMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = field + ":";
    std::string line;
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

bool ProgramRun::openScreen(std::string& error)
{
    if (!bWantsDisplay || !std::getenv("DISPLAY")) {
        headlessWindow.useSingleMode(800, 480);
        return true;
    }
    sdlWindow = SdlWindow::create("Pellorine QTRS", error);
    if (sdlWindow)
        glDevice = GlGraphicsBackend::create(sdlWindow->handle(), error);
    if (!glDevice)
        return false;
    sdlWindow->showAtStart();
    return true;
}

Window& ProgramRun::window()
{
    return sdlWindow ? static_cast<Window&>(*sdlWindow) : headlessWindow;
}

GraphicsBackend& ProgramRun::device()
{
    return glDevice ? static_cast<GraphicsBackend&>(*glDevice) : headlessDevice;
}

std::optional<ProgramRun::Startup> ProgramRun::startToMainMenu(std::string& error)
{
    Startup run;
    const Clock::time_point start = Clock::now();
    if (!openScreen(error))
        return std::nullopt;
    run.windowMade = secondsSince(start);
    platform = std::make_unique<PlatformServices>(PlatformServices{window(), device(), MonotonicSleeper::instance()});
    if (!sdlWindow)
        platform->audio = &headlessSpeakers;
    assembleGame();
    bOpen = true;

    int frames = 0;
    bool bLoaded = false;
    for (; frames < kFrameLimit && !isMainMenuOnTop(); ++frames) {
        if (!frame()) {
            error = "the program asked to close during start-up";
            break;
        }
        // The idle step that makes the engine runs its first frame too.
        if (run.firstFrame < 0.0 && kivCore && kivCore->frameCounter > 0)
            run.firstFrame = secondsSince(start);
        Global* global = Global::active();
        if (frames == 0 && global) {
            // A returning player: the main menu asks for no name.
            std::memcpy(global->profiles.currentProfile().name, "Bench", sizeof "Bench");
        }
        if (!bLoaded && global && global->pMenuOverlay) {
            bLoaded = true;
            run.loadingDone = secondsSince(start);
        }
        // Each start-up screen is skipped as soon as it is on top.
        if (bLoaded && !isMainMenuOnTop())
            if (Context* top = global->rootScreen()->topScreen())
                top->bFinished = true;
    }
    if (isMainMenuOnTop()) {
        run.mainMenu = secondsSince(start);
        run.residentAtMainMenu = processMegabytes("VmRSS");
        run.privateAtMainMenu = privateMegabytes();
    } else if (error.empty()) {
        error = "the main menu never came to the top in " + std::to_string(frames) + " frames";
    }
    if (!error.empty())
        return std::nullopt;
    return run;
}

void ProgramRun::send(const WindowEvent& event)
{
    if (bOpen && !WMhooks::handleEvent(event))
        close();
}

bool ProgramRun::frame()
{
    if (!bOpen)
        return false;
    for (const WindowEvent& event : window().pollEvents())
        send(event);
    if (bOpen && !WMhooks::doFrame(*platform))
        close();
    return bOpen;
}

void ProgramRun::close()
{
    if (!bOpen)
        return;
    bOpen = false;
    WMhooks::onClose();
    disassembleGame();
}

}  // namespace bench
