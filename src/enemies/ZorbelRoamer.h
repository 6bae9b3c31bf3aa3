#pragma once
// A bird that never runs out of path: whenever its motion ends, the server
// sends it on a new curve toward a player's ship, or toward a random point
// once no player has lives left.

#include "enemies/Zorbel.h"

class ZorbelRoamer : public Zorbel {
public:
    KIV_DECLARE_CLASS()

    // The bird's tick; then on the server a new curve when the last is over.
    void tick(double time, double dt) override;

    static constexpr float kSpeed = 100.0f;

private:
    // A player's ship, or a point within 90 % of the half-screen.
    Vec3 pickTarget() const;
};
