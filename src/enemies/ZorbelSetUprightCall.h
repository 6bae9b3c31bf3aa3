#pragma once
// Zorbel::setUpright: whether the bird flies upright. Runs on every machine;
// a client never sends it.

#include "net/RPC.h"

class ZorbelSetUprightCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ZorbelSetUprightCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;

    bool bUpright = false;
};
