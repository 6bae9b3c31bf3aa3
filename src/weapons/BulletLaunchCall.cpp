/*
 * Writes, reads and applies a player bullet's launch. send fills owner, position and angle, then
 * calls callRemote. serializeArgs moves the target, the owner and three 16-bit floats. execute
 * places the bullet, aims it along the angle and counts the shot.
 */
#include "weapons/BulletLaunchCall.h"

#include "core/Packet.h"
#include "weapons/Projectile.h"
#include "world/PlayerInfo.h"

#include <cmath>

void BulletLaunchCall::serializeArgs(Packet& packet)
{
    serializeTarget(packet);
    packet.doPointer(owner);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(angle);
}

// Placed, turned along its heading, counted as a shot of the wave.
void BulletLaunchCall::execute()
{
    auto* bullet = static_cast<Projectile*>(target);
    bullet->setOwner(owner);
    bullet->placeAt(x, y);
    bullet->heading = angle;
    // The heading vector is the unit vector of the angle; for example, angle 0 gives (1, 0, 0) and
    // angle π/2 gives (0, 1, 0).
    bullet->headingVector = {std::cos(angle), std::sin(angle), 0.0f};
    bullet->rotation.z = angle;
    bullet->updateXform();
    Projectile::countShotFired();
}

// A received call whose target could not be resolved is refused.
bool BulletLaunchCall::acceptsReceived(NetRole&) const
{
    return target != nullptr;
}

void BulletLaunchCall::send(Projectile* bullet, PlayerInfo* newOwner, float newX, float newY, float newAngle)
{
    target = bullet;
    owner = newOwner;
    x = newX;
    y = newY;
    angle = newAngle;
    callRemote();
}
