/*
 * Builds an owned Quad whose vertex buffer holds two vertices per node, takes its texture and rows
 * from a named sprite, and lays the nodes along the bolt. The constructor sets v and colour per
 * vertex. layOut sets each node's base x, y, u and amplitude and writes x and u into both vertices
 * of the node's pair; vertex y is not set in this file.
 */
#include "world/BoltStrip.h"

#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

BoltStrip::BoltStrip(int32_t nodeCount, const char16_t* spriteName) : nodes(size_t(nodeCount))
{
    auto* skin = new Quad;
    skin->vertexBuffer.setVertexCount(2 * nodeCount);
    bOwnsSkin = true;
    setSkin(skin);
    useSprite(static_cast<const Quad*>(ResourceManager::active()->find(true, spriteName)));
    for (int32_t i = 0; i < 2 * nodeCount; ++i) {
        Vertex& v = skin->vertexBuffer.vertices[i];
        // Every vertex starts at (-1, -1). Even vertices take the sprite's top row and odd ones
        // its bottom row, so each node's pair spans the sprite's height.
        v.x = v.y = -1.0f;
        v.colour = 0xFFFFFFFF;
        v.v = i % 2 == 0 ? source->uvRect.vTop : source->uvRect.vBottom;
    }
}

Quad& BoltStrip::strip() const
{
    return *static_cast<Quad*>(pSkin);
}

void BoltStrip::useSprite(const Quad* sprite)
{
    source = sprite;
    strip().pTexture = sprite->pTexture;
    strip().uvRect = sprite->uvRect;
}

float BoltStrip::halfThickness(int32_t i) const
{
    const auto last = float(nodes.size() - 1);
    // sin is 0 at both end nodes and 1 at the middle one. With widthFactor 1 and a sprite 16 high,
    // the ends get 4 and the middle gets 8. At least two nodes are needed, or last is zero.
    return (std::sin(float(i) * kPi / last) * widthFactor * 0.5f + 0.5f) * source->height * 0.5f;
}

void BoltStrip::layOut(float length, float bend, bool bRandomAmplitude)
{
    Quad& quad = strip();
    quad.width = length;
    quad.height = source->height;
    // widthFactor grows half as fast as the stretch: a bolt twice the sprite's width gives 1.5.
    widthFactor = (length / source->width - 1.0f) * 0.5f + 1.0f;
    // The u span grows with the length, so the texture repeats instead of stretching: a bolt three
    // sprite widths long spans three times the sprite's u range.
    const float uSpan = length / source->width * (source->uvRect.uRight - source->uvRect.uLeft);
    const auto last = float(nodes.size() - 1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const float g = float(i) / last;
        const float s = std::sin(g * kPi);
        Node& node = nodes[i];
        // Node 0 sits at +length/2 and the last node at -length/2. The bow is deepest in the
        // middle, at length * bend / 8.
        node.baseX = length / 2 - length * g;
        node.baseY = -s * length * 0.125f * bend;
        node.baseU = source->uvRect.uLeft + g * uSpan;
        // Both forms are zero at the ends and largest in the middle; the random form also shrinks
        // as nodes are added.
        node.amplitude = bRandomAmplitude ? (0.25f + 0.25f * effectRandom()) * (length / float(nodes.size())) * 0.5f * s
                                          : length * s / 16.0f;
        Vertex* pair = &quad.vertexBuffer.vertices[2 * i];
        pair[0].x = pair[1].x = node.baseX;
        pair[0].u = pair[1].u = node.baseU;
    }
    quad.setAlignment(4);
    updateXform();
}
