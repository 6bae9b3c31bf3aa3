#pragma once
// The base of the objects that act for a player around the ship: the spawn
// ring, the energy pull and the frying pan. While one sits in the ship's
// specials list it may be drawn behind the ship, and it may shield the ship.

#include "world/GameObject.h"

class PlayerEffect : public GameObject {
public:
    KIV_DECLARE_CLASS()

    // GameObject::setOwner with the owner on every machine.
    void rpcSetOwner(PlayerInfo* owner);

    // For the effects that circle the ship (the frying pan, the energy
    // pull): turns angle on by speed x dt, kept within [0, 2 pi), places the
    // object radius away from the owner's ship (the origin without one) at
    // angle + offset, and answers that direction.
    float orbitShip(float& angle, float speed, float offset, float radius, double dt);

    bool bDrawBehind = false;
    bool bShieldsShip = false;
};
