#pragma once
// A sprite laid along a circular arc whose bend may change every frame:
// tentacle arms, big birds' wings, the energy pull. The left end stays put
// and the right end turns through bend radians about the arc's centre, the
// middle line keeping its length. Points on the sprite (a tip, a joint) follow
// the bend through the point mappings, also as the strip was at the start of
// the frame.

#include "media/Quad.h"

#include <cstdint>

class CurvedStrip : public Quad {
public:
    // Below this a bend counts as straight.
    static constexpr float kStraight = 0.001f;

    CurvedStrip();

    // Far enough out that the bounding circle covers the strip at any bend.
    Vec3 getCorner() override;
    Vec3 skinToLocal(const Vec3& point) override;
    Vec3 localToSkin(const Vec3& point) override;
    // As the strip was bent at the start of the frame.
    Vec3 skinToLocalAlt(const Vec3& point) override;
    Vec3 localToSkinAlt(const Vec3& point) override;

    // Size and texture coordinates from the texture, then rebuild; a strip
    // without a texture keeps its size.
    void updateSize() override;
    // 2 x segments white vertices, then updateSize. Fewer than two segments
    // make no strip: nothing is drawn.
    void resizeVertices();
    // Vertex positions from the bend, uploaded.
    void rebuild();
    // Remembers the frame's first shape, then rebuilds when the bend changes.
    void setBend(float newBend);

    void draw(Renderable* renderable) override;

    int32_t segments = 2;
    float bend = 0.0f;
    float arcRadius = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool bVertical = false;
    int32_t lastBendFrame = -1;
    float previousBend = 0.0f;
    float previousArcRadius = 0.0f;

private:
    Vec3 bent(const Vec3& point, float withBend, float withRadius) const;
    Vec3 unbent(const Vec3& point, float withBend, float withRadius) const;
    bool hasStrip() const { return segments >= 2 && vertexBuffer.vertexCount == 2 * segments; }
};
