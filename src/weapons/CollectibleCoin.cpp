/*
 * Runs a coin pickup of one of three types. launch and setMotion send remote calls whose execute
 * runs local_launch or local_setMotion on every machine. Replication also carries the type and
 * velocity, and netPostReplicate turns the type into points, tint and size from the table. A coin
 * falls each tick, animates only on clients, and adds to the world's spawn and collect counts.
 */
#include "weapons/CollectibleCoin.h"

#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleCoinLaunchCall.h"
#include "weapons/CollectibleCoinSetMotionCall.h"
#include "weapons/PickupParts.h"
#include "world/HitCircle.h"
#include "world/WorldController.h"

KIV_REGISTER_GAME_CLASS(CollectibleCoin, Collectible, RuntimeClass::nameToClassID(u"CollectibleCoin"))
KIV_SPAWNABLE(CollectibleCoin)

namespace {

struct CoinType {
    int32_t points;
    uint32_t tint;
    float scale;  // 0: unchanged
};

// Indexed by type: 0 is 100 points at scale 0.6, 1 is 1000 at 0.8, and 2 is 10000 at its own size.
constexpr CoinType kCoins[CollectibleCoin::kTypeCount] = {
    {100, 0xFFCE6504, 0.6f},
    {1000, 0xFFC0C0C0, 0.8f},
    {10000, 0xFFFAD156, 0.0f},
};

}  // namespace

CollectibleCoin::CollectibleCoin()
    : frames(static_cast<Texture*>(ResourceManager::active()->find(true, u"coin"))),
      animPhase(float(globalRandomDraw()) / 65536.0f)
{
    // kTypeCount is one past the last row, the value the range checks treat as no type yet.
    type = kTypeCount;
    showFrame(*this, *frames, 0);
}

void CollectibleCoin::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    fall(dt);
    NetRole* role = NetRole::current();
    if (role && !role->bIsServer)
        animate(*this, *frames, animPhase, dt);
}

void CollectibleCoin::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    replicateTypeAndVelocity(packet, type, kTypeCount, velocity);
}

// A type outside the table never arrives (launch and replication refuse it);
// before its launch a coin has none and takes no looks.
void CollectibleCoin::netPostReplicate()
{
    if (type < 0 || type >= kTypeCount)
        return;
    const CoinType& coin = kCoins[type];
    pointValue = coin.points;
    color = coin.tint;
    // Type 2's scale of 0 leaves the coin at its current scale.
    if (coin.scale > 0.0f)
        setScaleXY(coin.scale);
}

void CollectibleCoin::onCollected(HitCircle* collector)
{
    Collectible::onCollected(collector);
    playSoundPanned(u"coinSound", position.x, 0.0f, 0.3f);
    if (WorldController* controller = WorldController::current())
        controller->statistics.coinsCollected++;
}

void CollectibleCoin::launch(int32_t newType, float x, float y)
{
    CollectibleCoinLaunchCall call;
    call.target = this;
    call.type = newType;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void CollectibleCoin::local_launch(int32_t newType, float x, float y)
{
    // Every machine runs this through the launch call, so each counts the spawn in its own
    // statistics.
    launchFrom(newType, x, y);
    if (WorldController* controller = WorldController::current())
        controller->statistics.coinsSpawned++;
}

void CollectibleCoin::setMotion(float x, float y, float velocityX, float velocityY)
{
    CollectibleCoinSetMotionCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.velocityX = velocityX;
    call.velocityY = velocityY;
    call.callRemote();
}

void CollectibleCoin::sendMotion()
{
    // Resends the coin's current position and velocity through the motion call.
    setMotion(position.x, position.y, velocity.x, velocity.y);
}
