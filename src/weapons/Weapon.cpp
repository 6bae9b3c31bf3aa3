/*
 * Builds weapons by type and runs the fire logic they share. On the server, tick calls decideShot.
 * decideShot reads the owner's fire input and the ship's state, calls the start and stop hooks
 * when firing changes, charges heat and calls shoot. shoot sends a fire call, so fire runs the
 * volley on every machine. The level arrives through rpcSetLevel and replication and maps to a
 * pattern row through patternRow. finishShot and playerShotLayer are helpers the subclasses use to
 * place each shot.
 */
#include "weapons/Weapon.h"

#include "app/ProfileData.h"
#include "core/ErrorManager.h"
#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/WeaponConstructCall.h"
#include "weapons/WeaponDefault.h"
#include "weapons/WeaponFireCall.h"
#include "weapons/WeaponFork.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponLaser.h"
#include "weapons/WeaponLightning.h"
#include "weapons/WeaponNeutron.h"
#include "weapons/WeaponPlasma.h"
#include "weapons/WeaponSetLevelCall.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldAssert.h"
#include "world/WorldController.h"
#include "world/WorldProfile.h"

#include <algorithm>

KIV_REGISTER_GAME_CLASS(Weapon, GameObject, RuntimeClass::nameToClassID(u"Weapon"))
KIV_SPAWNABLE(Weapon)

Weapon* Weapon::createByType(int32_t type)
{
    // Each Type from 0 to 6 returns a fresh object of its subclass; WEAPON_COUNT and any other
    // value reach the error.
    switch (type) {
    case WEAPON_DEFAULT:
        return new WeaponDefault;
    case WEAPON_NEUTRON:
        return new WeaponNeutron;
    case WEAPON_LASER:
        return new WeaponLaser;
    case WEAPON_GATLING:
        return new WeaponGatling;
    case WEAPON_LIGHTNING:
        return new WeaponLightning;
    case WEAPON_PLASMA:
        return new WeaponPlasma;
    case WEAPON_FORK:
        return new WeaponFork;
    default:
        KIV_ERROR(u"Unknown weapon type.");
    }
}

// Example: level 7 gives row 7, 15 gives 10, 25 gives 11 and -1 gives -1. Every caller shown
// checks for a negative row before indexing kRows.
int32_t Weapon::patternRow(int32_t level)
{
    if (level < 0)
        return -1;
    if (level < 10)
        return level;
    return level < 20 ? 10 : 11;
}

PlayerObject* Weapon::ownerShip() const
{
    // The ship is reached through the owner, so a non-null ship also means a non-null owner.
    PlayerInfo* owner = findOwner();
    return owner ? owner->getShip() : nullptr;
}

// --- Fire timing ---------------------------------------------------------------

void Weapon::tick(double time, double dt)
{
    // Only the server decides shots; clients see them only through the fire calls it sends.
    NetRole* role = NetRole::current();
    if (role && role->bIsServer) {
        ExecutesOnClientScope serverOnly;
        decideShot(time, dt);
    }
    KivBase::tick(time, dt);
}

void Weapon::decideShot(double time, double dt)
{
    // wasFiring is last tick's state. bFiring is cleared and set again only while the trigger
    // still counts this tick, and comparing the two is how a press or a release is detected.
    bool wasFiring = bFiring;
    bFiring = false;
    float cost = heatPerShot;
    bool bShot = false;
    PlayerInfo* owner = findOwner();
    PlayerObject* ship = ownerShip();
    // owner is non-null whenever ship is. A ship that is overheated or not playing stops firing,
    // just as if the button were released.
    if (ship && ship->state == PlayerObject::STATE_PLAYING && !ship->bOverheated &&
        (owner->input.bFireHeld || owner->input.bFirePressed)) {
        // A press that reached the server pulls the trigger even when its
        // release came with it, or it came after a release in the same frame
        // (records held up behind a lost datagram arrive together).
        const bool bPulled = !wasFiring || owner->input.bFirePressed;
        // A new pull shoots at once for half the heat, but only once pressGap has passed since the
        // last shot. WeaponDefault costs 0.125 per shot, so its first shot costs 0.0625. A pull
        // inside the gap while not firing leaves bFiring false.
        if (bPulled && time >= lastShotTime + pressGap) {
            heldTime = 0.0;
            bFiring = true;
            cost *= 0.5f;
            bShot = true;
        } else if (wasFiring) {
            heldTime += dt;
            bFiring = true;
            bShot = heldTime >= firePeriod;
        }
    }
    // The hooks run before the heat charge and the shot, so startFiring comes before the first
    // volley of a press.
    if (!wasFiring && bFiring)
        startFiring();
    else if (wasFiring && !bFiring)
        stopFiring();
    if (!bShot)
        return;
    // ship is non-null here, since bShot is only set inside the ship check.
    ship->setHeatReserve(ship->heatReserve - cost);
    shoot();
    // Both timers restart from this shot: the next held shot is a full firePeriod away, and the
    // next press must wait pressGap.
    lastShotTime = time;
    heldTime = 0.0;
}

