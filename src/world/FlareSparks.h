#pragma once
// A hit's flash with sparks flying out of it: the flash shrinks away in a
// quarter of a second and the whole is gone with its last spark. Colour 0
// gives an orange flash with white sparks.

#include "media/Renderable.h"

#include <cstdint>

class FlareSparks : public Renderable {
public:
    FlareSparks(int32_t count, const Vec3& where, float minSpeed, float maxSpeed, float direction, float spread,
                uint32_t colour, float scaleOfFlash, double lifetime);

    void tick(double time, double dt) override;
    // The sparks, then the flash.
    void render() override;

    float flashScale;
};
