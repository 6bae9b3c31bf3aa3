#pragma once
// The base of the devices fired with the missile button; the missile launcher
// derives from it. The server watches the owner's missile button and spends a
// missile per press on a launch that runs on every machine.

#include "world/GameObject.h"

class PlayerSpecial : public GameObject {
public:
    KIV_DECLARE_CLASS()

    void tick(double time, double dt) override;
    // What a launch at (x, y, z) does; nothing here.
    virtual void launch(float x, float y, float z) { (void)x, (void)y, (void)z; }

    // Remote calls, every machine.
    void rpcSetOwner(PlayerInfo* owner);
    void rpcLaunch(float x, float y);
};
