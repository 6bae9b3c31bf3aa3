#pragma once
// One glyph of a messenger line: after its delay it pops up from a point
// (overshooting a little), rising by the font's capital height, stays, and
// fades over its last quarter second. A blank (no glyph) only keeps time.

#include "media/Renderable.h"

class MessengerLetter : public Renderable {
public:
    MessengerLetter(Skin* glyph, const Vec3& place, float fontCapHeight, double startDelay, double stay);

    void tick(double time, double dt) override;

    Vec3 anchor;
    double delay;
    double duration;
    float capHeight;
};
