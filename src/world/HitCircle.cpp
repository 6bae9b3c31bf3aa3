/*
 * Replicates the collision circle, tracks its owner and answers its geometric tests. followOwner
 * keeps the centre from before the last move beside the current one. The swept tests and
 * insideBeamCone's crossing test read both centres, so a fast circle is tested along the path it
 * covered. Changes made through attach and the rpc methods go out as remote calls, and each call's
 * execute sets the fields.
 */
#include "world/HitCircle.h"

#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "core/PointerEvent.h"
#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/FontGDI.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/TextAlignment.h"
#include "net/SpawnableClasses.h"
#include "world/GameObject.h"
#include "world/HitCircleAttachCall.h"
#include "world/HitCircleSetDamageMultiplierCall.h"
#include "world/HitCircleSetEnabledCall.h"
#include "world/HitCircleSetPrimaryCall.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(HitCircle, KivBase, RuntimeClass::nameToClassID(u"HitCircle"))
KIV_SPAWNABLE(HitCircle)

namespace {

Vec3 minus(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float squared(Vec3 a)
{
    return dot(a, a);
}

Vec3 direction(float angle)
{
    return {std::cos(angle), std::sin(angle), 0.0f};
}

}  // namespace

void HitCircle::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doPointer(owner);
    packet.doBool(bEnabled);
    packet.doBool(bPrimary);
    // The fields go through locals and reach the circle only after a read without error; writing
    // and failed reads return before that. Offset and centre travel without z.
    float offsetX = offset.x, offsetY = offset.y, wideRadius = radius;
    packet.doFloat16(offsetX);
    packet.doFloat16(offsetY);
    packet.doFloat16(wideRadius);
    // The multiplier goes as its exact bits, so it arrives unrounded.
    uint32_t multiplierBits = std::bit_cast<uint32_t>(damageMultiplier);
    packet.doRaw(multiplierBits);
    float centreX = centre.x, centreY = centre.y;
    packet.doFloat16(centreX);
    packet.doFloat16(centreY);
    if (packet.bWriting || packet.hasError())
        return;
    ownerLink.setTarget(owner);
    offset = {offsetX, offsetY, 0.0f};
    radius = wideRadius;
    damageMultiplier = std::bit_cast<float>(multiplierBits);
    centre = {centreX, centreY, 0.0f};
    // A fresh copy starts with no movement, so its first swept test does not run from a stale
    // place.
    previousCentre = centre;
}

bool HitCircle::onEvent(PointerEvent* event)
{
    if (event->kind != EVENT_LINKCLEARED || event->link != &ownerLink)
        return KivBase::onEvent(event);
    owner = nullptr;
    return true;
}

void HitCircle::followOwner()
{
    // Saved before the move for the swept tests. Without an owner the centre stays where it is, so
    // the next test sees no movement.
    previousCentre = centre;
    if (owner)
        centre = owner->local2world(offset);
}

bool HitCircle::sweepReaches(float reach, Vec3 point) const
{
    float moved = squared(minus(centre, previousCentre));
    float diameter = 2.0f * radius;
    if (diameter * diameter > moved)
        return reach * reach > squared(minus(centre, point));
    // A circle without size cannot say how finely to sample its path.
    if (radius == 0.0f)
        return false;
    // Samples lie at most one diameter apart, counted back from the current centre. Radius 5 moved
    // 25: n = int(2.5 + 1) = 3, so t is 0, 1/3 and 2/3, that is 0, 8.3 and 16.7 units back; t
    // never reaches 1, so the previous centre itself is not sampled.
    int n = int(std::sqrt(moved) / diameter + 1.0f);
    Vec3 back = minus(previousCentre, centre);
    for (int i = 0; i < n; ++i) {
        float t = std::clamp(float(i) / float(n), 0.0f, 1.0f);
        Vec3 sample{centre.x + t * back.x, centre.y + t * back.y, centre.z + t * back.z};
        if (reach * reach > squared(minus(sample, point)))
            return true;
    }
    return false;
}

bool HitCircle::overlaps(const HitCircle& other) const
{
    // Only this circle's movement is swept; the other circle is taken at its current centre.
    return sweepReaches(radius + other.radius, other.centre);
}

bool HitCircle::sweptHit(float extra, Vec3 point) const
{
    return sweepReaches(radius + extra, point);
}

