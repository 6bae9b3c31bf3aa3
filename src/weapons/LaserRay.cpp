/*
 * The laser's ray strikes once per fire on the server. It finds the nearest usable enemy circle
 * along its heading within the display height, sends an impact there, and then tells the clients
 * to draw a beam of the resulting length. launch sets the owner, the offset and the heading on
 * every machine before any fire.
 */
#include "weapons/LaserRay.h"

#include "core/ChildIterator.h"
#include "net/SpawnableClasses.h"
#include "weapons/LaserRayLaunchCall.h"
#include "weapons/LaserRayShowBeamCall.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"
#include "world/LaserBeam.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(LaserRay, ContinuousShot, RuntimeClass::nameToClassID(u"LaserRay"))
KIV_SPAWNABLE(LaserRay)

LaserRay::LaserRay()
{
    // The base tier is plain damage at 100; the subclasses raise the damage, the level and the
    // width.
    damageKind = DAMAGE_PLAIN;
    damage = 100;
}

// Each test takes the nearest distance found so far as the beam's length, so
// farther circles drop out early; on equal distances the earlier circle stays.
void LaserRay::fire()
{
    // The ray's reach starts at the design display's height, so a miss draws a beam that long.
    float reach = float(designDisplayHeight());
    float hitAngle = 0.0f;
    const Vec3 origin = muzzle();
    HitCircle* best = nullptr;
    if (KivBase* targets = targetList()) {
        for (ChildIterator walk(targets); !walk.done(); walk.next()) {
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            if (!isUsable(circle))
                continue;
            float distance = 0.0f, angle = 0.0f;
            // The strict comparison keeps the earlier circle on a tie; halfWidth widens what the
            // beam can touch.
            if (circle->hitByBeam(heading, reach, origin, halfWidth, &distance, &angle) && reach > distance) {
                best = circle;
                reach = distance;
                hitAngle = angle;
            }
        }
    }
    if (best)
        rpcImpact(best, origin.x + headingVector.x * reach, origin.y + headingVector.y * reach);
    // The beam is shown whether or not anything was hit: after a miss its length is the full
    // reach.
    showBeam(best != nullptr, reach, hitAngle);
    countShotFired();
}

void LaserRay::launch(PlayerInfo* owner, float x, float y, float angle)
{
    LaserRayLaunchCall call;
    call.target = this;
    call.owner = owner;
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.callRemote();
}

void LaserRay::local_launch(PlayerInfo* owner, float x, float y, float angle)
{
    setOwner(owner);
    placeAt(x, y);
    heading = angle;
    // The heading vector is derived here on each machine, and fire relies on it along with
    // heading.
    headingVector = {std::cos(angle), std::sin(angle), 0.0f};
}

void LaserRay::showBeam(bool bHit, float length, float angle)
{
    LaserRayShowBeamCall call;
    call.target = this;
    call.bHit = bHit;
    call.length = length;
    call.angle = angle;
    call.callRemote();
}

// The hit flag and the angle travel, but the picture does not use them.
void LaserRay::local_showBeam(float length)
{
    // The beam is built from this machine's muzzle and heading, with only the length taken from
    // the server.
    addEffect(new LaserBeam(muzzle(), length, heading, rayLevel), WorldController::LAYER_SHOT_FLARE);
}
