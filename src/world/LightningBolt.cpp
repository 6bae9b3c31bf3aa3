/*
 * Builds and animates the lightning strip. The constructor gives each node a random starting phase
 * and a signed turning speed. Each tick then moves every node round a circle about its base point,
 * rewrites the node's two vertices and uploads the buffer once.
 */
#include "world/LightningBolt.h"

#include "media/Quad.h"
#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

LightningBolt::LightningBolt() : BoltStrip(kNodes, u"lightning:0")
{
    constexpr float kPi = std::numbers::pi_v<float>;
    for (Node& node : nodes) {
        node.phase = 2.0f * kPi * effectRandom();
        // For a draw between 0 and 1 the speed lies between 2π and 16π radians a second, one to
        // eight turns. The sign draw on the next line then picks the direction of turn.
        node.frequency = 14.0f * kPi * effectRandom() + 2.0f * kPi;
        node.frequency *= effectRandomSign();
    }
}

void LightningBolt::setLength(float length, float bend)
{
    // The layout is kept only when nothing would change it.
    if (length == pSkin->width && bend == 0.0f)
        return;
    layOut(length, bend, true);
}

void LightningBolt::tick(double, double dt)
{
    if (bHidden)
        return;
    // The same u shift goes on every node, so the texture slides as one piece.
    const float jump = effectRandom();  // one draw a tick, not one a node
    Vertex* vertices = pSkin->vertexBuffer.vertices;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        node.phase += float(double(node.frequency) * dt);
        const float h = halfThickness(int32_t(i));
        const float x = node.baseX + node.amplitude * std::cos(node.phase);
        const float y = node.baseY + node.amplitude * std::sin(node.phase);
        // Node i owns vertices 2i (top edge, y + h) and 2i+1 (bottom edge, y − h). Both share x
        // and u, so the strip keeps its thickness at each node as the node circles.
        vertices[2 * i].x = vertices[2 * i + 1].x = x;
        vertices[2 * i].y = y + h;
        vertices[2 * i + 1].y = y - h;
        vertices[2 * i].u = vertices[2 * i + 1].u = node.baseU + jump;
    }
    pSkin->vertexBuffer.upload();
}
