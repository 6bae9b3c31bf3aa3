#pragma once
// The star's beam in the story scenes: a strip between two points, thin at
// the ends and twice as thick in the middle, its texture running along it,
// with a flickering flare at each end.

#include "media/Renderable.h"

class StripQuad;

class CutscenePropTaperBeamPlim : public Renderable {
public:
    CutscenePropTaperBeamPlim();

    // Lays the beam from one point to the other, its widths set by width.
    void setEndpoints(const Vec3& from, const Vec3& to);

    void tick(double time, double dt) override;
    // The strip, then the two flares.
    void render() override;

    static constexpr int32_t kSegments = 8;
    // The texture repeats every this many pixels of scrolling.
    static constexpr float kScrollWrap = 256.0f;

    float width = 1.0f;
    Renderable* startFlare;
    Renderable* endFlare;
    float scrollSpeed = 256.0f;
    float length = 0.0f;
    float endWidth = 0.0f;
    float middleWidth = 0.0f;
    StripQuad* strip;
};
