// The game controller's part of a save game, as the checked save file hands
// it over: the first byte chooses the planet checkpoint (bit 0 set) or the
// wave save, the rest is the record. A record is either refused (the
// packet's error set, the controller unchanged) or taken whole, and then its
// numbers are those of a game that can be resumed.
#include "HeadlessGraphics.h"
#include "core/Packet.h"
#include "flow/GameController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 65536)
        return 0;
    static HeadlessGraphics graphics;
    const bool planetOnly = (data[0] & 1) != 0;
    std::unique_ptr<Packet> record = Packet::fromBytes(data + 1, int32_t(size - 1));
    GameController controller;
    controller.serializeProgress(planetOnly, *record);
    if (record->hasError()) {
        require(controller.wave == 0 && controller.planet == 0 && controller.waveInPlanet == 0 &&
                controller.difficulty == 0 && controller.cheatCount == 0);
        return 0;
    }
    require(controller.wave >= 0 && controller.wave <= GameController::kLastWave);
    require(GameController::isConsistentProgress(controller.wave, controller.planet, controller.waveInPlanet));
    require(controller.difficulty >= 0 && controller.difficulty <= GameController::kMaxDifficulty);
    require(controller.cheatCount >= 0);
    return 0;
}
