#pragma once
// The launch of an enemy bolt: x, y (16-bit floats, z 0), angle and speed
// (16-bit floats). Runs on every machine; a client never sends it. The purple
// and zig-zag bolts register it under their own names.

#include "net/RPC.h"

class EnemyBolt;

class EnemyBoltLaunchCall : public RPC {
public:
    EnemyBoltLaunchCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    // Reads or writes the target as the kind's bolt.
    virtual void serializeTarget(Packet& packet) = 0;

    // Fills the record and runs the stub sequence.
    void send(EnemyBolt* bolt, float x, float y, float angle, float speed);

    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float speed = 0.0f;
};
