#pragma once
// The laser weapon's ray: an instant, invisible shot the weapon keeps as a
// child. At each shot of the weapon it strikes once along its line from the
// ship's muzzle, hits the nearest enemy circle on that line, and makes every
// client draw a laser beam from the muzzle to where it stopped. The higher
// tiers hit harder and wider and draw a stronger beam.

#include "weapons/ContinuousShot.h"

class LaserRay : public ContinuousShot {
public:
    KIV_DECLARE_CLASS()

    LaserRay();

    // One strike, on the server.
    void fire() override;

    // Remote calls. The set-up: owner, muzzle offset and direction; every machine.
    void launch(PlayerInfo* owner, float x, float y, float angle);
    void local_launch(PlayerInfo* owner, float x, float y, float angle);
    // The beam picture, on the clients only.
    void showBeam(bool bHit, float length, float angle);
    void local_showBeam(float length);

    int32_t rayLevel = 0;
    float halfWidth = 4.0f;
};
