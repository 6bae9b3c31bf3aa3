#pragma once
// The frying pan: its frames forth and back once a second, from a random phase.

#include "media/Renderable.h"

class Texture;

class CutscenePropFryingPan : public Renderable {
public:
    CutscenePropFryingPan();

    void tick(double time, double dt) override;

    Texture* sheet;
    float phase;
};
