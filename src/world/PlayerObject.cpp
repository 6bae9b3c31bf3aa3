/*
 * Runs one player's ship, a game object tied to a PlayerInfo owner. It steps through the states
 * start, entering, playing, dying and out of lives, follows its owner's steering on the server and
 * a delayed or smoothed position on clients, and owns three parts: a specials list, a weapon and a
 * missile launcher, which it ticks, draws and destroys. State changes go through pairs of methods:
 * the public one fills a PlayerObject call with target set to this and calls callRemote, and its
 * local_ twin applies the values. netReplicate carries state, parts, position and heat;
 * serializeProgress saves the weapon.
 */
#include "world/PlayerObject.h"

#include "app/ProfileData.h"
#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/KivGraphics.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "text/Language.h"
#include "world/ComponentRef.h"
#include "world/EffectDetail.h"
#include "world/HitCircle.h"
#include "world/PlayerEffect.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObjectConstructCall.h"
#include "world/PlayerObjectCoolingCall.h"
#include "world/PlayerObjectHeatCall.h"
#include "world/PlayerObjectOverheatCall.h"
#include "world/PlayerObjectRecoilCall.h"
#include "world/PlayerObjectSayCall.h"
#include "world/PlayerObjectServerPositionCall.h"
#include "world/PlayerObjectTeleportCall.h"
#include "world/PlayerObjectWeaponCall.h"
#include "world/PlayerSpecial.h"
#include "world/ShipEquipment.h"
#include "world/ShipLooks.h"
#include "world/WorldAssert.h"
#include "world/WorldController.h"
#include "world/WorldPresentation.h"
#include "world/WorldProfile.h"

#include <algorithm>
#include <array>
#include <cmath>

KIV_REGISTER_GAME_CLASS(PlayerObject, GameObject, RuntimeClass::nameToClassID(u"PlayerObject"))
KIV_SPAWNABLE(PlayerObject)

namespace {

// Height the entry point is measured against: an entering ship is teleported to y = -480 / 4 =
// -120.
constexpr float kDesignHeight = 480.0f;
constexpr double kStateStep = 1.0;
constexpr double kRingSeconds = 3.0;

// Clamps only x and y into the controller's bounds, e.g. x = 350 with bounds -300..300 gives 300;
// with no controller the point comes back unchanged. std::clamp needs boundsLeft <= boundsRight
// and boundsBottom <= boundsTop.
Vec3 clampToPlayField(Vec3 point)
{
    if (WorldController* controller = WorldController::current()) {
        point.x = std::clamp(point.x, controller->boundsLeft, controller->boundsRight);
        point.y = std::clamp(point.y, controller->boundsBottom, controller->boundsTop);
    }
    return point;
}

}  // namespace

void PlayerObject::Smoother::reset(Vec3 at)
{
    start = current = target = at;
    time = 0.0f;
}

void PlayerObject::Smoother::restart(Vec3 to)
{
    // Starts from the point currently shown, not the old target, so a new target arriving
    // mid-glide gives no jump.
    start = current;
    target = to;
    time = 0.0f;
}

void PlayerObject::Smoother::tick(double dt, double tickPeriod)
{
    // time runs from 0 to 1 over one tick period and then stays at 1, with z always 0. For
    // example, tickPeriod 0.05 and dt 0.02 give 0.4, so the ship is 40% of the way there, and the
    // third such frame reaches the target.
    time = std::min(time + float(dt / tickPeriod), 1.0f);
    current = {start.x + (target.x - start.x) * time, start.y + (target.y - start.y) * time, 0.0f};
}

PlayerObject::PlayerObject() = default;

std::array<KivBase*, 3> PlayerObject::parts() const
{
    return {specials(), weapon(), missileLauncher()};
}

PlayerSpecial* PlayerObject::missileLauncher() const
{
    // launcherLink is set in local_construct and netReplicate, both from a PlayerSpecial pointer,
    // which the static_cast relies on.
    return static_cast<PlayerSpecial*>(launcherLink.pTarget);
}

