/*
 * Keeps a node's placement the same on all machines. tick runs the first child command, copies its
 * position and, depending on angleMode, its heading into the local placement. It then combines
 * that placement with the parent's transform and angle, weighted by attachFactor. On the server,
 * finishRunningMotionOnServer moves a finished command to the finished list; when the queue
 * empties and looping is on, it moves them all back at progress 0. Every state change goes through
 * a remote call whose local_ body does the work, and the cast parent parts are cached in
 * castParent.
 */
#include "world/AttachNode.h"

#include "core/ErrorManager.h"
#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "media/Renderable.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNodeClearMotionsCall.h"
#include "world/AttachNodeConstructCall.h"
#include "world/AttachNodeOwner.h"
#include "world/AttachNodeSetAngleModeCall.h"
#include "world/AttachNodeSetLoopCall.h"
#include "world/AttachNodeSetPlacementCall.h"
#include "world/AttachNodeSetRemoveOwnerWhenDoneCall.h"
#include "world/MotionController.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_GAME_CLASS(AttachNode, KivBase, 0x5c1e7a03)
KIV_SPAWNABLE(AttachNode)

AttachNode::AttachNode() = default;

AttachNode::~AttachNode()
{
    // The finished list is a separate registered object, so the node destroys it here; the link is
    // cleared first so that it does not name the object being destroyed.
    if (KivBase* finished = finishedList()) {
        finishedMotions.setTarget(nullptr);
        finished->destroy();
    }
    parent.setTarget(nullptr);
}

const AttachNode::ParentParts& AttachNode::parentParts() const
{
    // A null parent also hits the cache once it is cached as null, and then both parts stay null.
    if (castParent.of != parent.pTarget)
        castParent = {parent.pTarget, dynamic_cast<Renderable*>(parent.pTarget),
                      dynamic_cast<AttachNodeOwner*>(parent.pTarget)};
    return castParent;
}

Renderable* AttachNode::parentRenderable() const
{
    return parentParts().drawable;
}

MotionController* AttachNode::runningMotion() const
{
    // If the first child is not a command, this gives null and the node only follows its parent.
    return dynamic_cast<MotionController*>(getFirstChild());
}

void AttachNode::setParent(KivBase* newParent)
{
    parent.setTarget(newParent);
    castParent = {};
}

float AttachNode::parentAngle() const
{
    AttachNodeOwner* owner = parentParts().nodeOwner;
    // Only a parent that owns an attach node adds an angle; any other parent counts as 0.
    AttachNode* parentNode = owner ? owner->getAttachNode() : nullptr;
    return parentNode ? parentNode->angle : 0.0f;
}

void AttachNode::tick(double time, double dt)
{
    // Finishing runs first, so a command that reached 1 on the last tick is replaced before this
    // tick moves anything.
    finishRunningMotionOnServer();
    MotionController* motion = runningMotion();
    // With no command, the placement still follows the parent, without a snap.
    if (!motion) {
        updatePlacement(false);
        return;
    }
    // A command that has not begun (progress 0) makes this update a snap.
    const bool bSnap = motion->progress == 0.0f;
    motion->tick(time, dt);
    localPosition = motion->position;
    switch (angleMode) {
    case ANGLE_NONE:
        localAngle = 0.0f;
        break;
    case ANGLE_TILT:
        localAngle = -0.5f * std::cos(motion->angle);
        break;
    case ANGLE_TILT_SMALL:
        localAngle = -0.25f * std::cos(motion->angle);
        break;
    case ANGLE_HEADING:
    case ANGLE_HEADING_ALT:
        localAngle = motion->angle;
        break;
    // Unknown modes leave localAngle as it was.
    default:
        break;
    }
    // The command also drives how strongly the node follows its parent.
    attachFactor = motion->attachFactor;
    updatePlacement(bSnap);
}

// Only the server decides that a command is over; every machine then moves it
// by the calls it sends, and ends it with the server's placement.
void AttachNode::finishRunningMotionOnServer()
{
    ExecutesOnClientScope scope;
    if (scope.bClient)
        return;
    MotionController* motion = runningMotion();
    // Written as !(progress >= 1) so that a NaN progress counts as unfinished.
    if (!motion || !(motion->progress >= 1.0f))
        return;
    KivBase* finished = finishedList();
    // The command moves between lists by remote calls, so every machine's queue changes the same
    // way; with no finished list, the command is destroyed instead.
    rpcRemoveChild(motion);
    if (finished)
        finished->rpcAddChild(motion);
    else
        motion->destroy();
    // localPosition and localAngle still hold the last tick's values, which become the new base
    // placement.
    setPlacement(localPosition, localAngle, attachFactor);
    // Stops here while another command is queued, or when nothing was kept.
    if (getFirstChild() || !finished)
        return;
    // Without looping, the finished commands are thrown away once the queue runs dry.
    if (!bLoop) {
        finished->rpcDestroyChildren();
        return;
    }
    // Looping moves each finished command back in order; commands are reset to progress 0 so they
    // start over, and other children are moved back as they are.
    while (KivBase* again = finished->getFirstChild()) {
        finished->rpcRemoveChild(again);
        if (auto* command = dynamic_cast<MotionController*>(again))
            command->setProgress(0.0f);
        rpcAddChild(again);
    }
}

