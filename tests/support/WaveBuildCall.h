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

class WaveTestBuildCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    WaveTestBuildCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    int32_t wave = 0;
};
