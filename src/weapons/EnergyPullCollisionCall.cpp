/*
 * Carries a pull's collision as the target followed by the own and other hit circles as pointers.
 * A received call missing any of the three is dropped; otherwise execute hands the pair to
 * EnergyPull::onCollision.
 */
#include "weapons/EnergyPullCollisionCall.h"

#include "core/Packet.h"
#include "weapons/EnergyPull.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(EnergyPullCollisionCall, RPC, RuntimeClass::nameToClassID(u"EnergyPullCollisionCall"))

void EnergyPullCollisionCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<EnergyPull>(packet);
    packet.doPointer(own);
    packet.doPointer(other);
}

void EnergyPullCollisionCall::execute()
{
    static_cast<EnergyPull*>(target)->onCollision(own, other);
}

bool EnergyPullCollisionCall::acceptsReceived(NetRole&) const
{
    return target && own && other;
}