void AttachNode::updatePlacement(bool bSnap)
{
    Renderable* parentObject = parentRenderable();
    // Unattached: with factor 0 or no drawable parent, the world placement equals the local one.
    if (!parentObject || attachFactor == 0.0f) {
        position = localPosition;
        angle = localAngle;
        return;
    }
    const Vec3 world = parentObject->xform.transformCoord(localPosition);
    // A factor of exactly 1 takes the parent's transform and adds the parent node's angle, with no
    // blending.
    if (attachFactor == 1.0f) {
        position = world;
        angle = parentAngle() + localAngle;
        return;
    }
    // In between, the position is a straight blend: factor 0.25 with local x 0 and world x 8 gives
    // x 2. A factor outside [0, 1] is clamped for the position.
    const float f = std::clamp(attachFactor, 0.0f, 1.0f);
    position = {localPosition.x + (world.x - localPosition.x) * f, localPosition.y + (world.y - localPosition.y) * f,
                localPosition.z + (world.z - localPosition.z) * f};
    blendedAngle.setEnds(bSnap, localAngle, parentAngle() + localAngle);
    // The angle is blended through blendedAngle between the local angle and the parent-relative
    // one.
    angle = blendedAngle.get(attachFactor);
}

void AttachNode::render()
{
    if (MotionController* motion = runningMotion())
        motion->render();
}

void AttachNode::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    Renderable* parentObject = parentRenderable();
    // The parent travels as its drawable part, so a parent that is not a Renderable goes out as
    // null.
    packet.doPointer(parentObject);
    if (!packet.bWriting) {
        parent.setTarget(parentObject);
        // Emptying the cache makes the next read cast the new parent.
        castParent = {};
    }
    blendedAngle.netReplicate(packet);
    KivBase* finished = finishedList();
    packet.doPointer2(finished);
    // The finished list is a plain container and nothing else.
    if (!packet.bWriting) {
        // A subclass marks the packet in error and leaves the link unchanged; a null list is
        // accepted.
        if (finished && finished->getRuntimeClass() != &KivBase::classRecord)
            packet.setError();
        else
            finishedMotions.setTarget(finished);
    }
    packet.doFloat16(position.x);
    packet.doFloat16(position.y);
    packet.doFloat16(angle);
    packet.doFloat16(localPosition.x);
    packet.doFloat16(localPosition.y);
    // z is not sent, so the reader sets both z values to 0.
    if (!packet.bWriting)
        position.z = localPosition.z = 0.0f;
    packet.doFloat16(localAngle);
    packet.doFloat16(attachFactor);
    packet.doBool(bLoop);
    packet.doBool(bRemoveOwnerWhenDone);
    packet.doInt(angleMode);
}

void AttachNode::construct()
{
    AttachNodeConstructCall call;
    call.target = this;
    call.callRemote();
}

void AttachNode::local_construct()
{
    // A second construct keeps the existing list and does nothing.
    if (finishedList())
        return;
    auto* finished = new KivBase;
    finishedMotions.setTarget(finished);
    NetRole* role = NetRole::current();
    KIV_ASSERT(role!=nullptr);
    // The list is registered with the current role, which the assertion requires to exist.
    role->registerObject(finished);
}

void AttachNode::setPlacement(const Vec3& newLocalPosition, float newLocalAngle, float newAttachFactor)
{
    AttachNodeSetPlacementCall call;
    call.target = this;
    call.localPosition = newLocalPosition;
    call.localAngle = newLocalAngle;
    call.attachFactor = newAttachFactor;
    call.callRemote();
}

void AttachNode::local_setPlacement(const Vec3& newLocalPosition, float newLocalAngle, float newAttachFactor)
{
    localPosition = newLocalPosition;
    localAngle = newLocalAngle;
    attachFactor = newAttachFactor;
    // The world placement is recomputed at once, as a snap.
    updatePlacement(true);
}

void AttachNode::setLoop(bool bNewLoop)
{
    AttachNodeSetLoopCall call;
    call.target = this;
    call.bLoop = bNewLoop;
    call.callRemote();
}

void AttachNode::setAngleMode(int32_t newAngleMode)
{
    AttachNodeSetAngleModeCall call;
    call.target = this;
    call.angleMode = newAngleMode;
    call.callRemote();
}

void AttachNode::setRemoveOwnerWhenDone(bool bRemove)
{
    AttachNodeSetRemoveOwnerWhenDoneCall call;
    call.target = this;
    call.bRemove = bRemove;
    call.callRemote();
}

void AttachNode::clearMotions()
{
    AttachNodeClearMotionsCall call;
    call.target = this;
    call.callRemote();
}

// Runs on every machine already, so the nested calls are not sent again.
void AttachNode::local_clearMotions()
{
    // The running queue is emptied first, then the finished list, so a looping node has nothing
    // left to restart.
    rpcDestroyChildren();
    if (KivBase* finished = finishedList())
        finished->rpcDestroyChildren();
}
