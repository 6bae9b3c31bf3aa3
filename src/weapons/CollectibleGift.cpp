/*
 * Runs a gift pickup whose type is a weapon type. It sinks, and on clients it animates its box and
 * shows the matching bow frame over it. netPostReplicate colours the box and bow from the table.
 * launch sends a call whose execute sets the type and starts sinking on every machine. Collecting
 * switches the taker's ship to that weapon, one level higher if the ship already has it.
 */
#include "weapons/CollectibleGift.h"

#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleGiftLaunchCall.h"
#include "weapons/PickupParts.h"
#include "weapons/SinkingPickup.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldController.h"

KIV_REGISTER_GAME_CLASS(CollectibleGift, Collectible, RuntimeClass::nameToClassID(u"CollectibleGift"))
KIV_SPAWNABLE(CollectibleGift)

namespace {

// Two tints per weapon type: one for the box and one for the bow.
struct GiftColours {
    uint32_t box;
    uint32_t bow;
};

// By weapon type: default, neutron, laser, gatling, lightning, plasma, fork.
constexpr GiftColours kGifts[CollectibleGift::kTypeCount] = {
    {0xFFC00000, 0xFFFF4000}, {0xFF00C000, 0xFF80FF00}, {0xFFFF8000, 0xFFFFFF00}, {0xFF0040FF, 0xFF0080FF},
    {0xFF00C0C0, 0xFFC0FFFF}, {0xFFC000C0, 0xFFFF80FF}, {0xFF808080, 0xFF404040},
};

}  // namespace

CollectibleGift::CollectibleGift()
    : frames(static_cast<Texture*>(ResourceManager::active()->find(true, u"giftbox"))),
      bowFrames(static_cast<Texture*>(ResourceManager::active()->find(true, u"giftbow"))),
      animPhase(float(globalRandomDraw()) / 65536.0f)
{
    // The box starts on frame 0; the bow gets its first frame on the first client tick.
    showFrame(*this, *frames, 0);
}

void CollectibleGift::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    sink(*this, velocity, dt);
    NetRole* role = NetRole::current();
    if (!role || role->bIsServer)
        return;
    // The index animate returns for the box picks the same frame of the bow strip, so the two stay
    // in step.
    const int32_t index = animate(*this, *frames, animPhase, dt);
    showFrame(bow, *bowFrames, index);
    bow.setPosition(position);
}

void CollectibleGift::render()
{
    Collectible::render();
    bow.render();
}

void CollectibleGift::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    replicateTypeAndVelocity(packet, type, kTypeCount, velocity);
}

// A type outside the table never arrives (launch and replication refuse it);
// before its launch a gift has none and keeps its plain colours.
void CollectibleGift::netPostReplicate()
{
    if (type < 0 || type >= kTypeCount)
        return;
    color = kGifts[type].box;
    bow.color = kGifts[type].bow;
}

// Every machine runs the take: the nested calls run here, not sent again.
void CollectibleGift::onCollected(HitCircle* collector)
{
    Collectible::onCollected(collector);
    // With no collector, owner, player or ship, only the base take and the powerup count run.
    PlayerInfo* player = collector && collector->owner ? collector->owner->findOwner() : nullptr;
    PlayerObject* ship = player ? player->getShip() : nullptr;
    if (ship) {
        // A different weapon keeps the current level; the same weapon adds one. For example, level
        // 19 of the same type becomes 20 and also brings max power.
        int32_t level = ship->weaponLevel();
        if (type == ship->weaponType()) {
            level++;
            if (level == kMaxPowerLevel)
                player->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
        }
        ship->setWeapon(type, level);
        player->giveBonus(PlayerInfo::BONUS_WEAPON, type);
        playSoundPanned(u"switchWeaponSound", position.x, 0.0f, 0.0f);
    }
    if (WorldController* controller = WorldController::current())
        controller->statistics.powerupsCollected++;
}

void CollectibleGift::launch(int32_t newType, float x, float y)
{
    CollectibleGiftLaunchCall call;
    call.target = this;
    call.type = newType;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void CollectibleGift::local_launch(int32_t newType, float x, float y)
{
    // Here the type is set directly before sinking starts, so replication and netPostReplicate see
    // it afterwards.
    type = newType;
    startSinking(*this, velocity, x, y);
}
