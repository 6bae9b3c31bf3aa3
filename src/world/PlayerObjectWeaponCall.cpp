/*
 * Sends a ship's weapon type and level as ints and runs local_setWeapon with them.
 */
#include "world/PlayerObjectWeaponCall.h"

#include "core/Packet.h"
#include "world/PlayerObject.h"

KIV_REGISTER_GAME_CLASS(PlayerObjectWeaponCall, RPC, RuntimeClass::nameToClassID(u"PlayerObjectWeaponCall"))

void PlayerObjectWeaponCall::serializeArgs(Packet& packet)
{
    PlayerObjectCall::serializeArgs(packet);
    packet.doInt(type);
    packet.doInt(level);
}

void PlayerObjectWeaponCall::execute()
{
    ship()->local_setWeapon(type, level);
}

bool PlayerObjectWeaponCall::acceptsReceived(NetRole&) const
{
    // With kMaxWeaponType at 6, a type of 7 or a negative level is refused.
    return target && type >= 0 && type <= PlayerObject::kMaxWeaponType && level >= 0 && level <= kMaxLevel;
}
