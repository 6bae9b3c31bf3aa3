#pragma once
// CollectibleAtom::launch: position x, y (16-bit floats, z 0). Runs on every
// machine; a client never sends it.

#include "net/RPC.h"

class CollectibleAtomLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    CollectibleAtomLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    float x = 0.0f;
    float y = 0.0f;
};