bool HitCircle::hitByBeam(float angle, float length, Vec3 origin, float halfWidth, float* outDistance,
                          float* outAngle) const
{
    Vec3 d = minus(centre, origin);
    float along = dot(d, direction(angle));
    if (along < -radius || along > radius + length)
        return false;
    // The origin lies inside the circle: the depth is 0, and sparks fly from the centre toward the
    // origin.
    if (along < radius && squared(d) < radius * radius) {
        if (outDistance)
            *outDistance = 0.0f;
        if (outAngle)
            *outAngle = std::atan2(d.y, d.x) + std::numbers::pi_v<float>;
        return true;
    }
    if (along < 0.0f)
        return false;
    float perp = dot(d, direction(angle + std::numbers::pi_v<float> / 2.0f));
    float g = std::fabs(perp);
    if (!(radius + halfWidth > g))
        return false;
    // A circle of radius 0 is grazed at its centre: the beam stops there.
    float u = radius > 0.0f ? std::clamp(g / radius, 0.0f, 1.0f) : 1.0f;
    // The depth runs from the near edge at a head-on hit to the centre's depth at a graze. Radius
    // 10 at along 50: g 0 gives 40, g 5 gives u 0.5 and 42.5, and g 10 or more gives 50.
    if (outDistance) {
        *outDistance = along - radius + radius * u * u;
        if (*outDistance > length)
            return false;
    }
    if (outAngle) {
        // Sparks go straight back at a head-on hit and bend by up to a quarter turn toward the
        // centre's side as the hit grazes.
        float bend = u * u * std::numbers::pi_v<float> / 2.0f;
        if (perp < 0.0f)
            bend = -bend;
        *outAngle = angle + std::numbers::pi_v<float> + bend;
    }
    return true;
}

bool HitCircle::insideBeamCone(float angle, float coneAngle, Vec3 origin, bool bCrossing) const
{
    Vec3 d = minus(centre, origin);
    Vec3 axis = direction(angle);
    Vec3 side = direction(angle + std::numbers::pi_v<float> / 2.0f);
    float along = dot(d, axis);
    if (along < 0.0f)
        return false;
    float perp = dot(d, side);
    // The cone's half width at distance along is taken as sin(coneAngle / 2) times along, and the
    // circle counts when its nearest edge is within it. A cone of pi/3 at along 100 gives 50, so a
    // circle of radius 10 with its centre 55 off the axis is inside.
    if (std::sin(coneAngle / 2.0f) * along > std::fabs(perp) - radius)
        return true;
    if (bCrossing) {
        Vec3 before = minus(previousCentre, origin);
        // The previous centre was in front of the same origin and on the other side of the axis,
        // so the circle crossed the axis.
        if (dot(before, axis) >= 0.0f && dot(before, side) * perp < 0.0f)
            return true;
    }
    return false;
}

void HitCircle::attach(GameObject* newOwner, float dx, float dy, float, float newRadius)
{
    // The circle changes only when the call's execute runs local_attach; dz is not sent.
    HitCircleAttachCall call;
    call.target = this;
    call.owner = newOwner;
    call.dx = dx;
    call.dy = dy;
    call.radius = newRadius;
    call.callRemote();
}

void HitCircle::local_attach(GameObject* newOwner, float dx, float dy, float newRadius)
{
    owner = newOwner;
    ownerLink.setTarget(newOwner);
    offset = {dx, dy, 0.0f};
    radius = newRadius;
    // The centre held before the attach becomes the previous centre.
    followOwner();
}

void HitCircle::rpcSetEnabled(bool value)
{
    HitCircleSetEnabledCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

void HitCircle::rpcSetPrimary(bool value)
{
    HitCircleSetPrimaryCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

void HitCircle::rpcSetDamageMultiplier(float value)
{
    HitCircleSetDamageMultiplierCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

uint32_t HitCircle::debugColour(int32_t frame) const
{
    constexpr uint32_t kYellow = 0xFFFFFF00;
    constexpr uint32_t kGreen = 0xFF40FF00;
    constexpr uint32_t kRed = 0xFFFF0000;
    constexpr uint32_t kDisabled = 0xFF800000;
    constexpr uint32_t kUntouchable = 0xFF000000;
    if (owner && owner->bUntouchable)
        return kUntouchable;
    if (!bEnabled)
        return kDisabled;
    if (damageMultiplier == 0.0f)
        return frame % 2 != 0 ? kYellow : kRed;
    return bPrimary ? kYellow : kGreen;
}

void HitCircle::debugDraw() const
{
    auto* sprite = static_cast<Skin*>(ResourceManager::active()->find(true, u"debugCircle:0"));
    const float half = sprite->width / 2.0f;
    // Scales the sprite's width to the diameter: a sprite 64 wide and radius 16 give 0.5, so it is
    // drawn 32 wide. A sprite without width gives scale 0.
    const float size = half > 0.0f ? radius / half : 0.0f;
    const Vec3 scale{size, size, 1.0f};
    Renderable mark;
    mark.bSkipVisibility = true;
    mark.color = debugColour(kivCore ? kivCore->frameCounter : 0);
    mark.setPlacement(sprite, &centre, nullptr, &scale, nullptr);
    mark.render();
    if (damageMultiplier != 1.0f && kiv && kiv->pDebugFont)
        kiv->pDebugFont->drawText(centre, 0xFFFFFFFF, TextAlignment::CENTER | TextAlignment::VCENTER,
                                  formatString(u"%.2lf", double(damageMultiplier)));
}
