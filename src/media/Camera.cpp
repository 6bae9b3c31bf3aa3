/*
 * Holds a camera's view parameters and turns them into device transforms, plus easing and
 * cubic-curve helpers that moving cameras share. tick snaps position and target to whole world
 * units plus the graphics' texel alignment, scaled to design units. apply builds a 90-degree
 * left-handed perspective and a look-at view from those snapped points and the roll, and hands
 * both to DeviceTransforms. The destructor clears this camera from DeviceTransforms when it was
 * the viewing one.
 */
#include "media/Camera.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "media/Context.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "media/Matrix.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_ENGINE_CLASS(Camera, KivBase)

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kPi = 3.1415927f;

const KivGraphics& activeGraphics()
{
    const KivGraphics* graphics = KivGraphics::active();
    // Every use needs a graphics device; the assert stops here rather than dereferencing null.
    KIV_ASSERT(graphics);
    return *graphics;
}

// Whole world units toward zero, then the alignment offset.
Vec3 alignedPoint(const Vec3& point, float offsetX, float offsetY)
{
    // trunc goes toward zero, so -3.7 becomes -3 and 3.7 becomes 3, before the offset is added; z
    // is kept as it is.
    return Vec3{std::trunc(point.x) + offsetX, std::trunc(point.y) + offsetY, point.z};
}

Vec3 lerp(const Vec3& a, const Vec3& b, float f)
{
    return Vec3{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
}

Vec3 sum(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 difference(const Vec3& a, const Vec3& b)
{
    return Vec3{a.x - b.x, a.y - b.y, a.z - b.z};
}

// The share of the way from the start for an easing type at t in [0, 1];
// false for an unknown type.
bool easedShare(int type, float t, float& share)
{
    // At t = 0.5, types 0 and 1 give 0.5, 2 gives 0.25, 3 gives 0.75 and 6 gives 0.5, while 7, 8
    // and 9 give 1 and fall back to 0 at t = 1, so those cues end where they started.
    switch (type) {
    case 0:
    case 1: share = t; return true;
    case 2: share = t * t; return true;
    case 3: share = 1.0f - (1.0f - t) * (1.0f - t); return true;
    case 4: share = std::sin(t * kHalfPi); return true;
    case 5: share = std::sin(t * kHalfPi + kThreeHalfPi) + 1.0f; return true;
    case 6: share = 0.5f * std::sin(t * kPi + kThreeHalfPi) + 0.5f; return true;
    case 7: share = std::sin(t * kPi); return true;
    case 8: share = t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t); return true;
    case 9: share = 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f); return true;
    }
    return false;
}

}  // namespace

// The default depth is minus half the design width: with a design width of 800 the eye sits at z =
// -400, and the 90-degree view then spans x from -400 to 400 on the plane z = 0.
Camera::Camera()
    : position{0.0f, 0.0f, -float(activeGraphics().designWidth) / 2.0f},
      aspect(activeGraphics().designAspect)
{
    // Ticking once here fills eye and lookAt, so a camera can be applied before its first tick.
    tick(0.0, 0.0);
}

Camera::~Camera()
{
    DeviceTransforms::forgetCamera(this);
}

void Camera::tick(double time, double dt)
{
    (void)time, (void)dt;
    const KivGraphics& graphics = activeGraphics();
    // Converts the texel alignment from picture pixels to design units: a design width of 800 on a
    // 1600-pixel picture gives 0.5 units per pixel.
    const float designUnitsPerPixelX = float(graphics.designWidth) / float(graphics.pictureWidth);
    const float designUnitsPerPixelY = float(graphics.designHeight) / float(graphics.pictureHeight);
    const float offsetX = graphics.texelAlignment.x * designUnitsPerPixelX;
    const float offsetY = graphics.texelAlignment.y * designUnitsPerPixelY;
    eye = alignedPoint(position, offsetX, offsetY);
    lookAt = alignedPoint(target, offsetX, offsetY);
}

void Camera::apply()
{
    // Width 2 and height aspect × 2 at near plane 1 give the 90-degree horizontal view that
    // planeInView and the pointer mapping assume.
    const Matrix projection =
        Matrix::perspectiveLH(kNearPlaneWidth, aspect * kNearPlaneWidth, kNearPlane, kFarPlane);
    // A roll of 0 gives up (0, 1, 0); a positive roll tilts up toward +x.
    const Vec3 up{std::sin(roll), std::cos(roll), 0.0f};
    DeviceTransforms::setView(Matrix::lookAtLH(eye, lookAt, up), projection, this);
}

// At distance d the view reaches d either side of the target in x and
// aspect x d in y.
RectF Camera::planeInView() const
{
    // position.z is negative in front of the plane, so distance is positive: z = -400 with aspect
    // 0.75 shows ±400 by ±300 around the target.
    const float distance = -position.z;
    const float halfHeight = distance * aspect;
    return {target.x - distance, target.y - halfHeight, target.x + distance, target.y + halfHeight};
}

const Camera* Camera::drawing()
{
    // Null when there is no engine or no screen is current; the screen's pCamera may itself be
    // null.
    const Context* context = kivCore ? kivCore->pCurrentContext : nullptr;
    return context ? context->pCamera : nullptr;
}

Vec3 Camera::shiftIntoView(const RectF& box) const
{
    const RectF view = planeInView();
    // If the right edge passes view.x1, min gives a leftward shift; max then wins if the left edge
    // would leave view.x0. With view 0..100, box 90..120 gives -20, and box -10..150 gives 10,
    // which keeps its left edge in view.
    const float x = std::max(std::min(0.0f, view.x1 - box.x1), view.x0 - box.x0);
    // y swaps the roles of min and max, so the top edge wins: with view 0..100, box -10..150 gives
    // -50 and ends at 100.
    const float y = std::min(std::max(0.0f, view.y0 - box.y0), view.y1 - box.y1);
    return {x, y, 0.0f};
}

Vec3& easeVector(Vec3& result, const Vec3& from, const Vec3& to, float t, int type)
{
    float share = 0.0f;
    if (easedShare(type, std::clamp(t, 0.0f, 1.0f), share))
        result = lerp(from, to, share);
    return result;
}

// De Casteljau's construction: it stays on the segment for every t and needs
// no powers.
Vec3& calcBezierPoint(Vec3& result, const Vec3& start, const Vec3& startTangent, const Vec3& end,
                      const Vec3& endTangent, float t)
{
    // Each stage blends neighbouring points by t. With start 0, control points 1 and 2 and end 3
    // on a line, t = 0.5 gives a, b, c = 0.5, 1.5, 2.5, then 1 and 2, then 1.5.
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec3 control1 = sum(start, startTangent);
    const Vec3 control2 = difference(end, endTangent);
    const Vec3 a = lerp(start, control1, t);
    const Vec3 b = lerp(control1, control2, t);
    const Vec3 c = lerp(control2, end, t);
    result = lerp(lerp(a, b, t), lerp(b, c, t), t);
    return result;
}
