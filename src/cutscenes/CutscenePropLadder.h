#pragma once
// The dashed route of the galaxy map: a strip laid along the first length
// pixels of a path, a row every 12 pixels, its texture repeating along the
// way. The scene lays it again whenever the route grows.

#include "media/Renderable.h"

class BezierPath;
class Quad;
class Texture;

class CutscenePropLadder : public Renderable {
public:
    CutscenePropLadder();

    void layoutAlongPath(const BezierPath& path, float length);

    // Distance between two rows of the strip.
    static constexpr float kRowSpacing = 12.0f;

    Quad* quad;
    Texture* texture;
};
