#pragma once
// The UfoBoss1's own record of GameObject::rpcStateChanged, in the same
// layout; the game object's stub is the one that sends, so only a peer's
// record of this class arrives, and then only for a UfoBoss1.

#include "world/GameObjectStateChangedCall.h"

class UfoBoss1StateChangedCall : public GameObjectStateChangedCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
