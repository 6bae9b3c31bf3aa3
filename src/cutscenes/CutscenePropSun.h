#pragma once
// The sun: a disc, and behind it a slowly turning, gently pulsing corona that
// is drawn only at high detail.

#include "media/Renderable.h"

class CutscenePropSun : public Renderable {
public:
    CutscenePropSun();

    void tick(double time, double dt) override;
    void render() override;

    Renderable corona;
    float coronaSpin = 0.0f;
};
