#pragma once
// An egg splatted on the screen glass: the white splashes out and the yolk
// wobbles for a quarter second, then the white runs down, longer and thinner,
// while the whole slides off the screen. It squeaks once, at half a second.

#include "media/Renderable.h"

class GlassSplat : public Renderable {
public:
    GlassSplat(const Vec3& where, float size);

    void tick(double time, double dt) override;
    // The own transform, then both sprites' post-transforms from it.
    void updateXform() override;
    // The white, then the yolk.
    void render() override;

    Vec3 velocity;
    Renderable whiteSplat;
    Renderable centreSplat;
};
