#pragma once
// HitCircle::attach: the owner, the offset from it and the radius. Runs on every machine; a client never sends it.

#include "net/RPC.h"

class GameObject;

class HitCircleAttachCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleAttachCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    GameObject* owner = nullptr;
    float dx = 0.0f;
    float dy = 0.0f;
    float radius = 0.0f;
};
