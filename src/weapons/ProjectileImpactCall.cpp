/*
 * Carries a projectile's impact on a hit circle at a point: the target, the circle pointer, then x
 * and y as 16-bit floats, in the same order when writing and reading.
 */
#include "weapons/ProjectileImpactCall.h"

#include "core/Packet.h"
#include "weapons/Projectile.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(ProjectileImpactCall, RPC, RuntimeClass::nameToClassID(u"ProjectileImpactCall"))

void ProjectileImpactCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Projectile>(packet);
    packet.doPointer(circle);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void ProjectileImpactCall::execute()
{
    // The fourth argument, z, is fixed at 0, so only x and y need to travel.
    static_cast<Projectile*>(target)->onImpact(circle, x, y, 0.0f);
}

bool ProjectileImpactCall::acceptsReceived(NetRole&) const
{
    return target && circle;
}