PlayerObject::~PlayerObject()
{
    for (KivBase* part : parts())
        if (part)
            part->destroy();
}

// --- Construction and states ------------------------------------------------------

void PlayerObject::construct(PlayerInfo* owner)
{
    PlayerObjectConstructCall call;
    call.target = this;
    call.owner = owner;
    call.callRemote();
}

void PlayerObject::local_construct(PlayerInfo* owner)
{
    NetRole& role = *NetRole::current();
    // The owner is set before setWeapon, whose local_setWeapon passes findOwner() to the new
    // weapon.
    setOwner(owner);
    setWeapon(0, 0);
    if (ShipEquipment* equipment = ShipEquipment::active()) {
        // Same order as for the weapon and the ring: register, link, set owner, then
        // post-replicate and initial state.
        PlayerSpecial* launcher = equipment->makeMissileLauncher();
        role.registerObject(launcher);
        launcherLink.setTarget(launcher);
        launcher->rpcSetOwner(owner);
        launcher->rpcNetPostReplicate();
        launcher->rpcNetOnInitialState();
    }
    auto* list = new KivBase;
    role.registerObject(list);
    specialsLink.setTarget(list);
    // Must be the first circle, because tickServer asserts that firstCircle() is the primary one.
    HitCircle* circle = addHitCircle(0.0f, 0.0f, kCircleRadius);
    circle->rpcSetPrimary(true);
    // Circles stay off until STATE_ENTERING turns them on, and go off again in STATE_DYING.
    enableCircles(false);
    rpcSetState(STATE_START, 0.0);
}

void PlayerObject::enableCircles(bool value)
{
    for (ChildIterator walk(&components); !walk.done(); walk.next())
        if (auto* circle = HitCircle::from(walk.current()))
            circle->rpcSetEnabled(value);
}

void PlayerObject::local_onStateChange()
{
    // A ship whose player has gone has no life to live.
    PlayerInfo* owner = findOwner();
    if (!owner)
        return;
    WorldController* controller = WorldController::current();
    NetRole& role = *NetRole::current();
    switch (state) {
    case STATE_START:
        if (specials())
            specials()->rpcDestroyChildren();
        rpcSetState(STATE_ENTERING, kStateStep);
        break;
    case STATE_ENTERING:
        if (shipLooks)
            shipLooks->hidePuffs();
        // Keeps the current x and drops the ship to y = -120; the recoil of kEntryDepth with decay
        // 1 then wears off over one second in placeWithRecoil.
        teleport(serverPosition.x, -kDesignHeight / 4.0f);
        recoil(kEntryDepth, 1.0f);
        setHeatReserve(1.0f);
        if (ShipEquipment* equipment = ShipEquipment::active()) {
            PlayerEffect* ring = equipment->makeShipRing();
            role.registerObject(ring);
            equipment->launchRing(ring, owner, kRingSeconds);
            ring->rpcNetPostReplicate();
            ring->rpcNetOnInitialState();
            specials()->rpcAddChild(ring);
        }
        enableCircles(true);
        rpcSetState(STATE_PLAYING, kStateStep);
        break;
    case STATE_DYING: {
        if (specials())
            specials()->rpcDestroyChildren();
        enableCircles(false);
        int32_t level = weaponLevel();
        // Keeps the larger of level - 5 and half the level: 12 becomes max(7, 6) = 7, 6 becomes
        // max(1, 3) = 3, and 0 stays 0.
        setWeapon(weaponType(), std::max(level - 5, level / 2));
        owner->setLives(owner->lives - 1);
        if (controller)
            controller->statistics.livesLost++;
        // A local game with no lives left sets no next state, so the ship stays in STATE_DYING.
        if (!owner->bOutOfLives)
            rpcSetState(STATE_START, kStateStep);
        else if (role.gameType != NetRole::GAME_LOCAL)
            rpcSetState(STATE_OUT_OF_LIVES, kStateStep);
        break;
    }
    case STATE_OUT_OF_LIVES:
        if (controller && controller->controllerState() == WorldController::STATE_WAVE) {
            // A message to one machine: sent once, by the server.
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient) {
                controller->setPlayerMessage(owner->hostID, 8, STR_TIPZOMBIE1, 10.0);
                controller->setPlayerMessage(owner->hostID, 9, STR_TIPZOMBIE2, 10.0);
            }
        }
        break;
    default:
        break;
    }
}

