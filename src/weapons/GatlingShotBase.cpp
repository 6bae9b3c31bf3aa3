/*
 * A streak shot that moves every tick and tests for hits only on the server. The server tests the
 * streak's front segment against the enemy or player circles and, at a hit, sends the cut length
 * and the impact to every machine. Clients rebuild the streak's vertices each tick so that it is
 * clipped at the muzzle and at the cut. launch, setCut and netReplicate keep the clients' copies
 * in step with the server's.
 */
#include "weapons/GatlingShotBase.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "net/NetRole.h"
#include "weapons/GatlingShotLaunchCall.h"
#include "weapons/GatlingShotSetCutCall.h"
#include "world/BeamStrip.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"

#include <cmath>

KIV_REGISTER_GAME_CLASS(GatlingShotBase, Projectile, RuntimeClass::nameToClassID(u"GatlingShotBase"))

GatlingShotBase::GatlingShotBase()
{
    // A hit does not remove the shot: it flies on until its tail has passed the cut, as tick
    // decides.
    bRemoveOnImpact = false;
    // The shot owns a fresh Quad, which useStreakSprite later fills from a registered frame.
    bOwnsSkin = true;
    setSkin(new Quad);
}

void GatlingShotBase::useStreakSprite(const char16_t* frameName)
{
    // The source frame is kept, because tick clips the streak against it on every client tick.
    source = static_cast<const Quad*>(ResourceManager::active()->find(true, frameName));
    auto* quad = static_cast<Quad*>(pSkin);
    quad->pTexture = source->pTexture;
    quad->uvRect = source->uvRect;
    quad->setSize(source->width, source->height);
    quad->setAlignment(6);
    updateXform();
}

float GatlingShotBase::spriteLength() const
{
    // Before any sprite has been chosen the length is 0, so the hit tests and the clipping treat
    // the streak as a point.
    return source ? source->width : 0.0f;
}

// The shot ends by its own rule: once the whole streak has entered what it
// struck, or once it has left the screen.
void GatlingShotBase::tick(double, double dt)
{
    const float step = float(dt);
    // length is the distance flown since launch, and it is measured in the same units as cutLength
    // and the sprite width.
    length += speed * step;
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    updateXform();
    NetRole* role = NetRole::current();
    // Without a network role the shot only moves: it neither strikes nor clips.
    if (!role)
        return;
    const float spriteWidth = spriteLength();
    if (role->bIsServer) {
        if (!bHidden)
            updateVisibility();
        if (!bVisible)
            bDead = true;
        // For example, with a cutLength of 500 and a sprite width of 120, the shot dies once
        // length exceeds 620, which is when its tail has passed the impact point.
        if (bHit && length > cutLength + spriteWidth)
            bDead = true;
        if (!bHit)
            strike();
    } else if (source) {
        // tailCut is positive while the streak is still shorter than its sprite: with a width of
        // 120 and a length of 30, 90 is trimmed so that nothing shows behind the muzzle. headCut
        // stays negative until a cut is set, because cutLength starts at 99999.
        const float tailCut = bClipTail ? spriteWidth - length : 0.0f;
        const float headCut = bClipHead ? length - cutLength : 0.0f;
        BeamStrip::buildVertices(*static_cast<Quad*>(pSkin), *source, tailCut, headCut);
    }
}

// Only the streak's head part is tested, and never behind the muzzle.
void GatlingShotBase::strike()
{
    // An owned shot tests the enemy circles, and an ownerless one tests the players' circles, as
    // local_launch sets.
    KivBase* list = bHitsEnemies ? targetList() : playerList();
    if (!list)
        return;
    const float front = testFraction * spriteLength();
    // segment is the smaller of the front part and the distance flown: with a width of 120 and a
    // fraction of 0.8, front is 96, but after only 40 units of flight the segment is 40.
    const float segment = front > length ? length : front;
    // tail is the start of the tested segment, found by stepping back from the head against the
    // heading.
    const Vec3 tail{position.x - headingVector.x * segment, position.y - headingVector.y * segment, position.z};
    for (ChildIterator walk(list); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        float distance = 0.0f;
        if (!isUsable(circle) || !circle->hitByBeam(heading, segment, tail, 0.0f, &distance))
            continue;
        // distance is measured from tail, so the cut is the flown length at the impact point:
        // length minus segment, plus distance.
        setCut(length - segment + distance);
        rpcImpact(circle, tail.x + headingVector.x * distance, tail.y + headingVector.y * distance);
        bHit = true;
        // The first circle hit in list order wins, not the nearest one, and it is the only one
        // struck.
        return;
    }
}

void GatlingShotBase::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // The 16-bit float calls work on plain floats, so the velocity goes through locals.
    float velocityX = velocity.x, velocityY = velocity.y;
    packet.doFloat16(velocityX);
    packet.doFloat16(velocityY);
    packet.doFloat16(cutLength);
    packet.doFloat16(length);
    packet.doFloat16(speed);
    // The velocity is replaced only after a read without error, so a bad packet leaves it as it
    // was.
    if (!packet.bWriting && !packet.hasError())
        velocity = {velocityX, velocityY, 0.0f};
}

void GatlingShotBase::launch(PlayerInfo* owner, float x, float y, float angle, float newSpeed)
{
    GatlingShotLaunchCall call;
    call.target = this;
    call.owner = owner;
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.speed = newSpeed;
    call.callRemote();
}

void GatlingShotBase::local_launch(PlayerInfo* owner, float x, float y, float angle, float newSpeed)
{
    setOwner(owner);
    // A null owner makes the shot hit players instead of enemies.
    bHitsEnemies = owner != nullptr;
    heading = angle;
    headingVector = {std::cos(angle), std::sin(angle), 0.0f};
    placeAt(x, y);
    speed = newSpeed;
    velocity = {headingVector.x * speed, headingVector.y * speed, 0.0f};
    rotation.z = angle;
    updateXform();
    // Only the y scale takes thickness, which widens the streak across its heading.
    scale = {1.0f, thickness, 1.0f};
    updateXform();
    countShotFired();
}

void GatlingShotBase::setCut(float newLength)
{
    // The cut goes out as a call so that every machine's cutLength matches the server's, and the
    // clients' head clipping depends on it.
    GatlingShotSetCutCall call;
    call.target = this;
    call.length = newLength;
    call.callRemote();
}
