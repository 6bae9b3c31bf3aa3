#pragma once
// A small space scooter that flies where its attach node's motion takes it,
// showing the picture of its heading and trailing smoke: over the other
// effects while it climbs, under them while it dives.

#include "enemies/Enemy.h"

class Texture;

class Scooter : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // The first of its pictures; points.
    Scooter();

    void tick(double time, double dt) override;

    // Remote call, every machine: the hit points and circle.
    void construct();
    void local_construct();

    // Of count pictures round the circle, the one for heading h: the turn is
    // cut into count + 1 sectors and the last one shows picture 0.
    static int32_t frameForHeading(float h, int32_t count);

    Texture* frameSprite = nullptr;
    double exhaustTimer = 0.0;
    double exhaustInterval = 0.05;
};
