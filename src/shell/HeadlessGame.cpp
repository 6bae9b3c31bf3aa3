/*
 * Runs the game with no visible window. The constructor assembles the game. Each frame() drops the
 * recorded drawing, hands window events and one frame to the window-manager hooks, and then mixes
 * 10 ms of sound to measure its loudness. startToMainMenu drives frames until the main menu is on
 * top, setting the player's name and finishing any screen that lies over the menu.
 * HeadlessGameWorld opens a loopback world whose server and client are the game's own.
 */
#include "shell/HeadlessGame.h"

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "core/GameIdentity.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "engine/WMhooks.h"
#include "platform/AudioSource.h"
#include "shell/ContextMainMenu.h"
#include "shell/GameAssembly.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A start-up that has not reached the main menu after this many frames
// (half a minute at 100 frames a second) has gone wrong.
constexpr int kStartupFrameLimit = 3000;
// 10 ms at 44.1 kHz.
constexpr int kSoundFramesPerTick = 441;

// True only when a game-wide object exists, it has a root screen stack, and the top screen of that
// stack is the main menu.
bool mainMenuOnTop()
{
    Global* global = Global::active();
    ContextManager* stack = global ? global->rootScreen() : nullptr;
    return stack && dynamic_cast<ContextMainMenu*>(stack->topScreen());
}

}  // namespace

HeadlessProgram::HeadlessProgram()
{
    window.useSingleMode(800, 480);
    platform.audio = &speakers;
    assembleGame();
    bOpen = true;
}

HeadlessProgram::~HeadlessProgram()
{
    WMhooks::onClose();
    disassembleGame();
}

bool HeadlessProgram::frame()
{
    forgetDrawing();
    // Any event the hooks refuse marks the program closed, but the remaining events are still
    // handed over; doFrame is skipped once closed.
    for (const WindowEvent& event : window.pollEvents())
        if (!WMhooks::handleEvent(event))
            bOpen = false;
    if (bOpen && !WMhooks::doFrame(platform))
        bOpen = false;
    // Sound is still pulled on the frame that closes.
    lastLoudness = pullSound();
    return bOpen;
}

std::string HeadlessProgram::startToMainMenu(const char* playerName)
{
    for (int frames = 0; frames < kStartupFrameLimit; ++frames) {
        if (mainMenuOnTop())
            return "";
        if (!frame())
            return "the program asked to close during start-up";
        Global* global = Global::active();
        if (!global)
            continue;
        // A returning player: the main menu asks for no name.
        char* name = global->profiles.currentProfile().name;
        // The name is written only when it differs; strncpy copies at most one less than the
        // field's size, so the field's last byte is never written.
        if (std::strcmp(name, playerName) != 0)
            std::strncpy(name, playerName, sizeof global->profiles.currentProfile().name - 1);
        // Once the menu overlay exists but another screen covers the menu, that screen is finished
        // so a later frame can uncover the menu.
        if (global->pMenuOverlay && !mainMenuOnTop())
            if (Context* top = global->rootScreen()->topScreen())
                top->bFinished = true;
    }
    return mainMenuOnTop() ? "" : "the main menu never came to the top";
}

void HeadlessProgram::finishSteppedFrame()
{
    lastLoudness = pullSound();
    forgetDrawing();
}

void HeadlessProgram::forgetDrawing()
{
    graphics.calls.clear();
    graphics.drawn.clear();
}

double HeadlessProgram::pullSound()
{
    AudioSource* source = speakers.source();
    if (!source)
        return 0.0;
    // Two samples for each of the 441 sound frames.
    std::vector<float> buffer(2 * kSoundFramesPerTick);
    source->mix(buffer.data(), kSoundFramesPerTick);
    double sum = 0.0;
    for (float sample : buffer)
        sum += double(sample) * double(sample);
    // Root mean square over every sample: a constant 0.5 in each sample gives 0.5.
    return std::sqrt(sum / double(buffer.size()));
}

HeadlessGameWorld::HeadlessGameWorld(int clients, int32_t gameType, LineConditions line)
    : LoopbackWorld(clients, gameType, line)
{
    presentation.install();
    open();
}

HeadlessGameWorld::~HeadlessGameWorld()
{
    close();
}

std::unique_ptr<Server> HeadlessGameWorld::makeServer(int32_t type, int32_t maxClients)
{
    // The version is the game version text converted to UTF-8 and read as a number; text that does
    // not start with a number gives 0.
    return std::make_unique<GameServer>(type, maxClients, GAME_NAME, std::strtod(wideToUtf8(GAME_VERSION).c_str(), nullptr),
                                        u"server");
}

std::unique_ptr<Client> HeadlessGameWorld::makeClient(int32_t type, std::u16string name)
{
    return std::make_unique<GameClient>(type, GAME_NAME, std::strtod(wideToUtf8(GAME_VERSION).c_str(), nullptr),
                                        std::move(name));
}
