/*
 * Spins a motion node: each tick adds spinRate × dt to the wrapped angle. spinRate is replicated
 * as a 16-bit float and set on every machine through a remote call.
 */
#include "world/SpinMotion.h"

#include "core/Packet.h"
#include "net/SpawnableClasses.h"
#include "world/AngleWrap.h"
#include "world/AttachNode.h"
#include "world/SpinMotionSetSpinCall.h"

KIV_REGISTER_GAME_CLASS(SpinMotion, MotionController, 0x2fd8b347)
KIV_SPAWNABLE(SpinMotion)

// Its attach factor output is never computed: it keeps its first value, 0.
void SpinMotion::tick(double time, double dt)
{
    // Until progress leaves 0, the position follows the owner node's local position.
    if (progress == 0.0f)
        if (AttachNode* owner = node())
            position = owner->localPosition;
    MotionController::tick(time, dt);
    angle = wrapAngle(float(double(angle) + double(spinRate) * dt));
}

void SpinMotion::netReplicate(Packet& packet)
{
    MotionController::netReplicate(packet);
    packet.doFloat16(spinRate);
}

// Changes nothing here; the fields change when the call executes local_setSpin.
void SpinMotion::setSpin(float newAngle, float newSpinRate)
{
    SpinMotionSetSpinCall call;
    call.target = this;
    call.angle = newAngle;
    call.spinRate = newSpinRate;
    call.callRemote();
}

void SpinMotion::local_setSpin(float newAngle, float newSpinRate)
{
    angle = newAngle;
    spinRate = newSpinRate;
}
