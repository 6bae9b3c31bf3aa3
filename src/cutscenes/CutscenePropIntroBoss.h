#pragma once
// The boss as the story first shows it: a body that bobs and breathes about
// its anchor, with wings that flap once a second. Timelines move it by its
// anchor and grow it by its size.

#include "media/Renderable.h"

class Texture;

class CutscenePropIntroBoss : public Renderable {
public:
    CutscenePropIntroBoss();

    void tick(double time, double dt) override;
    // Wings, then the body.
    void render() override;

    Vec3 anchor;
    float size = 1.0f;
    float flapPhase;
    Texture* wingSheet;
    Renderable wings;
};
