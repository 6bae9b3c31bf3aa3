#pragma once
// SuperMissile::explode: the blast where it is. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class SuperMissileExplodeCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    SuperMissileExplodeCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
};
