#pragma once
// A collision circle that belongs to one game object and follows it at an
// offset. Every collision and pick-up test of the game is a test on these:
// the overlap of two circles, a swept point, a straight beam and a widening
// beam cone. A circle also carries a damage multiplier (weak and armoured
// spots) and a primary flag (the circle that picks up pick-ups).

#include "core/KivBase.h"
#include "core/ObjectLink.h"
#include "media/Vec3.h"

class GameObject;

class HitCircle : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // The object as a circle, or null when it is none. Every object's
    // transform walks its components with this, so it asks the class record
    // rather than the slower run-time type walk of a dynamic cast.
    static HitCircle* from(BasicLink* object)
    {
        return object && object->isKindOf(&classRecord) ? static_cast<HitCircle*>(object) : nullptr;
    }

    // Owner, flags, offset, radius, multiplier, centre; reading puts the
    // previous centre on the centre, so a fresh copy never sweeps.
    void netReplicate(Packet& packet) override;
    // previousCentre = centre; the centre moves to the offset placed by the
    // owner's world transform.
    virtual void followOwner();

    // The owner's end clears owner (a peer may attach a circle elsewhere).
    bool onEvent(PointerEvent* event) override;

    // This circle, moving since its last follow, against other at rest.
    bool overlaps(const HitCircle& other) const;
    // This circle grown by extra, moving, against the point.
    bool sweptHit(float extra, Vec3 point) const;
    // A straight beam of length from origin at angle with a half width; the
    // depth it reaches and the angle sparks fly back at, when asked for.
    bool hitByBeam(float angle, float length, Vec3 origin, float halfWidth, float* outDistance = nullptr,
                   float* outAngle = nullptr) const;
    // Inside a cone opening from origin along angle; with bCrossing also a
    // circle that crossed the cone's axis since the last frame.
    bool insideBeamCone(float angle, float coneAngle, Vec3 origin, bool bCrossing) const;

    // The circle drawn over the game for the statistics overlay: the debug
    // circle sprite sized to it in the colour of what it is, and its damage
    // multiplier written on it when that is not 1.
    void debugDraw() const;
    // Yellow for the primary circle, else green; an invulnerable spot blinks
    // yellow and red by frame; dark red when disabled; black while its owner
    // is untouchable, whatever else holds.
    uint32_t debugColour(int32_t frame) const;

    // Remote calls, every machine.
    void attach(GameObject* newOwner, float dx, float dy, float dz, float newRadius);
    void local_attach(GameObject* newOwner, float dx, float dy, float newRadius);
    void rpcSetEnabled(bool value);
    void rpcSetPrimary(bool value);
    void rpcSetDamageMultiplier(float value);

    Vec3 centre;
    float radius = 0.0f;
    bool bEnabled = true;
    bool bPrimary = false;
    float damageMultiplier = 1.0f;
    Vec3 previousCentre;
    GameObject* owner = nullptr;
    Vec3 offset;
    ObjectLink ownerLink{this};

private:
    // The swept scheme: whether a circle of this radius grown by extra, at
    // the centre or sampled back along its movement, reaches the point.
    bool sweepReaches(float reach, Vec3 point) const;
};
