#pragma once
// The bugle's own record of GameObject::rpcStateChanged, in the same layout;
// the object's stub is the one that sends, so only a peer's record of this
// class arrives, and then only for a bugle.

#include "world/GameObjectStateChangedCall.h"

class BugleStateChangedCall : public GameObjectStateChangedCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
