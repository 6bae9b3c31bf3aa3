#pragma once
// The players' ship in the story scenes: a sheet of half a turn of frames,
// mirrored for the other half, picked by the heading, with its flame and
// puffs behind it scaled by the thrust. Timelines write heading and ease
// thrust; the prop draws the flame, then the ship.

#include "media/Renderable.h"
#include "world/ExhaustSpaceship.h"
#include "world/InterpolatedValue.h"

class Texture;

class CutscenePropSpaceship360 : public Renderable {
public:
    CutscenePropSpaceship360();

    void tick(double time, double dt) override;
    void render() override;

    // The frame of the sheet that shows a heading, and whether it is mirrored.
    struct Frame {
        int index;
        bool mirrored;
    };
    static Frame frameFor(float heading, int frameCount);

    InterpolatedValue thrust;
    // Radians, brought into [0, 2pi) by every tick.
    float heading = 0.0f;
    Texture* sheet;
    Renderable body;
    ExhaustSpaceship exhaust;
};
