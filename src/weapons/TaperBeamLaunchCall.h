#pragma once
// TaperBeam::launch: the emitter (object pointer), x, y (16-bit floats, z 0),
// angle, maxWidth and rate (16-bit floats). Runs on every machine; a client
// never sends it.

#include "net/RPC.h"

class GameObject;

class TaperBeamLaunchCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    TaperBeamLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    GameObject* emitter = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float maxWidth = 0.0f;
    float rate = 0.0f;
};
