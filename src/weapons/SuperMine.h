#pragma once
// A mine laid where the ship was: it pulls energy in on clients and blows up
// after its fuse (1 s), the server deciding the moment.

#include "world/GameObject.h"

class SuperMine : public GameObject {
public:
    KIV_DECLARE_CLASS()

    static constexpr double kFuse = 1.0;

    // The fuse on the server, then the state and the children.
    void tick(double time, double dt) override;

    // Remote calls, every machine.
    void launch(PlayerInfo* owner, float x, float y);
    void local_launch(PlayerInfo* owner, float x, float y);
    void explode();
    void local_explode();

    double fuse = kFuse;
};
