#pragma once
// A rocket that flies where its attach node's motion takes it, turned along
// its heading, trailing fire on the clients' screens and roaring once when it
// first comes into view. Shot down, it explodes with a shake of the screen.

#include "enemies/Enemy.h"

class Rocket : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // Sprite, points, one coin.
    Rocket();

    void tick(double time, double dt) override;
    // The kill flow, then the explosion.
    void onKilled(GameObject* killer) override;

    // Remote calls, every machine: the hit points and circle; the explosion,
    // which only the clients show.
    void construct();
    void local_construct();
    void explode();
    void local_explode();

    bool bSoundPending = true;
    double exhaustTimer = 0.0;
    double exhaustInterval = 0.05;
};
