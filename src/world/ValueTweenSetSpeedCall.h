#pragma once
// ValueTween::setSpeed. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class ValueTweenSetSpeedCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    ValueTweenSetSpeedCall() : RPC(true, true, false) {}

    // The target must be a ValueTween.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    float speed = 0.0f;
    bool bSpeedIsRate = false;
};
