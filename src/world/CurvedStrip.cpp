/*
 * Lays a textured quad along a circular arc, 2 x segments vertices in top and bottom pairs from
 * the right end to the left. updateSize takes the size and texture coordinates from the texture,
 * and rebuild places the vertices for the current bend. setBend saves the frame's first shape
 * before it changes. bent and unbent map points between the straight sprite and the arc, for the
 * current shape or the saved one.
 */
#include "world/CurvedStrip.h"

#include "core/KivCore.h"
#include "media/Renderable.h"
#include "media/Texture.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kWhite = 0xFFFFFFFF;

int32_t currentFrame()
{
    // Without the core every call sees frame 0.
    return kivCore ? kivCore->frameCounter : 0;
}

}  // namespace

CurvedStrip::CurvedStrip() = default;

Vec3 CurvedStrip::getCorner()
{
    // The corner reaches the top of the strip bent through a half turn, where the arc's radius is
    // width / pi, plus half the height. Example: width 100, height 20 gives (-50, 10 + 63.7, 0).
    return {-halfWidth, halfHeight + 2.0f * width / kPi, 0.0f};
}

Vec3 CurvedStrip::bent(const Vec3& point, float withBend, float withRadius) const
{
    // A straight bend, or a strip of no width, leaves the point as it is.
    if (std::fabs(withBend) < kStraight || std::fabs(width) < 0.0001f)
        return point;
    // x runs from -halfWidth at angle -pi/2 to +halfWidth at withBend - pi/2, and y shrinks the
    // radius. Example: (-halfWidth, 0) gives angle -pi/2 and radius withRadius, which maps back to
    // (-halfWidth, 0): the left end stays put.
    const float a = (point.x + halfWidth) / (2.0f * halfWidth) * withBend - kPi / 2;
    const float r = withRadius - point.y;
    return {std::cos(a) * r - halfWidth, std::sin(a) * r + withRadius, 0.0f};
}

Vec3 CurvedStrip::unbent(const Vec3& point, float withBend, float withRadius) const
{
    // Reverses bent: the distance from the arc's centre gives y, and the angle about it gives x.
    if (std::fabs(withBend) < kStraight)
        return point;
    const float dx = point.x + halfWidth;
    const float dy = point.y - withRadius;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float phi = std::atan2(dy, dx);
    // With a negative bend the radius is negative, so the angle found is half a turn off and the
    // distance adds to the radius.
    if (withBend >= 0.0f)
        return {(phi + kPi / 2) / withBend * 2.0f * halfWidth - halfWidth, withRadius - d, point.z};
    return {(phi - kPi / 2) / withBend * 2.0f * halfWidth - halfWidth, withRadius + d, point.z};
}

Vec3 CurvedStrip::skinToLocal(const Vec3& point)
{
    return bent(point, bend, arcRadius);
}

Vec3 CurvedStrip::localToSkin(const Vec3& point)
{
    return unbent(point, bend, arcRadius);
}

Vec3 CurvedStrip::skinToLocalAlt(const Vec3& point)
{
    return bent(point, previousBend, previousArcRadius);
}

Vec3 CurvedStrip::localToSkinAlt(const Vec3& point)
{
    // The saved shape applies only if setBend ran this frame; otherwise the current shape is still
    // the one from the start of the frame.
    if (lastBendFrame == currentFrame())
        return unbent(point, previousBend, previousArcRadius);
    return localToSkin(point);
}

void CurvedStrip::updateSize()
{
    if (!pTexture)
        return;
    const auto textureWidth = float(pTexture->width);
    const auto textureHeight = float(pTexture->height);
    // Lying flat, u spans the width and v spans the height. Upright, the two are swapped.
    if (!bVertical) {
        width = (uvRect.uRight - uvRect.uLeft) * textureWidth;
        height = std::fabs(uvRect.vTop - uvRect.vBottom) * textureHeight;
    } else {
        height = (uvRect.uRight - uvRect.uLeft) * textureWidth;
        width = std::fabs(uvRect.vTop - uvRect.vBottom) * textureHeight;
    }
    if (hasStrip()) {
        for (int32_t i = 0; i < segments; ++i) {
            // g runs 0 to 1 from the right end to the left. With 3 segments it is 0, 0.5 and 1, so
            // u goes from uRight to uLeft as x goes from +halfWidth to -halfWidth in rebuild.
            const float g = float(i) / float(segments - 1);
            Vertex* pair = &vertexBuffer.vertices[2 * i];
            if (!bVertical) {
                pair[0].u = pair[1].u = uvRect.uRight + (uvRect.uLeft - uvRect.uRight) * g;
                pair[0].v = uvRect.vTop;
                pair[1].v = uvRect.vBottom;
            } else {
                pair[0].v = pair[1].v = uvRect.vTop + (uvRect.vBottom - uvRect.vTop) * g;
                pair[0].u = uvRect.uLeft;
                pair[1].u = uvRect.uRight;
            }
        }
    }
    // rebuild reads the halves, so they are set before it runs.
    halfWidth = width / 2;
    halfHeight = height / 2;
    rebuild();
}

void CurvedStrip::resizeVertices()
{
    // Fewer than two segments leave no vertices, so hasStrip is false and nothing is built or
    // drawn.
    vertexBuffer.setVertexCount(segments >= 2 ? 2 * segments : 0);
    for (int32_t i = 0; i < vertexBuffer.vertexCount; ++i) {
        vertexBuffer.vertices[i].z = 0.0f;
        vertexBuffer.vertices[i].colour = kWhite;
    }
    updateSize();
}

void CurvedStrip::rebuild()
{
    if (!hasStrip())
        return;
    const bool bCurved = std::fabs(bend) >= kStraight;
    if (bCurved)
        arcRadius = width / bend;
    for (int32_t i = 0; i < segments; ++i) {
        const float g = float(i) / float(segments - 1);
        Vertex* pair = &vertexBuffer.vertices[2 * i];
        if (!bCurved) {
            pair[0].x = pair[1].x = halfWidth - 2.0f * halfWidth * g;
            pair[0].y = halfHeight;
            pair[1].y = -halfHeight;
            continue;
        }
        // The first vertex of each pair sits at radius - halfHeight, as the top edge does in bent,
        // and the second at radius + halfHeight.
        const float a = bend * (1.0f - g) - kPi / 2;
        pair[0].x = std::cos(a) * (arcRadius - halfHeight) - halfWidth;
        pair[0].y = std::sin(a) * (arcRadius - halfHeight) + arcRadius;
        pair[1].x = std::cos(a) * (arcRadius + halfHeight) - halfWidth;
        pair[1].y = std::sin(a) * (arcRadius + halfHeight) + arcRadius;
    }
    vertexBuffer.upload();
}

void CurvedStrip::setBend(float newBend)
{
    // Snapping tiny bends to 0 lets a near-straight bend compare equal and skip the rebuild.
    if (std::fabs(newBend) < kStraight)
        newBend = 0.0f;
    // Only the first call in a frame saves the shape, so later calls keep the start-of-frame
    // shape. lastBendFrame starts at -1, so the first call always saves.
    if (lastBendFrame < currentFrame()) {
        lastBendFrame = currentFrame();
        previousBend = bend;
        previousArcRadius = arcRadius;
    }
    if (newBend != bend) {
        bend = newBend;
        rebuild();
    }
}

void CurvedStrip::draw(Renderable* renderable)
{
    if (hasStrip())
        Quad::draw(renderable);
}
