/*
 * Runs the pick-up test on the server each tick. It walks the world controller's player list and,
 * for the first enabled primary circle of a touchable owner that lies within pickupRadius plus the
 * circle's radius, sends the collect call and stops. A reserved collector, set through its own
 * remote call and replicated, limits the test to circles whose owner's player is that one.
 * onCollected credits a positive point value to the collector's player and, on the server, marks
 * the pick-up dead.
 */
#include "world/Collectible.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/CollectibleCollectCall.h"
#include "world/CollectibleReserveCall.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/WorldController.h"

KIV_REGISTER_GAME_CLASS(Collectible, GameObject, RuntimeClass::nameToClassID(u"Collectible"))
KIV_SPAWNABLE(Collectible)

Collectible::Collectible()
{
    // The sensitivity scales boundsRadius: a bounds radius of 20 reaches 15.
    collisionSensitivity = kPickupSensitivity;
}

Collectible::~Collectible()
{
    reservedCollector.setTarget(nullptr);
}

float Collectible::pickupRadius() const
{
    return collisionSensitivity * boundsRadius;
}

void Collectible::tick(double, double)
{
    NetRole* role = NetRole::current();
    WorldController* controller = WorldController::current();
    // Only the server decides a take; other machines act only when the collect call arrives.
    if (!role || !role->bIsServer || !controller)
        return;
    float reach = pickupRadius();
    for (ChildIterator walk(&controller->playerList); !walk.done(); walk.next()) {
        HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
        if (!circle || !circle->bEnabled || !circle->owner || circle->owner->bUntouchable || !circle->bPrimary)
            continue;
        // While a collector is reserved, circles of every other player are passed over.
        if (reservedCollector.pTarget && circle->owner->findOwner() != reservedCollector.pTarget)
            continue;
        float dx = position.x - circle->centre.x, dy = position.y - circle->centre.y;
        float both = reach + circle->radius;
        // Squared distances avoid a square root: a reach of 15 and a radius of 10 touch while the
        // centres are less than 25 apart.
        if (both * both > dx * dx + dy * dy) {
            rpcCollect(circle);
            // At most one take per tick: the walk stops after the first.
            return;
        }
    }
}

void Collectible::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    auto* reserved = static_cast<PlayerInfo*>(reservedCollector.pTarget);
    packet.doPointer(reserved);
    // A reader sets the link only when the pointer arrived without error.
    if (!packet.bWriting && !packet.hasError())
        reservedCollector.setTarget(reserved);
}

void Collectible::onCollected(HitCircle* collector)
{
    // A circle without an owner, or an owner without a player, takes the pick-up without scoring.
    PlayerInfo* player = collector && collector->owner ? collector->owner->findOwner() : nullptr;
    if (player && pointValue > 0)
        player->addScore(pointValue);
    NetRole* role = NetRole::current();
    // Scoring runs wherever the call executes; only the server marks the pick-up dead.
    if (role && role->bIsServer)
        bDead = true;
}

void Collectible::rpcCollect(HitCircle* collector)
{
    // onCollected runs through the call's execute, not directly from here.
    CollectibleCollectCall call;
    call.target = this;
    call.collector = collector;
    call.callRemote();
}

void Collectible::setReservedCollector(PlayerInfo* player)
{
    CollectibleReserveCall call;
    call.target = this;
    call.player = player;
    call.callRemote();
}

void Collectible::local_setReservedCollector(PlayerInfo* player)
{
    reservedCollector.setTarget(player);
}
