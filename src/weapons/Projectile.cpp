/*
 * The shared base of shots. It provides the impact handling that every machine runs, the target
 * lists, the usability test and the effect and statistics helpers. Subclasses either use
 * flyAndStrike, which moves the shot, strikes the first circle it touches through rpcCollide and
 * drops it off-screen, or they call rpcImpact themselves. Both paths end in impact calls, and
 * those calls lead to onImpact.
 */
#include "weapons/Projectile.h"

#include "core/ChildIterator.h"
#include "core/ResourceManager.h"
#include "media/KivGraphics.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/ProjectileCollideCall.h"
#include "weapons/ProjectileImpactCall.h"
#include "world/ComponentRef.h"
#include "world/EffectDetail.h"
#include "world/HitCircle.h"

KIV_REGISTER_GAME_CLASS(Projectile, GameObject, RuntimeClass::nameToClassID(u"Projectile"))
KIV_SPAWNABLE(Projectile)

void Projectile::onImpact(HitCircle* circle, float x, float y, float z)
{
    // The owner takes the hit on every machine that runs the impact, so each copy of the world
    // applies the same damage.
    if (circle && circle->owner)
        circle->owner->hit(this, damage, damageKind, x, y, z, circle);
    NetRole* role = NetRole::current();
    // Only the server marks the shot dead, and only for shots that are removed on impact.
    if (role && role->bIsServer && bRemoveOnImpact)
        bDead = true;
    // Only the players' shots count as hits of the wave.
    WorldController* controller = WorldController::current();
    if (controller && findOwner())
        controller->statistics.shotsImpacted++;
}

bool Projectile::isUsable(const HitCircle* circle)
{
    // The owner is checked for null before its bUntouchable flag is read.
    return circle && circle->bEnabled && circle->owner && !circle->owner->bUntouchable;
}

KivBase* Projectile::targetList()
{
    WorldController* controller = WorldController::current();
    return controller ? &controller->targetList : nullptr;
}

KivBase* Projectile::playerList()
{
    WorldController* controller = WorldController::current();
    return controller ? &controller->playerList : nullptr;
}

bool Projectile::showsEffects()
{
    NetRole* role = NetRole::current();
    // The server never shows effects, and neither does a client whose effect detail level is 0.
    return role && !role->bIsServer && effectDetailLevel() >= 1;
}

void Projectile::addEffect(KivBase* effect, WorldController::Layer layer)
{
    WorldController* controller = WorldController::current();
    KivBase* holder = controller ? controller->layer(layer) : nullptr;
    // The effect is owned by the layer once added; when there is no layer it is deleted here.
    if (holder)
        holder->addChild(effect);
    else
        delete effect;
}

void Projectile::countShotFired()
{
    if (WorldController* controller = WorldController::current())
        controller->statistics.shotsFired++;
}

HitCircle* Projectile::firstTouched(float radius) const
{
    KivBase* targets = targetList();
    if (!targets)
        return nullptr;
    for (ChildIterator walk(targets); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (!isUsable(circle))
            continue;
        const float reach = radius + circle->radius;
        const float dx = position.x - circle->centre.x, dy = position.y - circle->centre.y;
        const float dz = position.z - circle->centre.z;
        // The squared distances are compared to avoid a square root. The test is strict: with a
        // radius of 5 and a circle radius of 10, a centre exactly 15 away does not count as
        // touching.
        if (reach * reach > dx * dx + dy * dy + dz * dz)
            return circle;
    }
    return nullptr;
}

void Projectile::flyAndStrike(float speed, double dt, float hitRadius)
{
    const float step = speed * float(dt);
    position.x += headingVector.x * step;
    position.y += headingVector.y * step;
    updateXform();
    NetRole* role = NetRole::current();
    // Clients only move their copy of the shot; striking and removal happen on the server alone.
    if (!role || !role->bIsServer)
        return;
    if (HitCircle* circle = firstTouched(hitRadius))
        rpcCollide(circle);
    // A hidden shot skips the visibility update and keeps its last bVisible value.
    if (!bHidden)
        updateVisibility();
    if (!bVisible)
        bDead = true;
}

void Projectile::useSprite(const char16_t* frameName)
{
    setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, frameName)));
}

void Projectile::rpcImpact(HitCircle* circle, float x, float y)
{
    ProjectileImpactCall call;
    call.target = this;
    call.circle = circle;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void Projectile::rpcCollide(HitCircle* circle)
{
    ProjectileCollideCall call;
    call.target = this;
    call.circle = circle;
    call.callRemote();
}

void Projectile::local_collide(HitCircle* circle)
{
    // Each machine uses its own copy's position, so the impact points can differ slightly between
    // machines.
    rpcImpact(circle, position.x, position.y);
}

int32_t designDisplayWidth()
{
    const KivGraphics* graphics = KivGraphics::active();
    // Without an active graphics device, the width falls back to 800 and the height to 480.
    return graphics ? graphics->designWidth : 800;
}

int32_t designDisplayHeight()
{
    const KivGraphics* graphics = KivGraphics::active();
    return graphics ? graphics->designHeight : 480;
}
