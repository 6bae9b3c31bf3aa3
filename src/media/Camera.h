#pragma once
// The eye of a screen. Every screen owns one; before the screen's contents
// draw, the camera sets the device's view and projection, and the contents
// cull themselves against its view. The default camera shows exactly the
// design screen: world x from -designWidth/2 to designWidth/2 and y from
// -designHeight/2 to designHeight/2 at depth 0, y up, z away from the viewer.
// Screens pan, zoom and roll their view through position, target and roll.

#include "core/KivBase.h"
#include "media/Vec3.h"
#include "media/VertexBuffer.h"

class Camera : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // Needs the active graphics device: the default view is its design screen.
    Camera();
    ~Camera() override;

    // The camera of the screen being drawn (the engine's current screen), or
    // null outside one.
    static const Camera* drawing();

    // Recomputes eye and lookAt; the children are not ticked.
    void tick(double time, double dt) override;
    // Rendering a camera applies it.
    void render() override { apply(); }
    // Sets the device's projection and view.
    void apply();
    // What the camera shows of the plane z = 0, from x0, y0 (lower left) to
    // x1, y1.
    RectF planeInView() const;
    // How far a box on the plane z = 0 must move to lie wholly in view. A box
    // wider or taller than the view keeps its left or its top edge in view,
    // where a text in it begins.
    Vec3 shiftIntoView(const RectF& box) const;
    // Called by the owning screen after its contents have ticked; cameras
    // that move by themselves override it.
    virtual void postTick(double time, double dt) { (void)time, (void)dt; }

    // The near plane, one unit in front of the eye, is 2 units wide: the view
    // is 90 degrees across, so at depth d it shows x within +-d of the target
    // and y within +-aspect * d.
    static constexpr float kNearPlane = 1.0f;
    static constexpr float kNearPlaneWidth = 2.0f;
    static constexpr float kFarPlane = 1048576.0f;

    Vec3 position;
    Vec3 target;
    // Height to width of the view.
    float aspect;
    // Where the view matrix actually looks from and to: position and target
    // on whole world units, moved by half a picture pixel, so that sprite
    // texels at depth 0 fall on the picture's pixels.
    Vec3 eye;
    Vec3 lookAt;
    // Turns the up vector about the view axis, radians.
    float roll = 0.0f;
};

// The eased point between from (t = 0) and to (t = 1); t is clamped to [0, 1].
// Types: 0 and 1 linear, 2 ease in, 3 ease out, 4 sine out, 5 sine in,
// 6 sine in and out, 7 sine out and back, 8 linear out and back, 9 eased out
// and back. Another type leaves result as it was. Returns result.
Vec3& easeVector(Vec3& result, const Vec3& from, const Vec3& to, float t, int type);

// The point at t (clamped to [0, 1]) of the cubic segment from start to end;
// the tangents are relative to their end points: the inner control points
// are start + startTangent and end - endTangent. Returns result.
Vec3& calcBezierPoint(Vec3& result, const Vec3& start, const Vec3& startTangent, const Vec3& end,
                      const Vec3& endTangent, float t);
