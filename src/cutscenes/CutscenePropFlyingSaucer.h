#pragma once
// The flying saucer: its frames run through twice a second, from a random phase.

#include "media/Renderable.h"

class Texture;

class CutscenePropFlyingSaucer : public Renderable {
public:
    CutscenePropFlyingSaucer();

    void tick(double time, double dt) override;

    Texture* sheet;
    float phase;
};
