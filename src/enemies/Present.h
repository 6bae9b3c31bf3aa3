#pragma once
// A gift box of the presents wave: it drifts straight across the screen,
// spinning, in its own bright colour with a ribbon of another, and spills
// coins when it is shot (more from a bigger box).

#include "enemies/Enemy.h"

class Present : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // Sprite, a random tilt, spin and colours for looks, points and loot.
    Present();

    void tick(double time, double dt) override;
    // The box, then its ribbon over it.
    void render() override;
    // The enemy's fields, then the velocity as 16-bit floats.
    void netReplicate(Packet& packet) override;
    // The circles join the targets; the coins by the box's size.
    void netPostReplicate() override;
    // The kill flow, then coloured smoke and sleigh bells on the clients.
    void onKilled(GameObject* killer) override;

    // Remote call, every machine: placed at (x, y), drifting at speed along
    // angle, scaled by size (all 16-bit floats).
    void construct(float x, float y, float speed, float angle, float size);
    void local_construct(float x, float y, float speed, float angle, float size);

    // Coins a box of that scale spills: 1 at 0.25 or below, 5 at 1 or above.
    static int32_t coinsForScale(float boxScale);

    float spinRate = 0.0f;
    Vec3 velocity;
    Renderable ribbon;

private:
    void placeRibbon();
};
