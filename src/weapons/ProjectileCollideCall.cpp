/*
 * Carries a projectile's collision with a hit circle between machines: serializeArgs writes or
 * reads the target and the circle pointer, and execute hands that circle to the projectile's
 * local_collide.
 */
#include "weapons/ProjectileCollideCall.h"

#include "core/Packet.h"
#include "weapons/Projectile.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(ProjectileCollideCall, RPC, RuntimeClass::nameToClassID(u"ProjectileCollideCall"))

void ProjectileCollideCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Projectile>(packet);
    packet.doPointer(circle);
}

void ProjectileCollideCall::execute()
{
    static_cast<Projectile*>(target)->local_collide(circle);
}

bool ProjectileCollideCall::acceptsReceived(NetRole&) const
{
    // A received record whose target or circle is null is refused, so execute never gets a null.
    return target && circle;
}
