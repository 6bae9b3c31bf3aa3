/*
 * Places a skin in the world and draws it. Each setter stores its value and calls updateXform.
 * That builds xform from preXform, the skin's origin, the scale, the rotation, the post-scale, the
 * position and postXform; it inverts xform when bHasInvXform is set and recomputes a bounding
 * circle from the skin's corner. The circle serves culling against the camera of the current
 * screen, pointer tests, and collisions scaled by collisionSensitivity. Rendering culls, raises
 * the shared debug level for objects moved this frame or picked or hovered by the pointer
 * dispatcher, draws the skin whole or pass by pass, and then puts the debug level back.
 */
#include "media/Renderable.h"

#include "core/AddProperty.h"
#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "core/PropertyUColor.h"
#include "media/Camera.h"
#include "media/Context.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "media/PointerDispatcher.h"
#include "media/Skin.h"
#include "media/VertexBuffer.h"

#include <cmath>

KIV_REGISTER_ENGINE_CLASS(Renderable, KivBase)

namespace {

// The debug circles go round in 64 points joined in pairs: 32 dashes.
constexpr int kCirclePoints = 64;
constexpr float kCircleTurn = 6.28f;
// No alpha of its own; withHalfAlpha supplies one.
constexpr uint32_t kCollisionCircleRed = 0x00FF0000;
constexpr uint32_t kPositionCrossColour = 0x80FFFFFF;
constexpr float kPositionCrossHalfSize = 3.0f;

float squaredDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Strict, so a point exactly on the circle is outside.
bool isInsideCircle(const Vec3& point, const Vec3& centre, float radius)
{
    return radius * radius > squaredDistance(point, centre);
}

bool isIdentityScale(const Vec3& factors)
{
    return factors.x == 1.0f && factors.y == 1.0f && factors.z == 1.0f;
}

bool isNoRotation(const Vec3& angles)
{
    return angles.x == 0.0f && angles.y == 0.0f && angles.z == 0.0f;
}

// For example, with alphaSource 0xFF000000 and rgb 0x00FF0000, the result is 0x7FFF0000.
uint32_t withHalfAlpha(uint32_t rgb, uint32_t alphaSource)
{
    return ((alphaSource >> 24) / 2) << 24 | (rgb & 0x00FFFFFF);
}

// The properties point into vector, so vector must outlive them.
void addPropertyXYZ(Vec3& vector, PropertyContainer* parent, std::u16string name)
{
    auto* group = new PropertyContainer(std::move(name), 0);
    parent->addChild(group);
    group->addChild(new PropertyFloat(u"x", 0, &vector.x));
    group->addChild(new PropertyFloat(u"y", 0, &vector.y));
    group->addChild(new PropertyFloat(u"z", 0, &vector.z));
}

// Points at angles (first + i) x 6.28 / 64 for i = 0 to 63, drawn as dashes.
void drawDashedCircle(const Vec3& centre, float radius, int first, uint32_t colour)
{
    // LINES joins points 0-1, 2-3 and so on. A first of 1 instead of 0 shifts the dashes by one
    // step, so the two debug circles' dashes alternate in angle.
    VertexBuffer circle(kCirclePoints);
    for (int i = 0; i < kCirclePoints; ++i) {
        const float angle = float(first + i) * kCircleTurn / float(kCirclePoints);
        circle.vertices[i] = Vertex{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle),
                                    centre.z, colour, 0.0f, 0.0f};
    }
    circle.upload();
    circle.draw(nullptr, VertexBuffer::LINES);
}

// Two diagonals: an X, not a plus.
void drawCross(const Vec3& centre, float halfSize, uint32_t colour)
{
    VertexBuffer cross(4);
    cross.vertices[0] = Vertex{centre.x - halfSize, centre.y - halfSize, centre.z, colour, 0.0f, 0.0f};
    cross.vertices[1] = Vertex{centre.x + halfSize, centre.y + halfSize, centre.z, colour, 0.0f, 0.0f};
    cross.vertices[2] = Vertex{centre.x - halfSize, centre.y + halfSize, centre.z, colour, 0.0f, 0.0f};
    cross.vertices[3] = Vertex{centre.x + halfSize, centre.y - halfSize, centre.z, colour, 0.0f, 0.0f};
    cross.upload();
    cross.draw(nullptr, VertexBuffer::LINES);
}

}  // namespace

