/*
 * A ValueTween that moves its attach node in a straight line. On the tick where progress is still
 * zero it records the node's local position and angle as the start and hands startRate the world
 * distance to the goal. Every tick then places position between start and target by the clamped
 * progress. moveTo changes speed and target on every machine through a remote call that ends in
 * local_moveTo, and only x and y of the points travel.
 */
#include "world/LinearMotion.h"

#include "core/Packet.h"
#include "media/Renderable.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/DebugLines.h"
#include "world/LinearMotionMoveToCall.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_GAME_CLASS(LinearMotion, ValueTween, 0x4be07d2e)
KIV_SPAWNABLE(LinearMotion)

void LinearMotion::tick(double time, double dt)
{
    AttachNode* owner = node();
    // This runs only while progress is zero, so the start point, angle and rate are fixed once,
    // from where the node stands when the move begins.
    if (progress == 0.0f && owner) {
        startPoint = owner->localPosition;
        angle = owner->localAngle;
        // The distance is measured in the world from where the node stands.
        Vec3 goal = target;
        Renderable* parentObject = owner->parentRenderable();
        // The target is in the parent's space. It is carried into the world only when the end
        // factor or the node's attach factor is positive.
        if (parentObject && (endFactor > 0.0f || owner->attachFactor > 0.0f))
            goal = parentObject->xform.transformCoord(target);
        const float dx = goal.x - owner->position.x;
        const float dy = goal.y - owner->position.y;
        const float dz = goal.z - owner->position.z;
        // For example, a goal 30 across and 40 up from the node gives startRate a distance of 50.
        startRate(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    timedStep(time, dt);
    // The clamp keeps a progress past 1 from carrying the node beyond the target. For example,
    // start (0,0), target (100,0) and progress 0.25 give x = 25.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    position = {startPoint.x + (target.x - startPoint.x) * t, startPoint.y + (target.y - startPoint.y) * t,
                startPoint.z + (target.z - startPoint.z) * t};
}

void LinearMotion::render()
{
    AttachNode* owner = node();
    Renderable* parentObject = owner ? owner->parentRenderable() : nullptr;
    Vec3 from = startPoint;
    Vec3 to = target;
    // The debug line runs from grey at the start to white at the target, in world coordinates
    // whenever there is a parent.
    if (parentObject) {
        from = parentObject->xform.transformCoord(from);
        to = parentObject->xform.transformCoord(to);
    }
    drawDebugLine(from, 0xFF808080, to, 0xFFFFFFFF);
}

void LinearMotion::netReplicate(Packet& packet)
{
    ValueTween::netReplicate(packet);
    packet.doFloat16(startPoint.x);
    packet.doFloat16(startPoint.y);
    packet.doFloat16(target.x);
    packet.doFloat16(target.y);
    // z is not in the packet, so a reading machine sets both z values to zero.
    if (!packet.bWriting)
        startPoint.z = target.z = 0.0f;
}

void LinearMotion::moveTo(float newSpeed, bool bNewSpeedIsRate, const Vec3& newTarget)
{
    LinearMotionMoveToCall call;
    call.target = this;
    call.speed = newSpeed;
    call.bSpeedIsRate = bNewSpeedIsRate;
    call.destination = newTarget;
    call.callRemote();
}

void LinearMotion::local_moveTo(float newSpeed, bool bNewSpeedIsRate, const Vec3& newTarget)
{
    speed = newSpeed;
    bSpeedIsRate = bNewSpeedIsRate;
    target = newTarget;
}
