/*
 * Implements the shared world object. It replicates the owner, placement, heading, untouchable
 * flag and circles, and wraps each change in a remote call whose local_ half applies it on each
 * machine. It also runs the server-side collision walk over the controller's target list and
 * scales points by difficulty. Sound helpers play only on a client that is neither server nor
 * host. Hit circles live as children of components and follow the object whenever updateXform
 * runs.
 */
#include "world/GameObject.h"

#include "core/ChildIterator.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SetStateNumberCall.h"
#include "net/SpawnableClasses.h"
#include "world/ComponentRef.h"
#include "world/GameObjectCollisionCall.h"
#include "world/GameObjectSetOwnerCall.h"
#include "world/GameObjectSetPositionCall.h"
#include "world/GameObjectSetUntouchableCall.h"
#include "world/GameObjectStateChangedCall.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/WorldAssert.h"
#include "world/WorldController.h"
#include "world/WorldPresentation.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_GAME_CLASS(GameObject, Renderable, RuntimeClass::nameToClassID(u"GameObject"))
KIV_SPAWNABLE(GameObject)

GameObject::GameObject() : owner2(this) {}

GameObject::~GameObject()
{
    // The owner link is cleared in the body, before any member is destroyed.
    owner2.setTarget(nullptr);
}

void GameObject::render()
{
    if (bRenderChildrenFirst) {
        KivBase::render();
        Renderable::render();
    } else {
        Renderable::render();
        KivBase::render();
    }
}

void GameObject::netReplicate(Packet& packet)
{
    Renderable::netReplicate(packet);
    // The owner travels as a pointer; on read it lands in this local and is applied only after the
    // whole record has parsed.
    auto* owner = static_cast<PlayerInfo*>(owner2.pTarget);
    packet.doPointer(owner);
    // Locals are used because doFloat16 works through a reference. Only x, y, roll and 2D scale
    // travel, so a read resets z position, x/y rotation and z scale.
    float x = position.x, y = position.y, roll = rotation.z, scaleX = scale.x, scaleY = scale.y;
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(roll);
    packet.doFloat16(scaleX);
    packet.doFloat16(scaleY);
    float headingValue = heading;
    packet.doFloat16(headingValue);
    packet.doBool(bUntouchable);
    components.netReplicate(packet);
    // A writer, or a packet with an error, stops here, so a partial read never overwrites the
    // object.
    if (packet.bWriting || packet.hasError())
        return;
    owner2.setTarget(owner);
    position = {x, y, 0.0f};
    rotation = {0.0f, 0.0f, roll};
    scale = {scaleX, scaleY, 1.0f};
    heading = headingValue;
    // headingVector is rebuilt from heading rather than sent: heading 0 gives (1, 0, 0).
    headingVector = {std::cos(heading), std::sin(heading), 0.0f};
    // Also moves every circle to the new placement.
    updateXform();
}

void GameObject::updateXform()
{
    Renderable::updateXform();
    for (ChildIterator walk(&components); !walk.done(); walk.next())
        if (auto* circle = HitCircle::from(walk.current()))
            circle->followOwner();
}

void GameObject::onStateChange()
{
    SetStateNumberCall broadcast;
    broadcast.target = this;
    broadcast.newState = state;
    // The engine's state number call goes out first, then the call that runs local_onStateChange
    // everywhere.
    broadcast.callRemote();
    rpcStateChanged();
}

int32_t GameObject::calcPoints()
{
    // Each difficulty step triples the points: pointValue 50 gives 50, 150 or 450. No controller
    // counts as difficulty 0.
    static constexpr int32_t kFactor[3] = {1, 3, 9};
    WorldController* controller = WorldController::current();
    int32_t difficulty = controller ? controller->difficulty : 0;
    if (difficulty < 0 || difficulty > 2)
        KIV_ASSERT_FAILED("GC->difficulty<=2");
    return pointValue * kFactor[difficulty];
}

int32_t GameObject::hit(GameObject*, int32_t, int32_t, float, float, float, HitCircle*)
{
    return 0;
}

PlayerInfo* GameObject::getOwner() const
{
    if (!owner2.pTarget)
        KIV_ASSERT_FAILED("owner2!=NULL");
    return static_cast<PlayerInfo*>(owner2.pTarget);
}

PlayerInfo* GameObject::findOwner() const
{
    // Unlike getOwner, a missing owner comes back as null without the assertion.
    return static_cast<PlayerInfo*>(owner2.pTarget);
}

void GameObject::registerComponents(KivBase& list)
{
    // Only children that HitCircle::from accepts get a reference; other children are skipped.
    for (ChildIterator walk(&components); !walk.done(); walk.next())
        if (auto* circle = HitCircle::from(walk.current()))
            list.addChild(new ComponentRef(circle));
}