void PlayerObject::netPostReplicate()
{
    if (WorldController* controller = WorldController::current())
        registerComponents(controller->playerList);
    smoother.reset(serverPosition);
}

// --- Tick ---------------------------------------------------------------------

bool PlayerObject::isShielded() const
{
    if (!specials())
        return false;
    // Any PlayerEffect child with bShieldsShip shields the ship; other children are ignored.
    for (ChildIterator walk(specials()); !walk.done(); walk.next())
        if (auto* effect = dynamic_cast<PlayerEffect*>(walk.current()); effect && effect->bShieldsShip)
            return true;
    return false;
}

void PlayerObject::placeWithRecoil()
{
    // The clamp keeps r in 0..1, and squaring eases the push out: strength 40 with r = 0.5 lifts y
    // by 40 * 0.25 = 10.
    float r = std::clamp(recoilLeft, 0.0f, 1.0f);
    position = {serverPosition.x, serverPosition.y + recoilStrength * r * r, 0.0f};
    updateXform();
}

void PlayerObject::tickServer()
{
    NetRole& role = *NetRole::current();
    PlayerInfo* owner = getOwner();
    serverPosition = clampToPlayField(owner->input.control);
    placeWithRecoil();
    if (role.bTicked)
        setServerPosition(serverPosition.x, serverPosition.y, owner->input.bStill);
    // Overheating starts at an empty reserve and ends only after tick has refilled it to 1, so the
    // flag cannot flicker on and off around 0.
    if (!bOverheated && heatReserve <= 0.0f) {
        setOverheated(true);
    } else if (bOverheated && heatReserve >= 1.0f) {
        setHeatReserve(1.0f);
        setOverheated(false);
    }
    HitCircle* primary = firstCircle();
    if (!primary || !primary->bPrimary)
        KIV_ASSERT_FAILED("primary->bPrimary");
    if (state == STATE_PLAYING && !isShielded())
        checkCollisions();
    WorldController* controller = WorldController::current();
    // Out of lives during a wave, pressing fire brings the ship back through STATE_START at once;
    // lives are not touched here.
    if (state == STATE_OUT_OF_LIVES && controller && controller->controllerState() == WorldController::STATE_WAVE &&
        owner->input.bFirePressed)
        rpcSetState(STATE_START, 0.0);
}

void PlayerObject::tickClient(double time, double dt)
{
    NetRole& role = *NetRole::current();
    PlayerInfo* owner = getOwner();
    // Own ship: the owner's delayedPosition, except in playback, which keeps what
    // local_setServerPosition stored; other ships glide with the smoother.
    if (owner->hostID == role.hostUID) {
        if (role.gameType != NetRole::GAME_PLAYBACK)
            serverPosition = owner->delayedPosition;
        serverPosition = clampToPlayField(serverPosition);
    } else {
        smoother.tick(dt, role.tickPeriod);
        serverPosition = smoother.current;
    }
    placeWithRecoil();
    float v = owner->delayedStep.x;
    // Tilt moves 4 units a second toward the side of the last step and back toward 0, without
    // passing it, when there is none. At dt = 0.05 that is 0.2 a frame, so full tilt takes five
    // frames.
    float turn = 4.0f * float(dt);
    if (v > 0.0f)
        tilt += turn;
    else if (v < 0.0f)
        tilt -= turn;
    else
        tilt = tilt > 0.0f ? std::max(tilt - turn, 0.0f) : std::min(tilt + turn, 0.0f);
    tilt = std::clamp(tilt, -1.0f, 1.0f);
    flyLooks(time, dt);
}

