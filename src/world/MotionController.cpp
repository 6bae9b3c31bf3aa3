/*
 * Base of the motion commands queued on an attach node. Until progress leaves zero, tick copies
 * the node's attach factor into startFactor, and into endFactor when that is negative.
 * netReplicate sends position x and y, angle, the three factors and progress as half-precision
 * values. setProgress goes to every machine through a remote call.
 */
#include "world/MotionController.h"

#include "core/Packet.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/MotionSetProgressCall.h"

KIV_REGISTER_GAME_CLASS(MotionController, KivBase, 0x8d24c0b1)
KIV_SPAWNABLE(MotionController)

AttachNode* MotionController::node() const
{
    // Null when the parent is not an AttachNode.
    return dynamic_cast<AttachNode*>(getParent());
}

void MotionController::tick(double, double)
{
    if (progress != 0.0f)
        return;
    AttachNode* owner = node();
    if (!owner)
        return;
    startFactor = owner->attachFactor;
    // Once replaced, endFactor is no longer negative, so it holds. For example, a node at 0.7
    // gives an end of 0.7.
    if (endFactor < 0.0f)
        endFactor = owner->attachFactor;
}

void MotionController::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doFloat16(position.x);
    packet.doFloat16(position.y);
    // z is not sent, so the reader zeroes it.
    if (!packet.bWriting)
        position.z = 0.0f;
    packet.doFloat16(angle);
    packet.doFloat16(startFactor);
    packet.doFloat16(endFactor);
    packet.doFloat16(attachFactor);
    packet.doFloat16(progress);
}

void MotionController::setProgress(float newProgress)
{
    MotionSetProgressCall call;
    call.target = this;
    call.progress = newProgress;
    call.callRemote();
}
