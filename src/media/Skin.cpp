/*
 * Default geometry for a plain rectangle skin: identity point maps, a half-open inside test around
 * the centre, and a drawPass that forwards every pass to draw, which draws nothing.
 */
#include "media/Skin.h"

KIV_REGISTER_ENGINE_CLASS(Skin, KivBase)

Skin::Skin() = default;

Skin::~Skin() = default;

Matrix& Skin::applyOrigin(Matrix& matrix)
{
    matrix.m[3][0] -= origin.x;
    matrix.m[3][1] -= origin.y;
    matrix.m[3][2] -= origin.z;
    return matrix;
}

bool Skin::isPointInside(float x, float y)
{
    return -width / 2 <= x && x < width / 2 && -height / 2 <= y && y < height / 2;
}

void Skin::draw(Renderable*) {}

void Skin::drawPass(Renderable* renderable, int32_t)
{
    draw(renderable);
}

Vec3 Skin::getCorner()
{
    return {width / 2, height / 2, 0.0f};
}

Vec3 Skin::skinToLocal(const Vec3& point)
{
    return point;
}

Vec3 Skin::localToSkin(const Vec3& point)
{
    return point;
}

Vec3 Skin::skinToLocalAlt(const Vec3& point)
{
    return point;
}

Vec3 Skin::localToSkinAlt(const Vec3& point)
{
    return point;
}

void Skin::setAlignment(int anchor)
{
    // Columns and rows of the keypad: 1 2 3 at the bottom, 7 8 9 at the top.
    static constexpr float kColumn[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static constexpr float kRow[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    if (anchor < 0 || anchor > 9)
        anchor = 0;
    // Anchor 3 on a 64 x 32 skin gives column 1 and row -1, so the origin is (32, -16, 0), the
    // bottom-right corner; anchors outside 0 to 9 fall back to the centre.
    origin = {kColumn[anchor] * width / 2, kRow[anchor] * height / 2, 0.0f};
}
