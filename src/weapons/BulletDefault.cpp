/*
 * Moves the default bullet each tick at a speed that grows by acceleration. On the server the
 * bullet is removed once it is not visible, or else sends a collision for the first circle it
 * touches. Its speed is replicated with its other fields, and its hits add sparks.
 */
#include "weapons/BulletDefault.h"

#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/BulletDefaultLaunchCall.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"

#include <bit>
#include <cmath>
#include <numbers>

KIV_REGISTER_GAME_CLASS(BulletDefault, Projectile, RuntimeClass::nameToClassID(u"BulletDefault"))
KIV_SPAWNABLE(BulletDefault)

BulletDefault::BulletDefault()
{
    damageKind = DAMAGE_PLAIN;
    damage = 100;
    useSprite(u"bulletDefault:0");
}

void BulletDefault::tick(double, double dt)
{
    // Speed grows before the step. With the defaults and dt 0.1, speed becomes 128 + 38.4 = 166.4,
    // and the bullet moves 16.64 units along its heading.
    speed += acceleration * float(dt);
    const float step = speed * float(dt);
    position.x += headingVector.x * step;
    position.y += headingVector.y * step;
    updateXform();
    // The motion above runs everywhere; the rest runs only where a role exists and is the server.
    NetRole* role = NetRole::current();
    if (!role || !role->bIsServer)
        return;
    if (!bHidden)
        updateVisibility();
    if (!bVisible) {
        bDead = true;
        return;
    }
    if (HitCircle* circle = firstTouched(hitRadius))
        rpcCollide(circle);
}

void BulletDefault::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    uint32_t bits = std::bit_cast<uint32_t>(speed);
    packet.doRaw(bits);
    // On writing, or after a failed read, the speed stays as it is. A read speed that is not
    // finite fails the packet instead of being kept.
    if (packet.bWriting || packet.hasError())
        return;
    const float received = std::bit_cast<float>(bits);
    if (!std::isfinite(received)) {
        packet.setError();
        return;
    }
    speed = received;
}

void BulletDefault::onImpact(HitCircle* circle, float x, float y, float z)
{
    Projectile::onImpact(circle, x, y, z);
    if (showsEffects())
        addEffect(new FlareSparks(3, Vec3{x, y, z}, 50.0f, 100.0f, 0.0f, 2.0f * std::numbers::pi_v<float>, 0,
                                  0.4f, 1.0 / 2.0));
}

void BulletDefault::launch(PlayerInfo* owner, float x, float y, float angle)
{
    BulletDefaultLaunchCall().send(this, owner, x, y, angle);
}
