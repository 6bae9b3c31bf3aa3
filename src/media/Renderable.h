#pragma once
// The base of every visible object: sprites, labels, particles, menu items
// and everything in the game world. It adds a colour, a placement and the
// world transform made from it, a bounding circle and a collision circle in
// world units, and the skin that draws its shape.
//
// The placement lives in fields and the transform is cached: every setter
// composes the transform and the bounds at once (updateXform), so drawing and
// hit tests never multiply matrices. A local point p lands in the world at
//     p x preXform x S x R x P x T(position) x postXform
// with S the scale, R the rotation (roll, then pitch, then yaw) and P the
// post-scale. A renderable draws only itself, not its children.
//
// The skin is the drawn shape (a sprite frame, a quad, a strip). Where a skin
// is set it also moves the transform's origin, gives the corner the bounding
// radius reaches, maps points between its own and local space, answers
// point-inside tests and draws; those steps join calcXform, calcBounds,
// local2world, world2local, isPointInside and render together with skins.

#include "core/KivBase.h"
#include "media/Matrix.h"
#include "media/Vec3.h"

#include <cstdint>

class Camera;
class Skin;

class Renderable : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // Debug overlay bits acted on while an object draws.
    static constexpr int32_t kDebugShowCollisionCircle = 0x10;
    static constexpr int32_t kDebugShowBounds = 0x20;
    // Marks the objects whose transform changed in this frame.
    static constexpr int32_t kDebugShowMovedObjects = 0x80;

    // The transform matrices are identities until the first setter runs.
    Renderable();
    // Destroys the skin when it is the object's own.
    ~Renderable() override;

    // Culls against the viewing camera, then draws with the world transform.
    void render() override;
    // A reading packet's placement takes effect at once.
    void netSerialize(Packet& packet) override;
    // Appends "collisionSensitivity", the groups "position", "rotation" and
    // "scale" of "x", "y", "z", and "color".
    void addPropertiesTo(PropertyContainer* parent) override;

    // matrix = matrix x S x R x P, then the position joins its translation.
    virtual void applyScaleRotationPosition(Matrix& matrix);
    // Composes xform, and invXform while bHasInvXform is set.
    virtual void calcXform();
    // Moves the bounding circle with the transform; not while bSkipVisibility.
    virtual void calcBounds();
    // bVisible = whether the bounding circle meets the viewing camera's view.
    virtual void updateVisibility();
    // Whether the pointer of the object's screen is inside its shape; never
    // for objects without an inverse transform, or while it has none.
    bool isPointerOver() override;
    // Inside the skin's shape; never without a skin.
    virtual bool isPointInside(Vec3 point);
    // Strictly inside the bounding circle grown by factor.
    virtual bool isPointInsideBounds(Vec3 point, float factor);
    // Strictly inside the collision circle.
    virtual bool isPointInsideCollisionBounds(Vec3 point);
    // The two collision circles overlap; touching is not enough.
    virtual bool collide(Renderable* other);
    virtual Vec3 local2world(Vec3 point);
    // Needs bHasInvXform.
    virtual Vec3 world2local(Vec3 point);
    // Stamps the frame, then composes the transform and the bounds.
    virtual void updateXform();
    // The setters store, then refresh through updateXform. The XY ones leave z alone.
    virtual void setScaleXY(float value);
    virtual void setPostScale(Vec3 value);
    virtual Vec3& getPostScale() { return postScale; }
    virtual void setPostScaleXY(float value);
    virtual void setPreXform(Matrix value);
    virtual void setPostXform(Matrix value);

    void setPosition(Vec3 value);
    void setScale(Vec3 value);
    // Setting the skin the object already has changes nothing.
    void setSkin(Skin* skin);
    // Stores each value given (a null pointer keeps the current one), then
    // refreshes once.
    void setPlacement(Skin* skin, const Vec3* newPosition, const Vec3* newRotation, const Vec3* newScale,
                      const Matrix* newPostXform);

    // How scale is used.
    enum ScaleMode : int32_t {
        SCALE_AS_GIVEN = 0,
        // The y scale follows the picture's shape, so the object keeps its
        // proportions when the picture is stretched to a window of another shape.
        SCALE_KEEPING_PROPORTIONS = 1,
    };

    Matrix xform;
    Matrix invXform;
    Vec3 boundsCenter;
    // ARGB, alpha in the top byte.
    uint32_t color = 0xFFFFFFFF;
    float boundsRadius = 0.0f;
    // The collision radius is the bounding radius times this.
    float collisionSensitivity = 1.0f;
    bool bHidden = false;
    bool bOwnsSkin = false;
    // Pointer-sensitive objects ask for the inverse transform.
    bool bHasInvXform = false;
    Matrix preXform;
    Matrix postXform;
    Skin* pSkin = nullptr;
    Vec3 position;
    // Radians: x pitch, y yaw, z roll.
    Vec3 rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 postScale{1.0f, 1.0f, 1.0f};
    int32_t scaleMode = SCALE_AS_GIVEN;
    // The engine's frame at the last updateXform.
    int32_t lastXformFrame = -1;
    // Set while the transform has no inverse (invXform keeps the last one).
    bool bSingularXform = false;
    bool bLoggedSingularXform = false;

protected:
    // render with only one pass of the skin (see Skin::passCount); every
    // pass at kEveryPass. The frame's counts take the first pass, and the
    // debug shapes come after the last.
    static constexpr int32_t kEveryPass = -1;
    void renderPass(int32_t pass);

private:
    Matrix scaling() const;
    bool isOutsideViewOf(const Camera& camera) const;
    void drawDebugShapes(int32_t level);
    void drawCollisionCircle();
    void drawBounds();
};
