#pragma once
// Zorbel::setSkin: the body skin. Runs on every machine; a client never sends
// it. A skin outside the table is refused.

#include "net/RPC.h"

#include <cstdint>

class ZorbelSetSkinCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ZorbelSetSkinCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    int32_t skin = 0;
};
