/*
 * Packs the arguments of ArcMotion::arcAround: speed and centre x and y in half precision, then
 * the turn as its raw 32 bits. On arrival it runs local_arcAround on the target.
 */
#include "world/ArcMotionArcAroundCall.h"

#include "core/Packet.h"
#include "world/ArcMotion.h"

#include <cmath>
#include <cstring>

KIV_REGISTER_GAME_CLASS(ArcMotionArcAroundCall, RPC, 0xda6bc6b2)

void ArcMotionArcAroundCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<ArcMotion>(packet);
    packet.doFloat16(speed);
    packet.doBool(bSpeedIsRate);
    packet.doFloat16(centre.x);
    packet.doFloat16(centre.y);
    if (!packet.bWriting)
        centre.z = 0.0f;
    // The turn travels as the raw 32-bit float; one that is not a number is refused.
    uint32_t bits = 0;
    // The memcpy round trip lets one doRaw both write and read the bits; when reading, the second
    // copy rebuilds the float.
    std::memcpy(&bits, &turn, sizeof bits);
    packet.doRaw(bits);
    std::memcpy(&turn, &bits, sizeof turn);
    // Infinities fail isfinite as well as NaN, so either one marks the packet in error.
    if (!packet.bWriting && !std::isfinite(turn))
        packet.setError();
    packet.doBool(bClockwise);
}

void ArcMotionArcAroundCall::execute()
{
    static_cast<ArcMotion*>(target)->local_arcAround(speed, bSpeedIsRate, centre, turn, bClockwise);
}
