#pragma once
// The UfoBoss4's own record of GameObject::rpcStateChanged, in the same
// layout; the game object's stub is the one that sends, so only a peer's
// record of this class arrives, and then only for a UfoBoss4.

#include "world/GameObjectStateChangedCall.h"

class UfoBoss4StateChangedCall : public GameObjectStateChangedCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
