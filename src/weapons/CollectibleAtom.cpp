/*
 * Runs an atom pickup. launch sends a CollectibleAtomLaunchCall whose execute calls local_launch
 * on every machine to start it sinking. Replication carries the velocity after Collectible's
 * fields. Each tick sinks the atom; only clients animate it and place a glow tinted for the
 * reserving player. Collecting raises the taker's weapon level by one and grants the firepower
 * bonus, plus the max-power bonus on reaching kMaxPowerLevel.
 */
#include "weapons/CollectibleAtom.h"

#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/CollectibleAtomLaunchCall.h"
#include "weapons/PickupParts.h"
#include "weapons/SinkingPickup.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldController.h"

KIV_REGISTER_GAME_CLASS(CollectibleAtom, Collectible, RuntimeClass::nameToClassID(u"CollectibleAtom"))
KIV_SPAWNABLE(CollectibleAtom)

CollectibleAtom::CollectibleAtom()
    : frames(static_cast<Texture*>(ResourceManager::active()->find(true, u"atom"))),
      animPhase(float(globalRandomDraw()) / 65536.0f)
{
    glow.setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"circleBlur:1")));
    showFrame(*this, *frames, 0);
}

void CollectibleAtom::tick(double time, double dt)
{
    Collectible::tick(time, dt);
    sink(*this, velocity, dt);
    NetRole* role = NetRole::current();
    // A server, or a machine with no role, stops after the motion; only clients animate and move
    // the glow.
    if (!role || role->bIsServer)
        return;
    animate(*this, *frames, animPhase, dt);
    // The glow follows only an atom with a reserved collector and takes that player's colour by
    // ID.
    if (auto* reserved = static_cast<PlayerInfo*>(reservedCollector.pTarget)) {
        glow.color = PlayerInfo::playerID2color(reserved->playerID);
        glow.setPosition(position);
    }
}

void CollectibleAtom::render()
{
    if (reservedCollector.pTarget)
        glow.render();
    Collectible::render();
}

void CollectibleAtom::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    replicateVelocity(packet, velocity);
}

// Every machine runs the take: the nested calls run here, not sent again.
void CollectibleAtom::onCollected(HitCircle* collector)
{
    Collectible::onCollected(collector);
    // With no collector, owner or player, only the base take and the statistics count run.
    PlayerInfo* player = collector && collector->owner ? collector->owner->findOwner() : nullptr;
    PlayerObject* ship = player ? player->getShip() : nullptr;
    if (ship) {
        // The level goes up by one; for example, level 19 becomes 20, which also brings the
        // max-power bonus.
        const int32_t level = ship->weaponLevel() + 1;
        ship->setWeapon(ship->weaponType(), level);
        player->giveBonus(PlayerInfo::BONUS_FIREPOWER, level);
        if (level == kMaxPowerLevel)
            player->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
        playSoundPanned(u"powerupWeaponSound", position.x, 0.0f, 0.0f);
    }
    if (WorldController* controller = WorldController::current())
        controller->statistics.powerupsCollected++;
}

void CollectibleAtom::launch(float x, float y)
{
    CollectibleAtomLaunchCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void CollectibleAtom::local_launch(float x, float y)
{
    startSinking(*this, velocity, x, y);
}
