/*
 * Carries a path point and its handle to a BezierMotion, which adds them through local_addPoint on
 * arrival.
 */
#include "world/BezierMotionAddPointCall.h"

#include "core/Packet.h"
#include "world/BezierMotion.h"

KIV_REGISTER_GAME_CLASS(BezierMotionAddPointCall, RPC, 0x8cc32c93)

void BezierMotionAddPointCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<BezierMotion>(packet);
    // Each coordinate travels as a 16-bit float, so receivers build the path from rounded values.
    packet.doFloat16(point.x);
    packet.doFloat16(point.y);
    packet.doFloat16(point.z);
    packet.doFloat16(handle.x);
    packet.doFloat16(handle.y);
    packet.doFloat16(handle.z);
}

void BezierMotionAddPointCall::execute()
{
    static_cast<BezierMotion*>(target)->local_addPoint(point, handle);
}