void Weapon::shoot()
{
    // Sends the ship's current x and y; with no ship, no call is sent.
    if (PlayerObject* ship = ownerShip())
        rpcFire(ship->position.x, ship->position.y);
}

// --- Level and construction ---------------------------------------------------

void Weapon::setLevel(int32_t newLevel)
{
    // The level is stored wherever this runs; only the server goes on to the profile.
    level = newLevel;
    NetRole* role = NetRole::current();
    if (!role || !role->bIsServer)
        return;
    ExecutesOnClientScope serverOnly;
    ProfileData* profile = WorldProfile::current();
    // Levels of 0 and below, and levels in other game types, are not remembered.
    if (level > 0 && role->gameType == NetRole::GAME_LOCAL && profile)
        profile->lastWeaponLevel = level;
}

void Weapon::rpcConstruct(PlayerInfo* owner)
{
    WeaponConstructCall call;
    call.target = this;
    call.owner = owner;
    call.callRemote();
}

// The owner is set first; then a level-0 call follows, so a constructed weapon leaves level -1.
void Weapon::local_construct(PlayerInfo* owner)
{
    setOwner(owner);
    rpcSetLevel(0);
}

void Weapon::rpcSetLevel(int32_t newLevel)
{
    WeaponSetLevelCall call;
    call.target = this;
    call.level = newLevel;
    call.callRemote();
}

void Weapon::rpcFire(float x, float y)
{
    WeaponFireCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.callRemote();
}

// --- Replication ---------------------------------------------------------------

void Weapon::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // When writing, the current level is sent. When reading, the value lands in a local and
    // replaces level only after the check; heatPerShot is read straight into the field.
    int32_t readLevel = level;
    packet.doInt(readLevel);
    packet.doFloat16(heatPerShot);
    if (packet.bWriting)
        return;
    // -1 is the level of a weapon not yet constructed.
    if (readLevel < -1)
        packet.setError();
    if (!packet.hasError())
        level = readLevel;
}

// --- Shared by the patterns -------------------------------------------------------

void Weapon::playFireSound(const char16_t* sound, float x, float divisor, float offset) const
{
    // Example: level 5, divisor 10 and offset -0.25 give 0.5 * 0.5 - 0.25 = 0; level 10 and above
    // give 0.25. The result is passed twice.
    float pitch = std::clamp(float(level) / divisor, 0.0f, 1.0f) * 0.5f + offset;
    playSoundPanned(sound, x, pitch, pitch);
}

void Weapon::finishShot(KivBase* shot, KivBase* parent)
{
    // Both hooks run on the shot before it is added to parent.
    shot->rpcNetPostReplicate();
    shot->rpcNetOnInitialState();
    parent->rpcAddChild(shot);
}

KivBase* Weapon::playerShotLayer()
{
    WorldController* controller = WorldController::current();
    // A missing controller and a missing layer both reach the assert.
    KivBase* layer = controller ? controller->layer(WorldController::LAYER_PLAYER_SHOT) : nullptr;
    if (!layer)
        KIV_ASSERT_FAILED("GC->playerShotLayer!=NULL");
    return layer;
}
