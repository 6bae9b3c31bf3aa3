/*
 * Sends a target circle's new damage multiplier and sets it on arrival; the value travels as a
 * 16-bit float, so it arrives rounded.
 */
#include "world/HitCircleSetDamageMultiplierCall.h"

#include "core/Packet.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(HitCircleSetDamageMultiplierCall, RPC,
                        RuntimeClass::nameToClassID(u"HitCircleSetDamageMultiplierCall"))

void HitCircleSetDamageMultiplierCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<HitCircle>(packet);
    packet.doFloat16(value);
}

void HitCircleSetDamageMultiplierCall::execute()
{
    static_cast<HitCircle*>(target)->damageMultiplier = value;
}