void GameObject::checkCollisions()
{
    WorldController* controller = WorldController::current();
    if (!controller)
        return;
    // For each enabled own circle, the first overlapping target circle yields one collision call.
    // A target counts only if it is enabled and its owner exists and is not untouchable. The break
    // ends the inner walk, so an own circle reports at most one touch per call.
    for (ChildIterator own(&components); !own.done(); own.next()) {
        auto* circle = HitCircle::from(own.current());
        if (!circle || !circle->bEnabled)
            continue;
        for (ChildIterator walk(&controller->targetList); !walk.done(); walk.next()) {
            // Every child of targetList is taken as a ComponentRef; its circle may be null, which
            // the check below covers.
            HitCircle* target = static_cast<ComponentRef*>(walk.current())->circle();
            if (!target || !target->bEnabled || !target->owner || target->owner->bUntouchable)
                continue;
            // The counter counts only pairs that passed the filters.
            if (kivCore)
                kivCore->counters.collisionTests++;
            if (circle->overlaps(*target)) {
                rpcCollision(circle, target);
                break;
            }
        }
    }
}

HitCircle* GameObject::addHitCircle(float dx, float dy, float radius)
{
    auto* circle = new HitCircle;
    // Registered with the network role before the remote calls below name it.
    NetRole::current()->registerObject(circle);
    circle->attach(this, dx, dy, 0.0f, radius);
    // The post-replicate and initial-state calls go out before rpcAddChild puts the circle in
    // components.
    circle->rpcNetPostReplicate();
    circle->rpcNetOnInitialState();
    components.rpcAddChild(circle);
    return circle;
}

HitCircle* GameObject::firstCircle() const
{
    return HitCircle::from(components.getFirstChild());
}

void GameObject::setOwner(PlayerInfo* owner)
{
    GameObjectSetOwnerCall call;
    call.target = this;
    call.owner = owner;
    call.callRemote();
}

void GameObject::local_setOwner(PlayerInfo* owner)
{
    owner2.setTarget(owner);
}

void GameObject::rpcSetUntouchable(bool value)
{
    GameObjectSetUntouchableCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

void GameObject::rpcSetPosition(float x, float y)
{
    GameObjectSetPositionCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void GameObject::local_setPosition(float x, float y)
{
    placeAt(x, y);
}

void GameObject::rpcStateChanged()
{
    GameObjectStateChangedCall call;
    call.target = this;
    call.callRemote();
}

void GameObject::rpcCollision(HitCircle* own, HitCircle* other)
{
    GameObjectCollisionCall call;
    call.target = this;
    call.own = own;
    call.other = other;
    call.callRemote();
}

void GameObject::placeAt(float x, float y)
{
    // z is reset to 0 on every placement.
    position = {x, y, 0.0f};
    updateXform();
}

float soundPan(float x, int32_t displayWidth)
{
    if (displayWidth <= 0)
        return 0.0f;
    float w = float(displayWidth);
    // x is measured from the display centre. With width 800, x −400 gives 0 → −1, x 0 gives 0.5 →
    // 0, and x 200 gives 0.75 → 0.5.
    float pan = std::clamp((x + w / 2.0f) / w, 0.0f, 1.0f) * 2.0f - 1.0f;
    return std::clamp(pan, -1.0f, 1.0f);
}

void playSoundOnClient(const std::u16string& sound)
{
    NetRole* role = NetRole::current();
    WorldPresentation* presentation = WorldPresentation::active();
    // The second player at a shared computer keeps silent: the first plays.
    if (!role || role->bIsServer || role->bHostedGame || !presentation)
        return;
    // bExecutesOnServer is cleared only around the play call, then restored.
    bool saved = role->bExecutesOnServer;
    role->bExecutesOnServer = false;
    presentation->playSound(sound);
    role->bExecutesOnServer = saved;
}

void playSoundPanned(const std::u16string& sound, float x, float minPitch, float maxPitch)
{
    NetRole* role = NetRole::current();
    WorldPresentation* presentation = WorldPresentation::active();
    // The same silence rule as playSoundOnClient, but without switching the flag.
    if (!role || role->bIsServer || role->bHostedGame || !presentation)
        return;
    // Pitch is 1 + minPitch plus a random share of the span: with minPitch −0.1, maxPitch 0.1 and
    // r 0.5 the pitch is 1.0.
    float r = float(globalRandomDraw()) / 65536.0f;
    presentation->playPanned(sound, soundPan(x, presentation->displayWidth()), 1.0f + minPitch + r * (maxPitch - minPitch));
}
