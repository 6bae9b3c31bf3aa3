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

    bool bDrawBehind = false;
    bool bShieldsShip = false;
};