Renderable::Renderable() = default;

Renderable::~Renderable()
{
    // Only an owned skin is destroyed; a shared one is left to its owner.
    if (bOwnsSkin && pSkin) {
        pSkin->destroy();
        pSkin = nullptr;
    }
}

void Renderable::setPosition(Vec3 value)
{
    position = value;
    updateXform();
}

void Renderable::setScale(Vec3 value)
{
    scale = value;
    updateXform();
}

void Renderable::setScaleXY(float value)
{
    scale.x = scale.y = value;
    updateXform();
}

void Renderable::setPostScale(Vec3 value)
{
    postScale = value;
    updateXform();
}

void Renderable::setPostScaleXY(float value)
{
    postScale.x = postScale.y = value;
    updateXform();
}

void Renderable::setPreXform(Matrix value)
{
    preXform = value;
    updateXform();
}

void Renderable::setPostXform(Matrix value)
{
    postXform = value;
    updateXform();
}

void Renderable::setSkin(Skin* skin)
{
    // The same skin again skips the transform update.
    if (skin == pSkin)
        return;
    pSkin = skin;
    updateXform();
}

// Null arguments keep their fields, and all the changes cost one updateXform instead of one for
// each setter.
void Renderable::setPlacement(Skin* skin, const Vec3* newPosition, const Vec3* newRotation, const Vec3* newScale,
                              const Matrix* newPostXform)
{
    if (skin)
        pSkin = skin;
    if (newPosition)
        position = *newPosition;
    if (newRotation)
        rotation = *newRotation;
    if (newScale)
        scale = *newScale;
    if (newPostXform)
        postXform = *newPostXform;
    updateXform();
}

void Renderable::updateXform()
{
    if (kivCore)
        ++kivCore->counters.transformUpdates;
    // Read by renderPass to mark objects moved during this frame.
    lastXformFrame = kivCore ? kivCore->frameCounter : 0;
    calcXform();
    calcBounds();
}

void Renderable::calcXform()
{
    // With the translation in row 3, points pass through preXform first and postXform last.
    xform = preXform;
    if (pSkin)
        pSkin->applyOrigin(xform);
    applyScaleRotationPosition(xform);
    xform = xform * postXform;
    // Only objects that test the pointer pay for the inverse.
    if (!bHasInvXform)
        return;
    if (kivCore)
        ++kivCore->counters.inverseTransforms;
    const std::optional<Matrix> inverse = xform.inverse();
    // isPointerOver reads this so that a stale invXform is never used.
    bSingularXform = !inverse;
    if (inverse) {
        invXform = *inverse;
        return;
    }
    // A menu item scaled to nothing while it animates in has no inverse: it
    // keeps the last one and is not under the pointer until it has one again.
    if (!bLoggedSingularXform)
        KIV_LOG(u"%s has a transform without an inverse; it ignores the pointer meanwhile.",
                getRuntimeClass()->name);
    // Nothing in this file clears the flag, so the message comes once for each object.
    bLoggedSingularXform = true;
}

// The products are skipped where their factor is the identity; the result is
// the same.
void Renderable::applyScaleRotationPosition(Matrix& matrix)
{
    // Proportional scaling multiplies even at scale 1, since scaling() adds the aspect correction.
    if (scaleMode == SCALE_KEEPING_PROPORTIONS || !isIdentityScale(scale))
        matrix = matrix * scaling();
    if (!isNoRotation(rotation))
        matrix = matrix * Matrix::rotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
    if (!isIdentityScale(postScale))
        matrix = matrix * Matrix::scaling(postScale);
    // Adding the position to the translation row has the same effect as multiplying by a
    // translation last.
    matrix.m[3][0] += position.x;
    matrix.m[3][1] += position.y;
    matrix.m[3][2] += position.z;
}

