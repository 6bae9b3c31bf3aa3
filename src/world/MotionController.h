#pragma once
// A motion command queued on an attach node: it computes a position, a
// heading and an attach factor for the node while its progress runs from 0
// (not started) to 1 (finished). The node is its parent in the tree.

#include "core/KivBase.h"
#include "media/Vec3.h"

class AttachNode;

class MotionController : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // Captures the node's attach factor while the command has not started.
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // The node that queues this command, or null.
    AttachNode* node() const;

    // Remote call on every machine (the loop restarts commands with it).
    void setProgress(float newProgress);
    void local_setProgress(float newProgress) { progress = newProgress; }

    Vec3 position;
    float angle = 0.0f;
    float progress = 0.0f;
    float attachFactor = 0.0f;
    float startFactor = 0.0f;
    // Negative: the command keeps the node's factor.
    float endFactor = -1.0f;
};
