#pragma once
// FlareShot::setGoal: the circle the beam locks on (null: none). Runs on
// every machine; a client never sends it.

#include "net/RPC.h"

class HitCircle;

class FlareShotSetGoalCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FlareShotSetGoalCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    HitCircle* circle = nullptr;
};
