#pragma once
// The base of the persistent shots a weapon keeps as children and makes
// strike at its fire rate instead of letting them fly: the laser rays and the
// cone beams. They keep hitting, so an impact never removes them.

#include "weapons/Projectile.h"

class ContinuousShot : public Projectile {
public:
    KIV_DECLARE_CLASS()

    ContinuousShot();

    // One strike, on the server; the base strikes nothing.
    virtual void fire() {}

    // The shot's position is the muzzle's offset in the owning ship's space:
    // the muzzle in the world, through the ship's transform (the offset
    // itself while the owner has no ship).
    Vec3 muzzle() const;
};
