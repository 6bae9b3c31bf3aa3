#pragma once
// A wave built as the controller's wave state builds it: a call that every
// machine runs sets the controller to a wave number and fills a new
// releaser in the wave layer, with what nextWaveContent builds or, when it
// is empty, with the controller's own choice for the wave.

#include "enemies/Enemy.h"
#include "flow/WaveBuilder.h"
#include "net/RPC.h"

#include <functional>

using WaveContent = std::function<Enemy*(WaveBuilder& builder)>;
extern WaveContent nextWaveContent;

// The controller's whole choice for the wave as its wave state makes it
// (the boss, the planet's own waves, the presents, or an ordinary wave),
// in a releaser of its own.
Enemy* dispatchedWave(WaveBuilder& builder);

class WaveTestBuildCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    WaveTestBuildCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t wave = 0;
};
