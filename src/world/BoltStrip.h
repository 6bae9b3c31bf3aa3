#pragma once
// What the lightning and plasma bolt pictures share: an owned strip of two
// vertices per node, each node with its resting place, texture position and
// its circling or bobbing, laid out along the bolt's length.

#include "media/Renderable.h"

#include <cstdint>
#include <vector>

class Quad;

class BoltStrip : public Renderable {
public:
    struct Node {
        float baseY = 0.0f;
        float baseX = 0.0f;
        float baseU = 0.0f;
        float amplitude = 0.0f;
        float phase = 0.0f;
        float frequency = 0.0f;
    };

    BoltStrip(int32_t nodeCount, const char16_t* spriteName);

    // The sprite the strip takes its texture, rows and size from.
    void useSprite(const Quad* sprite);
    // Lays the nodes from +length/2 to -length/2 with the bow of bend and the
    // wobble of each node's amplitude; the texture tiles along the bolt.
    void layOut(float length, float bend, bool bRandomAmplitude);
    // Half the thickness at node i: largest in the middle.
    float halfThickness(int32_t i) const;

    std::vector<Node> nodes;
    const Quad* source = nullptr;
    float widthFactor = 1.0f;

protected:
    Quad& strip() const;
};