ShipLooks* PlayerObject::looks()
{
    // Only a machine that draws has the ship's pictures: the others (tools,
    // tests of other parts of the world) show no looks.
    PlayerInfo* owner = findOwner();
    const ResourceManager* resources = ResourceManager::active();
    // Made once, the first time an owner, graphics and the spaceship resource are all present;
    // until then callers get null.
    if (!shipLooks && owner && KivGraphics::active() && resources && resources->find(false, u"spaceship"))
        shipLooks = std::make_unique<ShipLooks>(owner->playerID);
    return shipLooks.get();
}

void PlayerObject::flyLooks(double time, double dt)
{
    ShipLooks* shown = looks();
    if (!shown)
        return;
    NetRole& role = *NetRole::current();
    PlayerInfo* owner = getOwner();
    // The predictor shows only on the local player's own ship in an internet game.
    shown->bShowPredictor = role.gameType == NetRole::GAME_INTERNET && owner->hostID == role.hostUID;
    if (shown->bShowPredictor)
        shown->placePredictor(owner->controlPosition);
    ShipLooks::Flight flight;
    flight.at = position;
    flight.tilt = tilt;
    WorldController* controller = WorldController::current();
    const float starfield = controller ? controller->starfieldSpeed : 0.0f;
    // E.g. starfield 0.5 with bank 2 and 1 gives 1 + 3.5 + 1 + 0.5 = 6; bank[0] counts by size,
    // bank[1] with its sign.
    flight.thrust = 1.0f + 7.0f * starfield + std::fabs(owner->bank[0]) / 2.0f + owner->bank[1] / 2.0f;
    flight.detail = effectDetailLevel();
    shown->fly(flight, time, dt);
}

void PlayerObject::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    NetRole* role = NetRole::current();
    if (!role || !findOwner())
        return;
    if (role->bIsServer)
        tickServer();
    else
        tickClient(time, dt);
    if (shipLooks)
        shipLooks->follow(xform);
    // Both run on server and clients alike between calls: recoil falls linearly at recoilDecay per
    // second, and heat refills at coolingRate per second up to 1.
    recoilLeft = std::max(recoilLeft - recoilDecay * float(dt), 0.0f);
    heatReserve = std::min(heatReserve + coolingRate * float(dt), 1.0f);
    for (KivBase* part : parts())
        if (part)
            part->tick(time, dt);
}

void PlayerObject::renderSpecials(bool bBehind)
{
    if (!specials())
        return;
    for (ChildIterator walk(specials()); !walk.done(); walk.next())
        if (auto* effect = dynamic_cast<PlayerEffect*>(walk.current()); !effect || effect->bDrawBehind == bBehind)
            static_cast<KivBase*>(walk.current())->render();
}

// The marker under everything, the flame behind the guns, the streaks under
// the ship, and the bubble over it all.
void PlayerObject::render()
{
    if (state != STATE_ENTERING && state != STATE_PLAYING)
        return;
    GameObject::render();
    if (shipLooks)
        shipLooks->renderPredictor();
    renderSpecials(true);
    if (shipLooks)
        shipLooks->renderExhaust();
    for (KivBase* part : {static_cast<KivBase*>(weapon()), static_cast<KivBase*>(missileLauncher())})
        if (part)
            part->render();
    if (shipLooks) {
        shipLooks->renderFlares();
        shipLooks->renderShip();
    }
    renderSpecials(false);
    if (shipLooks)
        shipLooks->renderBubble();
}

// --- Replication -----------------------------------------------------------------

void PlayerObject::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // Fields go through locals, so a read changes nothing until it has been checked; both sides
    // must keep this order.
    int32_t stateNumber = state;
    float inState = float(timeInState);
    packet.doInt(stateNumber);
    packet.doFloat16(inState);
    KivBase* list = specials();
    GameObject* carried = weapon();
    PlayerSpecial* launcher = missileLauncher();
    packet.doPointer2(list);
    packet.doPointer(carried);
    packet.doPointer(launcher);
    float x = serverPosition.x, y = serverPosition.y;
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(heatReserve);
    packet.doFloat16(coolingRate);
    packet.doBool(bOverheated);
    if (packet.bWriting)
        return;
    // A state number below 0 or past STATE_OUT_OF_LIVES marks the packet bad, and a bad packet
    // applies nothing.
    if (stateNumber < 0 || stateNumber > STATE_OUT_OF_LIVES)
        packet.setError();
    if (packet.hasError())
        return;
    state = stateNumber;
    timeInState = inState;
    specialsLink.setTarget(list);
    weaponLink.setTarget(carried);
    launcherLink.setTarget(launcher);
    serverPosition = {x, y, 0.0f};
}

