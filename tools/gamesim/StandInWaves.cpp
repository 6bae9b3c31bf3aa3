#include "StandInWaves.h"

#include "enemies/GroupReleaser.h"
#include "flow/GameController.h"
#include "flow/GameFlowServices.h"
#include "flow/WaveBuilder.h"
#include "support/LockstepWorld.h"

namespace StandInWaves {

KivBase* build(GameController& controller, int32_t baseTargets)
{
    // The boss wave of a planet plays the boss music, the last one Plim's.
    const bool bBossWave = controller.waveInPlanet == controller.wavesPerPlanet[size_t(controller.planet)] - 1;
    if (bBossWave)
        controller.setMusic(controller.planet == 12 ? GameController::MUSIC_PLIM : GameController::MUSIC_BOSSFIGHT);
    WaveBuilder builder(controller);
    GroupReleaser* releaser = builder.releaser(3.0, 0.001, 0.001);
    if (!bBossWave)
        controller.spawnWave(*releaser);
    // Nothing named: the controller has no generator for this wave yet. The
    // targets join the wave layer beside the empty releaser, which leaves.
    if (!controller.waveGeneratorName[0]) {
        controller.waveGeneratorName = "stand-in";
        controller.pWaveLayer->rpcAddChild(StandInWave::build(baseTargets + controller.planet));
    }
    return releaser;
}

void install(int32_t baseTargets)
{
    gameFlowServices().buildWave = [baseTargets](GameController& controller) { return build(controller, baseTargets); };
}

}  // namespace StandInWaves
