#pragma once
// Flies the node along a Bezier path at a rate or a speed.

#include "world/BezierPath.h"
#include "world/ValueTween.h"

class BezierMotion : public ValueTween {
public:
    KIV_DECLARE_CLASS()

    // A path without segments has nowhere to go: the command finishes at
    // once where the node stands.
    void tick(double time, double dt) override;
    // The path as 32 points placed as the node would place them.
    void render() override;
    void netReplicate(Packet& packet) override;

    // Remote call on every machine: one more point of the path.
    void addPoint(const Vec3& point, const Vec3& handle);
    void local_addPoint(const Vec3& point, const Vec3& handle) { path.addPoint(point, handle); }

    BezierPath path;
};
