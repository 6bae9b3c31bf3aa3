#include "StandInWaves.h"

#include "flow/GameController.h"
#include "flow/GameFlowServices.h"
#include "support/LockstepWorld.h"

namespace StandInWaves {

KivBase* build(GameController& controller, int32_t baseTargets)
{
    // The boss wave of a planet plays the boss music, the last one Plim's.
    if (controller.waveInPlanet == controller.wavesPerPlanet[size_t(controller.planet)] - 1)
        controller.setMusic(controller.planet == 12 ? GameController::MUSIC_PLIM : GameController::MUSIC_BOSSFIGHT);
    return StandInWave::build(baseTargets + controller.planet);
}

void install(int32_t baseTargets)
{
    gameFlowServices().buildWave = [baseTargets](GameController& controller) { return build(controller, baseTargets); };
}

}  // namespace StandInWaves
