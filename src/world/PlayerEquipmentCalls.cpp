/*
 * Registers and implements the remote calls of player effects, ship specials and the frying pan.
 * Each serializeArgs first passes its target through typedTarget, then its arguments, and execute
 * applies them to that target. Floats travel as 16-bit values, so launch points, the orbit's
 * radius, speed and offset, and the angle arrive rounded.
 */
#include "world/PlayerEquipmentCalls.h"

#include "core/Packet.h"
#include "world/FryingPan.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerSpecial.h"

// Registers a call class under the ID made from its own name; u## #Class turns the class name into
// a UTF-16 literal.
#define EQUIPMENT_CALL(Class) KIV_REGISTER_GAME_CLASS(Class, RPC, RuntimeClass::nameToClassID(u## #Class))
EQUIPMENT_CALL(PlayerEffectSetOwnerCall)
EQUIPMENT_CALL(PlayerSpecialSetOwnerCall)
EQUIPMENT_CALL(PlayerSpecialLaunchCall)
EQUIPMENT_CALL(FryingPanConstructCall)
EQUIPMENT_CALL(FryingPanSetAngleCall)
EQUIPMENT_CALL(FryingPanCollisionCall)
#undef EQUIPMENT_CALL

namespace {

// The target read as a T; an object of another class is refused.
template <class T>
T* typedTarget(RPC& record, Packet& packet)
{
    // The target goes through the packet as a T pointer and is stored back, so after reading,
    // record.target is the object the packet names.
    auto* typed = static_cast<T*>(record.target);
    packet.doPointer(typed);
    record.target = typed;
    return typed;
}

}  // namespace

void PlayerEffectSetOwnerCall::serializeArgs(Packet& packet)
{
    typedTarget<PlayerEffect>(*this, packet);
    packet.doPointer(owner);
}

void PlayerEffectSetOwnerCall::execute()
{
    static_cast<PlayerEffect*>(target)->local_setOwner(owner);
}

void PlayerSpecialSetOwnerCall::serializeArgs(Packet& packet)
{
    typedTarget<PlayerSpecial>(*this, packet);
    packet.doPointer(owner);
}

void PlayerSpecialSetOwnerCall::execute()
{
    static_cast<PlayerSpecial*>(target)->local_setOwner(owner);
}

void PlayerSpecialLaunchCall::serializeArgs(Packet& packet)
{
    typedTarget<PlayerSpecial>(*this, packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void PlayerSpecialLaunchCall::execute()
{
    static_cast<PlayerSpecial*>(target)->launch(x, y, 0.0f);
}

void FryingPanConstructCall::serializeArgs(Packet& packet)
{
    typedTarget<FryingPan>(*this, packet);
    packet.doPointer(owner);
    packet.doFloat16(radius);
    packet.doFloat16(speed);
    packet.doFloat16(offset);
}

void FryingPanConstructCall::execute()
{
    static_cast<FryingPan*>(target)->local_construct(owner, radius, speed, offset);
}

void FryingPanSetAngleCall::serializeArgs(Packet& packet)
{
    typedTarget<FryingPan>(*this, packet);
    packet.doFloat16(angle);
}

void FryingPanSetAngleCall::execute()
{
    // The received angle replaces the pan's own.
    static_cast<FryingPan*>(target)->orbitAngle = angle;
}

void FryingPanCollisionCall::serializeArgs(Packet& packet)
{
    typedTarget<FryingPan>(*this, packet);
    packet.doPointer(own);
    packet.doPointer(other);
}

void FryingPanCollisionCall::execute()
{
    // Names GameObject's onCollision directly, so any FryingPan override is bypassed, with the two
    // circles the server sent.
    static_cast<FryingPan*>(target)->GameObject::onCollision(own, other);
}

bool FryingPanCollisionCall::acceptsReceived(NetRole&) const
{
    // Refused when the target or either circle did not resolve to an object.
    return target && own && other;
}
