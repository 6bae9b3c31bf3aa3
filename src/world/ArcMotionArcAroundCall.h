#pragma once
// ArcMotion::arcAround; z does not travel, the turn travels whole. Runs on every machine; a client never sends it.

#include "media/Vec3.h"
#include "net/RPC.h"

class ArcMotionArcAroundCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    ArcMotionArcAroundCall() : RPC(true, true, false) {}

    // The target must be a ArcMotion.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float speed = 0.0f;
    bool bSpeedIsRate = false;
    Vec3 centre;
    float turn = 0.0f;
    bool bClockwise = false;
};
