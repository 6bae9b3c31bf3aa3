/*
 * Moves a node along a circular arc as a tween. On a tick at progress 0 it measures where the node
 * sits relative to the centre. Every tick it then maps progress onto the angle between start and
 * end and places the point on the circle, facing along the tangent. arcAround sends the settings
 * to every machine, where local_arcAround stores them. netReplicate carries the settings and the
 * measured arc in half precision.
 */
#include "world/ArcMotion.h"

#include "core/Packet.h"
#include "media/Renderable.h"
#include "net/SpawnableClasses.h"
#include "world/ArcMotionArcAroundCall.h"
#include "world/AttachNode.h"
#include "world/DebugLines.h"

#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(ArcMotion, ValueTween, 0xe7105a9c)
KIV_SPAWNABLE(ArcMotion)

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

}  // namespace

void ArcMotion::tick(double time, double dt)
{
    AttachNode* owner = node();
    // The arc is measured only at progress 0 and only with an owner node, so a command reset to
    // progress 0 measures again from wherever the node now is.
    if (progress == 0.0f && owner) {
        const float dx = owner->localPosition.x - centre.x;
        const float dy = owner->localPosition.y - centre.y;
        const float dz = owner->localPosition.z - centre.z;
        // Start angle in the xy plane: a node at (0,5) about (0,0) gives pi/2, and a clockwise
        // turn of pi then ends at -pi/2.
        startAngle = std::atan2(dy, dx);
        endAngle = bClockwise ? startAngle - turn : startAngle + turn;
        // The radius includes the z offset, while the path itself stays in the centre's z plane.
        radius = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The way is as long whichever sign the turn came with.
        startRate(radius * std::fabs(turn));
    }
    // The position is taken from the progress as it stands after timedStep.
    timedStep(time, dt);
    const float a = startAngle + (endAngle - startAngle) * progress;
    position = {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, centre.z};
    // Facing the tangent: a quarter turn behind the radius angle when clockwise, a quarter turn
    // ahead otherwise.
    angle = bClockwise ? a - kHalfPi : a + kHalfPi;
}

void ArcMotion::render()
{
    AttachNode* owner = node();
    Renderable* parentObject = owner ? owner->parentRenderable() : nullptr;
    Vec3 from = centre;
    Vec3 to = position;
    // The centre and position are in the parent's space, so both are mapped through its transform
    // before the line is drawn.
    if (parentObject) {
        from = parentObject->xform.transformCoord(from);
        to = parentObject->xform.transformCoord(to);
    }
    drawDebugLine(from, 0xFF808080, to, 0xFFFFFFFF);
}

void ArcMotion::netReplicate(Packet& packet)
{
    ValueTween::netReplicate(packet);
    packet.doFloat16(centre.x);
    packet.doFloat16(centre.y);
    // z is not sent, so the reader sets it to 0.
    if (!packet.bWriting)
        centre.z = 0.0f;
    packet.doFloat16(turn);
    packet.doBool(bClockwise);
    // The measured arc travels too, so a receiver that is past progress 0 places the node without
    // measuring it again.
    packet.doFloat16(radius);
    packet.doFloat16(startAngle);
    packet.doFloat16(endAngle);
}

void ArcMotion::arcAround(float newSpeed, bool bNewSpeedIsRate, const Vec3& newCentre, float newTurn,
                          bool bNewClockwise)
{
    ArcMotionArcAroundCall call;
    call.target = this;
    call.speed = newSpeed;
    call.bSpeedIsRate = bNewSpeedIsRate;
    call.centre = newCentre;
    call.turn = newTurn;
    call.bClockwise = bNewClockwise;
    // The fields are packed by ArcMotionArcAroundCall::serializeArgs, so speed and the centre
    // arrive in half precision while the turn arrives exact.
    call.callRemote();
}

void ArcMotion::local_arcAround(float newSpeed, bool bNewSpeedIsRate, const Vec3& newCentre, float newTurn,
                                bool bNewClockwise)
{
    // Only the settings change here; the arc is measured the next time a tick finds progress at 0.
    speed = newSpeed;
    bSpeedIsRate = bNewSpeedIsRate;
    centre = newCentre;
    turn = newTurn;
    bClockwise = bNewClockwise;
}
