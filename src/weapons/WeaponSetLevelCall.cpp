/*
 * Carries a weapon's new level to the other machines and applies it there through the weapon's
 * virtual setLevel.
 */
#include "weapons/WeaponSetLevelCall.h"

#include "core/Packet.h"
#include "weapons/Weapon.h"

KIV_REGISTER_GAME_CLASS(WeaponSetLevelCall, RPC, RuntimeClass::nameToClassID(u"WeaponSetLevelCall"))

void WeaponSetLevelCall::serializeArgs(Packet& packet)
{
    // The target is written first, then the level, and they are read back in the same order.
    serializeTargetAs<Weapon>(packet);
    packet.doInt(level);
}

void WeaponSetLevelCall::execute()
{
    static_cast<Weapon*>(target)->setLevel(level);
}

// A received call is refused unless its target resolved and the level is 0 or more.
bool WeaponSetLevelCall::acceptsReceived(NetRole&) const
{
    return target && level >= 0;
}
