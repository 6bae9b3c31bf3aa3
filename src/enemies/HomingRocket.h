#pragma once
// The rocket of the missile-strike waves: on its first tick the server lays
// a curve from where the rocket stands, along its heading, to 100 units past
// a randomly chosen player's ship; at the end of the curve it blows up,
// without points or loot for anyone.

#include "enemies/Rocket.h"

class HomingRocket : public Rocket {
public:
    KIV_DECLARE_CLASS()

    // The rocket's flight; the server's path on its first tick, the
    // explosion at the end of it.
    void tick(double time, double dt) override;
    // The enemy's fields, then the speed as a 16-bit float.
    void netReplicate(Packet& packet) override;

    // Remote call, every machine: the rocket's parts and its speed along the
    // path (a 32-bit float, not below 0).
    void construct(float speed);
    void local_construct(float speed);

    bool bNeedsPath = true;
    float homingSpeed = 0.0f;

private:
    void layPath();
};
