#pragma once
// The placement of an enemy or a part of one: a local position and angle,
// optionally relative to a parent object (blended by attachFactor), and a
// queue of motion commands (the node's children) that animate that placement.
// Only the first command runs; the server decides when it has finished, moves
// it to finishedMotions and the next one starts. Every change reaches every
// machine through remote calls, so all run the same motions with the same
// numbers. The owner ticks the node and reads position and angle.

#include "core/KivBase.h"
#include "core/ObjectLink.h"
#include "media/Vec3.h"
#include "world/InterpolatedAngle.h"

#include <cstdint>

class AttachNodeOwner;
class MotionController;
class Renderable;

class AttachNode : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // How a running command's heading turns the node (localAngle).
    enum AngleMode : int32_t {
        ANGLE_NONE = 0,        // 0
        ANGLE_TILT = 1,        // -0.5 cos(heading): leans against horizontal travel
        ANGLE_TILT_SMALL = 2,  // -0.25 cos(heading)
        ANGLE_HEADING = 3,     // faces the heading
        ANGLE_HEADING_ALT = 4,
    };

    AttachNode();
    ~AttachNode() override;

    // Server: finishes the running command when it is done; everywhere: runs
    // the first command and places the node. The node's state machine and its
    // other children are not ticked.
    void tick(double time, double dt) override;
    // The running command's debug drawing.
    void render() override;
    void netReplicate(Packet& packet) override;

    // position and angle from the local placement, the parent and the factor.
    void updatePlacement(bool bSnap);
    // Plain link: the group that the owner belongs to sets it in lockstep.
    void setParent(KivBase* newParent);
    // The parent's drawable part, or null when there is none (any more).
    Renderable* parentRenderable() const;
    // The first queued command, or null.
    MotionController* runningMotion() const;

    // Remote calls, run on every machine, never sent by a client.
    void construct();
    void setPlacement(const Vec3& newLocalPosition, float newLocalAngle, float newAttachFactor);
    void setLoop(bool bNewLoop);
    void setAngleMode(int32_t newAngleMode);
    void setRemoveOwnerWhenDone(bool bRemove);
    void clearMotions();
    // Their bodies.
    void local_construct();
    void local_setPlacement(const Vec3& newLocalPosition, float newLocalAngle, float newAttachFactor);
    void local_setLoop(bool bNewLoop) { bLoop = bNewLoop; }
    void local_setAngleMode(int32_t newAngleMode) { angleMode = newAngleMode; }
    void local_setRemoveOwnerWhenDone(bool bRemove) { bRemoveOwnerWhenDone = bRemove; }
    void local_clearMotions();

    ObjectLink parent{this};
    Vec3 position;
    float angle = 0.0f;
    Vec3 localPosition;
    float localAngle = 0.0f;
    float attachFactor = 0.0f;
    bool bRemoveOwnerWhenDone = false;
    int32_t angleMode = ANGLE_HEADING;
    bool bLoop = false;
    InterpolatedAngle blendedAngle;
    // Holds finished commands as its children; registered. A link, since the
    // role may delete it first when a game ends.
    ObjectLink finishedMotions{this};
    KivBase* finishedList() const { return finishedMotions.pTarget; }

private:
    // What the node reads of its parent every tick, cast once per parent: a
    // cross cast walks the class tree and costs more than the placement.
    struct ParentParts {
        const KivBase* of = nullptr;
        Renderable* drawable = nullptr;
        AttachNodeOwner* nodeOwner = nullptr;
    };

    void finishRunningMotionOnServer();
    float parentAngle() const;
    // The parts of the current parent; cast again whenever the link names
    // another object (or none, once the parent has gone).
    const ParentParts& parentParts() const;

    // Emptied whenever the link is set, so that a new parent at a freed
    // parent's address is cast afresh.
    mutable ParentParts castParent;
};