// --- Calls ---------------------------------------------------------------------

void PlayerObject::setServerPosition(float x, float y, bool bStill)
{
    PlayerObjectServerPositionCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.bStill = bStill;
    call.callRemote();
}

void PlayerObject::local_setServerPosition(float x, float y, float z, bool bStill)
{
    NetRole& role = *NetRole::current();
    PlayerInfo* owner = findOwner();
    if (!owner)
        return;
    // For another player's ship, the step since the last position drives tilt in tickClient, and
    // the smoother glides to the new point. The own ship follows delayedPosition instead and takes
    // the server's point only in playback or when bStill is set.
    if (owner->hostID != role.hostUID) {
        owner->delayedStep = {x - serverPosition.x, y - serverPosition.y, 0.0f};
        smoother.restart({x, y, z});
    } else if (role.gameType == NetRole::GAME_PLAYBACK || bStill) {
        serverPosition = {x, y, z};
    }
}

void PlayerObject::teleport(float x, float y)
{
    PlayerObjectTeleportCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void PlayerObject::local_teleport(float x, float y)
{
    // Resets the smoother as well, so other players' copies jump to the point instead of gliding.
    serverPosition = {x, y, 0.0f};
    smoother.reset(serverPosition);
}

void PlayerObject::setHeatReserve(float value)
{
    PlayerObjectHeatCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

void PlayerObject::local_setHeatReserve(float value)
{
    heatReserve = std::max(value, 0.0f);
}

void PlayerObject::setCoolingRate(float value)
{
    PlayerObjectCoolingCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

void PlayerObject::setOverheated(bool value)
{
    PlayerObjectOverheatCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}

void PlayerObject::local_setOverheated(bool value)
{
    bOverheated = value;
    NetRole* role = NetRole::current();
    WorldPresentation* presentation = WorldPresentation::active();
    // Feedback comes only when overheating starts, and only on a client with a presentation; the
    // server changes the flag silently.
    if (!value || !role || role->bIsServer || !presentation)
        return;
    const Language* language = Language::active();
    presentation->floatingText(language ? language->getText(STR_OVERHEAT) : u"OVERHEAT!", 0xFFFF8000,
                               {position.x, position.y + 20.0f, 0.0f}, 1.5);
    playSoundPanned(u"overheat", position.x, 0.0f, 0.0f);
}

void PlayerObject::setWeapon(int32_t type, int32_t level)
{
    PlayerObjectWeaponCall call;
    call.target = this;
    call.type = type;
    call.level = level;
    call.callRemote();
}

void PlayerObject::destroyWeapon()
{
    if (GameObject* carried = weapon()) {
        weaponLink.setTarget(nullptr);
        carried->destroy();
    }
}

void PlayerObject::local_setWeapon(int32_t type, int32_t level)
{
    destroyWeapon();
    if (ShipEquipment* equipment = ShipEquipment::active()) {
        GameObject* made = equipment->makeWeapon(type);
        NetRole::current()->registerObject(made);
        weaponLink.setTarget(made);
        equipment->constructWeapon(made, findOwner());
        made->rpcNetPostReplicate();
        made->rpcNetOnInitialState();
        equipment->setWeaponLevel(made, level);
    }
    setHeatReserve(1.0f);
}

int32_t PlayerObject::weaponType() const
{
    ShipEquipment* equipment = ShipEquipment::active();
    // Returns 0 without a weapon or equipment, so a ship with no weapon that dies is given
    // setWeapon(0, 0).
    return weapon() && equipment ? equipment->weaponType(weapon()) : 0;
}

int32_t PlayerObject::weaponLevel() const
{
    ShipEquipment* equipment = ShipEquipment::active();
    return weapon() && equipment ? equipment->weaponLevel(weapon()) : 0;
}

void PlayerObject::recoil(float strength, float decay)
{
    PlayerObjectRecoilCall call;
    call.target = this;
    call.strength = strength;
    call.decay = decay;
    call.callRemote();
}

void PlayerObject::local_recoil(float strength, float decay)
{
    // A weaker push does not cut a running one short: with 30 running, 10 is ignored and -40
    // replaces it. Once recoilLeft is 0, any push applies.
    if (recoilLeft != 0.0f && std::fabs(strength) < std::fabs(recoilStrength))
        return;
    recoilStrength = strength;
    recoilLeft = 1.0f;
    recoilDecay = decay;
}

void PlayerObject::say(int32_t textNumber, const std::u16string& text, double seconds)
{
    PlayerObjectSayCall call;
    call.target = this;
    call.textNumber = textNumber;
    call.text = text.substr(0, PlayerObjectSayCall::kMaxLength);
    call.seconds = seconds;
    call.callRemote();
}

void PlayerObject::local_say(int32_t textNumber, const std::u16string& text, double seconds)
{
    const Language* language = Language::active();
    // A textNumber of 1 or more picks the active language's string and ignores text; below 1, or
    // with no language, text is shown as given.
    std::u16string said = textNumber < 1 || !language ? text : std::u16string(language->getText(StringId(textNumber)));
    if (ShipLooks* shown = looks())
        shown->say(said, seconds);
    playSoundOnClient(u"speechBeep");
}

// --- Hits --------------------------------------------------------------------

int32_t PlayerObject::hit(GameObject*, int32_t amount, int32_t, float, float, float, HitCircle*)
{
    // Any hit kills and the whole amount is returned, whatever it is; a ship that cannot be hit
    // returns 0.
    if (state != STATE_PLAYING || isShielded())
        return 0;
    rpcSetState(STATE_DYING, 0.0);
    NetRole* role = NetRole::current();
    if (role && role->isClient()) {
        if (WorldPresentation* presentation = WorldPresentation::active())
            presentation->shipExplosion(position);
        playSoundPanned(u"explosionPlayer", position.x, 0.0f, 0.0f);
        if (WorldController* controller = WorldController::current())
            controller->shakeCameras(0.05f, 1.5f);
    }
    return amount;
}

void PlayerObject::onCollision(HitCircle* own, HitCircle* other)
{
    constexpr int32_t kRam = 5000;
    constexpr int32_t kRamKind = 1;
    GameObject* rammed = other ? other->owner : nullptr;
    // Both sides take the same ram: the ship first, at the other circle's centre, then the rammed
    // object at the ship's position.
    hit(rammed, kRam, kRamKind, other->centre.x, other->centre.y, other->centre.z, own);
    if (rammed)
        rammed->hit(this, kRam, kRamKind, position.x, position.y, position.z, other);
}

// --- Saved games ----------------------------------------------------------------

void PlayerObject::serializeProgress(int32_t mode, Packet& packet)
{
    int32_t type = weaponType(), level = weaponLevel();
    ProfileData* profile = WorldProfile::current();
    if (packet.bWriting && profile)
        profile->lastWeaponLevel = level;
    packet.doInt(type);
    packet.doInt(level);
    if (packet.bWriting)
        return;
    // A read error or an out-of-range type or level marks the packet bad and leaves the weapon as
    // it is.
    if (packet.hasError() || type < 0 || type > kMaxWeaponType || level < 0 || level > kMaxSavedWeaponLevel) {
        Logger::logFrom(u"PlayerObject::serializeProgress", u"The saved weapon is damaged; not restored.");
        packet.setError();
        return;
    }
    // In mode 0 the profile's last level caps the restored one: saved 8 with lastWeaponLevel 5
    // restores 5, and a negative lastWeaponLevel caps nothing.
    if (mode == 0 && profile && profile->lastWeaponLevel >= 0 && profile->lastWeaponLevel < level)
        level = profile->lastWeaponLevel;
    setWeapon(type, level);
}
