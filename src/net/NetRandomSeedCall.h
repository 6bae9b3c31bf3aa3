#pragma once
// Reseeds the running role's NetRandom on every machine at the same place of
// the command stream. The root sends it when a player connects, so that the
// newcomer and everyone else continue from one state. The seed travels as
// four raw bytes after the target.

#include "net/RPC.h"

#include <cstdint>

class NetRandomSeedCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    NetRandomSeedCall() : RPC(true, true, false) {}

    void serializeArgs(Packet& packet) override;
    void describeArgs(PropertyContainer* parent) override;
    void execute() override;

    uint32_t seed = 0;
};
