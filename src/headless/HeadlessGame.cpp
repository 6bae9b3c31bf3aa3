/*
 * Runs the game's program and a networked world in one process without a window. HeadlessProgram
 * assembles the game on an off-screen platform, steps it one turn at a time, clears the recording
 * device each turn and pulls 10 ms of mixed sound to measure its loudness. frame combines the turn
 * with the sound pull, while finishSteppedFrame serves callers that tick the roles themselves.
 * HeadlessGameWorld installs the client presentation, opens the loopback world, and makes the
 * game's own server and client roles for it.
 */
#include "headless/HeadlessGame.h"

#include "core/GameIdentity.h"
#include "core/Utf8.h"
#include "engine/WMhooks.h"
#include "headless/RunToMainMenu.h"
#include "platform/AudioSource.h"
#include "shell/GameAssembly.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// 10 ms at 44.1 kHz.
constexpr int kSoundFramesPerTick = 441;

}  // namespace

HeadlessProgram::HeadlessProgram(GraphicsBackend* device) : platform({.bOnScreen = false, .headlessDevice = device})
{
    // bOpen becomes true only after assembly returns.
    assembleGame();
    bOpen = true;
}

HeadlessProgram::~HeadlessProgram()
{
    // The close hook runs before the game is disassembled.
    WMhooks::onClose();
    disassembleGame();
}

bool HeadlessProgram::frame()
{
    turn();
    lastLoudness = pullSound();
    return bOpen;
}

bool HeadlessProgram::turn()
{
    // Clearing before the turn leaves the device holding only this turn's draws.
    forgetDrawing();
    // Once bOpen is false, the && stops the turn from running again.
    bOpen = bOpen && WMhooks::turn(*platform.services);
    return bOpen;
}

std::string HeadlessProgram::startToMainMenu(const char* playerName, const std::function<void()>& afterEachFrame)
{
    return runToMainMenu([this] { return frame(); }, playerName, afterEachFrame);
}

void HeadlessProgram::finishSteppedFrame()
{
    lastLoudness = pullSound();
    forgetDrawing();
}

void HeadlessProgram::forgetDrawing()
{
    platform.recordingDevice.calls.clear();
    platform.recordingDevice.drawn.clear();
}

double HeadlessProgram::pullSound()
{
    AudioSource* source = platform.speakers.source();
    if (!source)
        return 0.0;
    // Room for two samples per frame of the 441 frames mixed.
    std::vector<float> buffer(2 * kSoundFramesPerTick);
    source->mix(buffer.data(), kSoundFramesPerTick);
    double sum = 0.0;
    for (float sample : buffer)
        sum += double(sample) * double(sample);
    // The root mean square over every sample: a buffer of constant 0.5 gives 0.5, and silence
    // gives 0.
    return std::sqrt(sum / double(buffer.size()));
}

HeadlessGameWorld::HeadlessGameWorld(int clients, int32_t gameType, LineConditions line)
    : LoopbackWorld(clients, gameType, line)
{
    // The presentation is installed before the world is opened.
    presentation.install();
    open();
}

HeadlessGameWorld::~HeadlessGameWorld()
{
    close();
}

std::unique_ptr<Server> HeadlessGameWorld::makeServer(int32_t type, int32_t maxClients)
{
    // The wide version string is converted to UTF-8 and parsed with strtod; text that is not a
    // number yields 0.
    return std::make_unique<GameServer>(type, maxClients, GAME_NAME, std::strtod(wideToUtf8(GAME_VERSION).c_str(), nullptr),
                                        u"server");
}

std::unique_ptr<Client> HeadlessGameWorld::makeClient(int32_t type, std::u16string name)
{
    return std::make_unique<GameClient>(type, GAME_NAME, std::strtod(wideToUtf8(GAME_VERSION).c_str(), nullptr),
                                        std::move(name));
}