Matrix Renderable::scaling() const
{
    if (scaleMode != SCALE_KEEPING_PROPORTIONS)
        return Matrix::scaling(scale);
    const KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics);
    // For example, a design aspect of 0.75 on a picture aspect of 0.5625 stretches y by about
    // 1.333.
    return Matrix::scaling(scale.x, scale.y * graphics->designAspect / graphics->pictureAspect, scale.z);
}

// Without a skin the object has no extent of its own: the circle follows the
// origin and keeps the radius it had.
void Renderable::calcBounds()
{
    if (bSkipVisibility)
        return;
    // The centre is the skin's local origin in the world, not the middle of its corners.
    boundsCenter = local2world(Vec3{});
    if (!pSkin)
        return;
    // The radius reaches the skin's corner, so a rectangle centred on the origin lies within the
    // circle.
    const Vec3 corner = xform.transformCoord(pSkin->getCorner());
    const float dx = corner.x - boundsCenter.x;
    const float dy = corner.y - boundsCenter.y;
    const float dz = corner.z - boundsCenter.z;
    boundsRadius = std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vec3 Renderable::local2world(Vec3 point)
{
    return xform.transformCoord(pSkin ? pSkin->skinToLocal(point) : point);
}

Vec3 Renderable::world2local(Vec3 point)
{
    // When the transform has no inverse, invXform is the last one that did.
    KIV_ASSERT(bHasInvXform);
    const Vec3 local = invXform.transformCoord(point);
    return pSkin ? pSkin->localToSkin(local) : local;
}

bool Renderable::isPointInside(Vec3 point)
{
    if (!pSkin)
        return false;
    const Vec3 local = world2local(point);
    return pSkin->isPointInside(local.x, local.y);
}

bool Renderable::isPointerOver()
{
    // Objects without an inverse, or with a singular transform, never count as under the pointer.
    if (bSkipVisibility || !bHasInvXform || bSingularXform)
        return false;
    return isPointInside(findContext()->pointerPosition);
}

bool Renderable::isPointInsideBounds(Vec3 point, float factor)
{
    KIV_ASSERT(!bSkipVisibility);
    return isInsideCircle(point, boundsCenter, boundsRadius * factor);
}

bool Renderable::isPointInsideCollisionBounds(Vec3 point)
{
    KIV_ASSERT(!bSkipVisibility);
    return isInsideCircle(point, boundsCenter, boundsRadius * collisionSensitivity);
}

bool Renderable::collide(Renderable* other)
{
    KIV_ASSERT(!bSkipVisibility && !other->bSkipVisibility);
    if (kivCore)
        ++kivCore->counters.collisionTests;
    // For example, radii of 10 x 0.5 and 4 x 1 reach 9, so centres exactly 9 apart do not collide.
    const float reach = boundsRadius * collisionSensitivity + other->boundsRadius * other->collisionSensitivity;
    return isInsideCircle(other->boundsCenter, boundsCenter, reach);
}

// Objects cull against the camera of the screen they are ticked or drawn in,
// so a tick can tell an object that has left the screen without waiting for
// a frame to be drawn. Outside every screen there is nothing to cull against.
void Renderable::updateVisibility()
{
    const Context* context = kivCore ? kivCore->pCurrentContext : nullptr;
    const Camera* camera = context ? context->pCamera : nullptr;
    // With no screen or no camera, everything counts as visible.
    bVisible = bSkipVisibility || !camera || !isOutsideViewOf(*camera);
}

// The view is 90 degrees across: at depth d it spans d either side of the
// target in x and aspect x d in y. A circle touching its edge stays visible.
bool Renderable::isOutsideViewOf(const Camera& camera) const
{
    // For example, a camera at z -100 and an object at z 0 give a depth of 100. An object at x 150
    // with radius 60 against target x 0 has 90 > 100 false, so it stays visible.
    const float depth = boundsCenter.z - camera.position.z;
    const float halfWidth = depth;
    const float halfHeight = camera.aspect * depth;
    const float x = boundsCenter.x;
    const float y = boundsCenter.y;
    const float r = boundsRadius;
    return camera.target.x - halfWidth > x + r || x - r > camera.target.x + halfWidth ||
           y - r > camera.target.y + halfHeight || camera.target.y - halfHeight > y + r;
}

// A renderable draws itself only; classes that want their children drawn
// call KivBase::render.
void Renderable::render()
{
    renderPass(kEveryPass);
}

void Renderable::renderPass(int32_t pass)
{
    if (bHidden)
        return;
    updateVisibility();
    // Only passes numbered 0 or below are counted, so later passes of the same object are not
    // counted again.
    const bool bCounted = kivCore && pass <= 0;
    if (bCounted)
        ++kivCore->counters.renderablesConsidered;
    if (!bVisible)
        return;
    if (bCounted)
        ++kivCore->counters.renderablesVisible;

    // debugLevel is shared through kivCore; it is raised for this object's draw only and put back
    // at the end.
    const int32_t savedLevel = kivCore ? kivCore->debugLevel : 0;
    int32_t level = savedLevel;
    if (kivCore && (level & kDebugShowMovedObjects) && lastXformFrame == kivCore->frameCounter)
        level |= VertexBuffer::kDebugShowTexturedAreas;
    // Developers see what is under the pointer and what took the latest press.
    const PointerDispatcher* dispatcher = PointerDispatcher::active();
    if (kivCore && !kivCore->bDebugLocked && dispatcher) {
        if (dispatcher->getPicked() == this)
            level |= kDebugShowCollisionCircle | VertexBuffer::kDebugShowTexturedAreas;
        if (dispatcher->getHovered() == this)
            level |= VertexBuffer::kDebugShowTexturedOutlines;
    }
    if (kivCore)
        kivCore->debugLevel = level;

    // The device always multiplies the texture by the draw's colour factor;
    // a white, opaque colour leaves the texture as it is.
    DeviceTransforms::setWorld(xform);
    if (pSkin && pass == kEveryPass)
        pSkin->draw(this);
    else if (pSkin)
        pSkin->drawPass(this, pass);
    // For example, a skin with 3 passes draws its debug shapes only on pass 2, once.
    const bool bLastPass = pass == kEveryPass || !pSkin || pass + 1 >= pSkin->passCount();
    if (!bSkipVisibility && bLastPass)
        drawDebugShapes(level);

    if (kivCore)
        kivCore->debugLevel = savedLevel;
}

void Renderable::drawDebugShapes(int32_t level)
{
    if (!(level & (kDebugShowCollisionCircle | kDebugShowBounds)))
        return;
    // The bounds are already in world coordinates, so the world transform is reset.
    DeviceTransforms::setWorld(Matrix());
    if (level & kDebugShowCollisionCircle)
        drawCollisionCircle();
    if (level & kDebugShowBounds)
        drawBounds();
}

void Renderable::drawCollisionCircle()
{
    // Drawn at the position's depth, not at the bounds centre's.
    const Vec3 centre{boundsCenter.x, boundsCenter.y, position.z};
    drawDashedCircle(centre, boundsRadius * collisionSensitivity, 1, withHalfAlpha(kCollisionCircleRed, color));
}

void Renderable::drawBounds()
{
    const Vec3 centre{boundsCenter.x, boundsCenter.y, position.z};
    drawDashedCircle(centre, boundsRadius, 0, withHalfAlpha(color, color));
    drawCross(position, kPositionCrossHalfSize, kPositionCrossColour);
}

void Renderable::netSerialize(Packet& packet)
{
    KivBase::netSerialize(packet);
    // After reading, the transform and bounds are rebuilt from the received fields.
    if (!packet.bWriting)
        updateXform();
}

void Renderable::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    parent->addChild(new PropertyFloat(u"collisionSensitivity", 0, &collisionSensitivity));
    addPropertyXYZ(position, parent, u"position");
    addPropertyXYZ(rotation, parent, u"rotation");
    addPropertyXYZ(scale, parent, u"scale");
    parent->addChild(new PropertyUColor(u"color", 0, &color));
    // An owned skin is not offered as a resource pointer, so it cannot be swapped out from under
    // its owner.
    if (!bOwnsSkin)
        parent->addChild(new PropertyPointer(u"pSkin", Property::RESOURCE_POINTER, &pSkin));
}
