/*
 * Carries Weapon::rpcFire. serializeArgs moves the target weapon and x, y as 16-bit floats, and
 * execute runs the weapon's fire with z set to 0.
 */
#include "weapons/WeaponFireCall.h"

#include "core/Packet.h"
#include "weapons/Weapon.h"

KIV_REGISTER_GAME_CLASS(WeaponFireCall, RPC, RuntimeClass::nameToClassID(u"WeaponFireCall"))

void WeaponFireCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Weapon>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void WeaponFireCall::execute()
{
    static_cast<Weapon*>(target)->fire(x, y, 0.0f);
}
