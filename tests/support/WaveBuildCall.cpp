/*
 * Runs the test wave call on every machine: execute sets the controller's wave number, fills a new
 * releaser from nextWaveContent when set or from spawnWave otherwise, and adds it to the wave
 * layer.
 */
#include "support/WaveBuildCall.h"

#include "core/Packet.h"
#include "enemies/GroupReleaser.h"
#include "flow/GameController.h"

WaveContent nextWaveContent;

Enemy* dispatchedWave(WaveBuilder& builder)
{
    GroupReleaser* releaser = builder.releaser(0.0, 0.0, 0.0);
    builder.controller.fillWave(*releaser);
    return releaser;
}

KIV_REGISTER_GAME_CLASS(WaveTestBuildCall, RPC, RuntimeClass::nameToClassID(u"WaveTestBuildCall"))

void WaveTestBuildCall::serializeArgs(Packet& packet)
{
    // Execute casts target back to GameController, so the target must be one.
    serializeTargetAs<GameController>(packet);
    packet.doInt(wave);
}

void WaveTestBuildCall::execute()
{
    auto& controller = *static_cast<GameController*>(target);
    controller.local_setWave(wave);
    WaveBuilder builder(controller);
    GroupReleaser* releaser = builder.releaser(0.0, 0.0, 0.0);
    // A set nextWaveContent builds the one member the releaser holds.
    if (nextWaveContent)
        releaser->holdMember(nextWaveContent(builder));
    else
        controller.spawnWave(*releaser);
    controller.pWaveLayer->rpcAddChild(releaser);
}
