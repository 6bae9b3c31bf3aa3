/*
 * Serializes and executes all four HitCircle remote calls in one place. Each serializeArgs puts
 * the target circle first through circleOf, then the call's values. Each execute casts the target
 * back and sets one field, except the attach call, which runs local_attach.
 */
#include "world/HitCircleCalls.h"

#include "core/Packet.h"
#include "world/GameObject.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(HitCircleAttachCall, RPC, RuntimeClass::nameToClassID(u"HitCircleAttachCall"))
KIV_REGISTER_GAME_CLASS(HitCircleSetEnabledCall, RPC, RuntimeClass::nameToClassID(u"HitCircleSetEnabledCall"))
KIV_REGISTER_GAME_CLASS(HitCircleSetPrimaryCall, RPC, RuntimeClass::nameToClassID(u"HitCircleSetPrimaryCall"))
KIV_REGISTER_GAME_CLASS(HitCircleSetDamageMultiplierCall, RPC,
                        RuntimeClass::nameToClassID(u"HitCircleSetDamageMultiplierCall"))

namespace {

// doPointer writes the target when sending and fills the local when reading, so the target is
// stored back either way; callers ignore the return value.
HitCircle* circleOf(RPC& record, Packet& packet)
{
    auto* circle = static_cast<HitCircle*>(record.target);
    packet.doPointer(circle);
    record.target = circle;
    return circle;
}

}  // namespace

void HitCircleAttachCall::serializeArgs(Packet& packet)
{
    circleOf(*this, packet);
    packet.doPointer(owner);
    packet.doFloat16(dx);
    packet.doFloat16(dy);
    packet.doFloat16(radius);
}

void HitCircleAttachCall::execute()
{
    static_cast<HitCircle*>(target)->local_attach(owner, dx, dy, radius);
}

void HitCircleSetEnabledCall::serializeArgs(Packet& packet)
{
    circleOf(*this, packet);
    packet.doBool(value);
}

void HitCircleSetEnabledCall::execute()
{
    static_cast<HitCircle*>(target)->bEnabled = value;
}

void HitCircleSetPrimaryCall::serializeArgs(Packet& packet)
{
    circleOf(*this, packet);
    packet.doBool(value);
}

void HitCircleSetPrimaryCall::execute()
{
    static_cast<HitCircle*>(target)->bPrimary = value;
}

void HitCircleSetDamageMultiplierCall::serializeArgs(Packet& packet)
{
    circleOf(*this, packet);
    // The value travels as a 16-bit float, so it arrives rounded, unlike the exact bits
    // netReplicate sends.
    packet.doFloat16(value);
}

void HitCircleSetDamageMultiplierCall::execute()
{
    static_cast<HitCircle*>(target)->damageMultiplier = value;
}
