#pragma once
// Egg::launch: x and y (16-bit floats, z 0), the angle and the speed (16-bit
// floats) and the two picture flags. Runs on every machine; a client never
// sends it.

#include "net/RPC.h"

class EggLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    EggLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float speed = 0.0f;
    bool bFirst = false;
    bool bSecond = false;
};
