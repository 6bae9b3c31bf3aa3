/*
 * Declares the four remote-call records of HitCircle together. Each keeps its target in the RPC
 * base and its arguments as public fields, and serializes and executes them through the two
 * overrides.
 */
#pragma once
// The remote calls of HitCircle: each runs on every machine and travels from
// the server only.

#include "net/RPC.h"

class GameObject;

class HitCircleAttachCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleAttachCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // Null by default; serializeArgs sends it with doPointer before the offset and radius.
    GameObject* owner = nullptr;
    float dx = 0.0f;
    float dy = 0.0f;
    float radius = 0.0f;
};

class HitCircleSetEnabledCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleSetEnabledCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};

class HitCircleSetPrimaryCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleSetPrimaryCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool value = false;
};

class HitCircleSetDamageMultiplierCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    HitCircleSetDamageMultiplierCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // Defaults to 1, the multiplier a fresh circle has.
    float value = 1.0f;
};
