#pragma once
// A laser flash: a beam of repeating texture from an origin along an angle,
// with a flare at each end. The texture runs along the beam, the flares
// flicker and shrink, and the beam fades out within 0.2 s. The green enemy
// zap, or (initPlayerLaser) the player's laser, stronger with its level.

#include "media/Renderable.h"

class Quad;

class LaserBeam : public Renderable {
public:
    // The enemy zap.
    LaserBeam(const Vec3& origin, float length, float angle);
    // The player's laser of this level.
    LaserBeam(const Vec3& origin, float length, float angle, int32_t level);
    ~LaserBeam() override;

    void tick(double time, double dt) override;
    // The beam, then the origin's flare, then the end's.
    void render() override;

    float strength;
    Renderable* originFlare = nullptr;
    Renderable* endFlare = nullptr;

private:
    void build(const Vec3& origin, float length, float angle, const char16_t* beamSprite, const char16_t* flareSprite,
               uint32_t flareColour);
};
