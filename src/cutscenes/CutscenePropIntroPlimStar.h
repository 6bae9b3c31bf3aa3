#pragma once
// The star of the story: a base, a middle layer that eases to an offset and
// blushes from white to magenta, and one of four variant layers on top.

#include "media/Renderable.h"
#include "world/InterpolatedValue.h"
#include "world/InterpolatedVector.h"

#include <cstdint>

class CutscenePropIntroPlimStar : public Renderable {
public:
    // variant 0 to 3.
    explicit CutscenePropIntroPlimStar(int32_t variant);

    void tick(double time, double dt) override;
    // Base, middle, then the variant layer.
    void render() override;
    // The layers follow the star's whole transform.
    void updateXform() override;

    // Moves the middle layer from where it is now.
    void moveMiddleTo(const Vec3& offset);

    InterpolatedVector middleOffset;
    InterpolatedValue middleTint;
    Renderable baseLayer;
    Renderable variantLayer;
    Renderable middleLayer;
};
