#pragma once
// What the four weapons that fire volleys of independent bullets (default,
// neutron, gatling, fork) share. A volley is one row of the weapon's pattern
// for its level: each bullet is made, registered, launched and added to the
// player-shot layer in the row's order on every machine; then the weapon's
// own end of the volley (recoil, volley count, sound). Not a registered
// class: each weapon answers its own.

#include "weapons/ShotSpot.h"
#include "weapons/Weapon.h"

class BulletWeapon : public Weapon {
public:
    // The bullets of the current level's row (a level without a row: none).
    virtual Volley volley() const = 0;
    void fire(float x, float y, float z) override;

protected:
    // Makes, registers and launches one bullet of the tier; the caller adds it.
    virtual KivBase* launchBullet(int32_t tier, float x, float y, float z, float angle) = 0;
    // After the bullets: recoil, volley count and sound.
    virtual void endVolley(float x, float y, float z) = 0;
    // The recoil every volley sends to the owning ship.
    void recoilShip(float strength) const;
};
