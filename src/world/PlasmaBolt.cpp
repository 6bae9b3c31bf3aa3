/*
 * Builds and animates the plasma shot's strip. The constructor spreads the nodes' phases along one
 * wave, and setLength swaps the texture and lays the strip out again. Each tick moves every node's
 * two vertices up and down, scrolls the texture, and uploads the buffer.
 */
#include "world/PlasmaBolt.h"

#include "core/ResourceManager.h"
#include "media/Quad.h"

#include <cmath>
#include <numbers>

PlasmaBolt::PlasmaBolt()
    : BoltStrip(kNodes, u"plasmaSmooth:0"),
      smoothSprite(static_cast<const Quad*>(ResourceManager::active()->find(true, u"plasmaSmooth:0"))),
      noiseSprite(static_cast<const Quad*>(ResourceManager::active()->find(true, u"plasmaNoise:0")))
{
    constexpr float kPi = std::numbers::pi_v<float>;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Phases step by 2 pi / 15, so node 0 starts at 0 and node 15 at a full turn, and both
        // ends move in step.
        nodes[i].phase = float(i) / 15.0f * 2.0f * kPi;
        nodes[i].frequency = 4.0f * kPi;
    }
}

void PlasmaBolt::setLength(float length, float, bool bNoisy)
{
    useSprite(bNoisy ? noiseSprite : smoothSprite);
    // Same length: only the sprite changed, and the layout stays as it is.
    if (length == pSkin->width)
        return;
    layOut(length, 0.0f, false);
}

void PlasmaBolt::tick(double time, double dt)
{
    if (bHidden)
        return;
    // Two full scrolls a second; at time 1.3 the offset is 0.6.
    const auto uOffset = float(std::fmod(2.0 * time, 1.0));
    Vertex* vertices = pSkin->vertexBuffer.vertices;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        node.phase += float(double(node.frequency) * dt);
        const float h = halfThickness(int32_t(i));
        const float y = node.baseY + node.amplitude * std::sin(node.phase);
        // Node i owns vertex 2i on the upper edge and 2i+1 on the lower edge, h above and below
        // the wave.
        vertices[2 * i].y = y + h;
        vertices[2 * i + 1].y = y - h;
        vertices[2 * i].u = vertices[2 * i + 1].u = node.baseU + uOffset;
    }
    pSkin->vertexBuffer.upload();
}
