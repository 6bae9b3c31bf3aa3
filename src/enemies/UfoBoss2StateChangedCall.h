#pragma once
// The UfoBoss2's own record of GameObject::rpcStateChanged, in the same
// layout; the game object's stub is the one that sends, so only a peer's
// record of this class arrives, and then only for a UfoBoss2.

#include "world/GameObjectStateChangedCall.h"

class UfoBoss2StateChangedCall : public GameObjectStateChangedCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
