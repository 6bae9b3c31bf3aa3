#pragma once
// BezierMotion::addPoint: one more point of the path, with its handle. Runs on every machine; a client never sends it.

#include "media/Vec3.h"
#include "net/RPC.h"

class BezierMotionAddPointCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    BezierMotionAddPointCall() : RPC(true, true, false) {}

    // The target must be a BezierMotion.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    Vec3 point;
    Vec3 handle;
};
