#pragma once
// FormationGroupWander::construct: the curves' speed (16-bit float), whether
// it is a rate (a bit), the handle length and the box's left, right, bottom
// and top (16-bit floats). Runs on every machine; a client never sends it. A
// peer may not build a group twice.

#include "net/RPC.h"

class FormationGroupWanderConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FormationGroupWanderConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    float speed = 0.0f;
    bool bSpeedIsRate = false;
    float handleLength = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
};
