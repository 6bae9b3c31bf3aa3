/*
 * The egg projectile. Every machine moves it along its velocity each tick. Only the server retires
 * it once it is out of view, cracks it below its ground line, or collides it with the first usable
 * ship circle it sweeps. Launch and crack go out as remote calls: their local halves set the
 * flight and sprite, or show the break effect and play the sound. Replication carries only x and y
 * of the velocity.
 */
#include "enemies/Egg.h"

#include "core/ChildIterator.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "enemies/EggCrackCall.h"
#include "enemies/EggLaunchCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/ComponentRef.h"
#include "world/EggBreak.h"
#include "world/HitCircle.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(Egg, Projectile, RuntimeClass::nameToClassID(u"Egg"))
KIV_SPAWNABLE(Egg)

Egg::Egg() : groundOffset(-16.0f + 16.0f * float(globalRandomDraw()) / 65536.0f)
{
    damageKind = 0;
    damage = 1;
    bRemoveOnImpact = true;
    useSprite(u"egg:0");
}

void Egg::tick(double, double dt)
{
    const float step = float(dt);
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    position.z += velocity.z * step;
    updateXform();
    // The movement above runs everywhere so clients see the egg fly; the rest runs only on the
    // server, and the tick also stops here when there is no role.
    NetRole* role = NetRole::current();
    if (!role || !role->bIsServer)
        return;
    if (!bHidden)
        updateVisibility();
    // An egg that leaves the view is marked dead, but the tick carries on, so it can still crack
    // or hit during this same tick.
    if (!bVisible)
        bDead = true;
    // Example: with groundOffset -8, the egg cracks once y falls below -8 - 210 = -218.
    if (groundOffset - kGroundDepth > position.y) {
        crack();
        bDead = true;
    }
    if (KivBase* ships = playerList())
        for (ChildIterator walk(ships); !walk.done(); walk.next()) {
            // Each child of the player list is treated as a ComponentRef holding a circle; after
            // the first usable circle swept through, the loop stops.
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            if (isUsable(circle) && circle->sweptHit(0.0f, position)) {
                rpcCollide(circle);
                break;
            }
        }
}

void Egg::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    packet.doFloat16(velocity.x);
    packet.doFloat16(velocity.y);
    // z is never sent, so reading sets it to 0.
    if (!packet.bWriting)
        velocity.z = 0.0f;
}

void Egg::launch(float x, float y, float angle, float speed, bool bFirst, bool bSecond)
{
    // EggLaunchCall carries the arguments to the machines that run local_launch with them.
    EggLaunchCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.speed = speed;
    call.bFirst = bFirst;
    call.bSecond = bSecond;
    call.callRemote();
}

void Egg::local_launch(float x, float y, float angle, float speed, bool bFirst, bool bSecond)
{
    heading = angle;
    // heading and rotation.z both take the angle, so the sprite points along its flight; speed 200
    // at angle pi gives a velocity of about (-200, 0, 0).
    headingVector = {std::cos(angle), std::sin(angle), 0.0f};
    placeAt(x, y);
    velocity = {speed * std::cos(angle), speed * std::sin(angle), 0.0f};
    rotation.z = angle;
    updateXform();
    // Frame from the flags: neither gives 1, bFirst alone 0, bSecond alone 3, both 2. EggShip
    // launches with (false, true), so its eggs use frame 3.
    const int32_t frame = (bFirst ? 0 : 1) + (bSecond ? 2 : 0);
    useSprite(formatString(u"egg:%d", frame).c_str());
}

void Egg::crack()
{
    EggCrackCall call;
    call.target = this;
    call.callRemote();
}

void Egg::local_crack()
{
    // The break effect goes into the low effects layer, and the sound is panned by the egg's x.
    addEffect(new EggBreak(position), WorldController::LAYER_LOW_EFFECTS);
    playSoundPanned(u"eggBreakSound", position.x, -0.25f, 0.0f);
}
