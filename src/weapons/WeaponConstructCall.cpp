/*
 * Carries Weapon::rpcConstruct: serializeArgs moves the target weapon, then the owning player
 * pointer, and execute runs local_construct with that owner.
 */
#include "weapons/WeaponConstructCall.h"

#include "core/Packet.h"
#include "weapons/Weapon.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(WeaponConstructCall, RPC, RuntimeClass::nameToClassID(u"WeaponConstructCall"))

void WeaponConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Weapon>(packet);
    packet.doPointer(owner);
}

void WeaponConstructCall::execute()
{
    static_cast<Weapon*>(target)->local_construct(owner);
}
