/*
 * Keeps one player's identity, counters, input and ship in step across machines. On the player's
 * own machine, tick reads the controls, moves and clamps a control point, and sends it with the
 * buttons on ticked frames. The server merges those records into input, runs the kill and ping
 * rules, and sends counter changes as calls that run where they travel through their local_
 * methods. Setters such as setLives or addScore only send calls, so a value changes only when the
 * local_ method runs. Saved games are read back through serializeProgress after local_construct
 * has made the ship.
 */
#include "world/PlayerInfo.h"

#include "app/ProfileData.h"
#include "core/ExecutesOnClientScope.h"
#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/WideString.h"
#include "media/KivInput.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "net/SpawnableClasses.h"
#include "text/Language.h"
#include "world/ControlSource.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfoAddScoreCall.h"
#include "world/PlayerInfoChatCall.h"
#include "world/PlayerInfoConstructCall.h"
#include "world/PlayerInfoExtraLifeScheduleCall.h"
#include "world/PlayerInfoGiveBonusCall.h"
#include "world/PlayerInfoPingCall.h"
#include "world/PlayerInfoRemotePointerCall.h"
#include "world/PlayerInfoSendInputCall.h"
#include "world/PlayerInfoSetFoodCountCall.h"
#include "world/PlayerInfoSetLivesCall.h"
#include "world/PlayerInfoSetMissilesCall.h"
#include "world/PlayerInfoSetScoreCall.h"
#include "world/PlayerObject.h"
#include "world/TouchButtons.h"
#include "world/WorldAssert.h"
#include "world/WorldConsole.h"
#include "world/WorldController.h"
#include "world/WorldPresentation.h"
#include "world/WorldProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

KIV_REGISTER_GAME_CLASS(PlayerInfo, KivBase, RuntimeClass::nameToClassID(u"PlayerInfo"))
KIV_SPAWNABLE(PlayerInfo)

namespace {

// The profile's unlockable that floats the points a player scores over the
// ship (the damage indicator floats the damage dealt over enemies).
constexpr int kPointsIndicatorUnlockable = 2;

int32_t currentFrame()
{
    // Zero before the core exists, so input frames are compared against 0 then.
    return kivCore ? kivCore->frameCounter : 0;
}

MyRootObject* worldRoot()
{
    NetRole* role = NetRole::current();
    // Null with no role, or when the role's root is of another class.
    return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
}

// Points with the language's thousands separator: 1,234,567.
std::u16string groupThousands(int64_t value)
{
    const Language* language = Language::active();
    // Falls back to a comma when no language is active.
    std::u16string separator = language ? language->getText(STR_THOUSANDSEPARATOR) : u",";
    // Works on the magnitude and adds the sign after grouping: -1234 becomes the digits 1234, then
    // 1,234, then -1,234.
    std::u16string digits = formatString(u"%d", value < 0 ? -value : value);
    std::u16string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: for
        // 1234567, before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return value < 0 ? u"-" + grouped : grouped;
}

std::u16string text(StringId id)
{
    const Language* language = Language::active();
    // Empty when no language is active.
    return language ? std::u16string(language->getText(id)) : std::u16string();
}

// How a bonus notice looks: its color, and whether it shows the points won.
struct BonusLook {
    uint32_t color;
    bool bShowsPoints;
};

// Indexed by bonus kind, with kBonusKinds entries.
constexpr BonusLook kBonusLooks[PlayerInfo::kBonusKinds] = {
    {0x800080FF, true}, {0x80FF0000, true},  {0x80FF0000, false}, {0x80FFFFFF, true},
    {0x80FF8000, true}, {0x80FF8000, true},  {0x80FF00FF, true},  {0x80808080, false},
    {0x80FFFF00, false}, {0x8000FF00, true}, {0x8000FFFF, true},  {0xC00000FF, false},
};

// The points a bonus adds; 64 bits, so that no value from a peer overflows.
int64_t bonusPoints(int32_t kind, int32_t value)
{
    WorldController* controller = WorldController::current();
    // The value is widened to 64 bits before the product: a pecking order of 3 gives 1500, weapon
    // 2 gives 3000, and firepower 5 gives 1500.
    switch (kind) {
    case PlayerInfo::BONUS_PECKING_ORDER: return int64_t(value) * 500;
    case PlayerInfo::BONUS_EXTRA_LIFE: return 50000;
    case PlayerInfo::BONUS_MAX_POWER: return 100000;
    case PlayerInfo::BONUS_WEAPON: return (int64_t(value) + 1) * 1000;
    case PlayerInfo::BONUS_FIREPOWER: return (int64_t(value) + 10) * 100;
    case PlayerInfo::BONUS_MULTI_KILL: return int64_t(value) * 100;
    case PlayerInfo::BONUS_CLEAN_SWEEP: return int64_t(value) * 50;
    // The planet number times 1000, or zero when there is no controller.
    case PlayerInfo::BONUS_EARLY_BIRD: return int64_t(controller ? controller->planet : 0) * 1000;
    // Any other kind adds no points.
    default: return 0;
    }
}

// A saved player is taken only when every counter is one a game can reach.
bool isPlausibleProgress(int32_t score, int32_t lives, int32_t food, int32_t missiles, int32_t next, int32_t step)
{
    constexpr int32_t kMostLives = 1000;
    constexpr int32_t kMostMissiles = 100000;
    constexpr int32_t kLargestStep = 1000000000;
    // Score not negative; lives 1 to 1000; food below one missile's worth; missiles 0 to 100000;
    // step from kExtraLifeSteps[0] up to 1e9; next positive and low enough that next + step still
    // fits in an int32.
    return score >= 0 && lives > 0 && lives <= kMostLives && food >= 0 && food < PlayerInfo::kFoodPerMissile &&
           missiles >= 0 && missiles <= kMostMissiles && step >= PlayerInfo::kExtraLifeSteps[0] &&
           step <= kLargestStep && next > 0 &&
           next <= std::numeric_limits<int32_t>::max() - step;
}

}  // namespace

// The second player at a shared computer has no pointer of its own to follow.
PlayerInfo::PlayerInfo()
{
    const NetRole* role = NetRole::current();
    // Pointer control starts off in a hosted game, and on otherwise, also when there is no role.
    bPointerControl = !(role && role->bHostedGame);
}

PlayerInfo::~PlayerInfo()
{
    // A ship still linked is destroyed with its player.
    if (KivBase* own = ship.pTarget)
        own->destroy();
}

uint32_t PlayerInfo::playerID2color(int32_t id)
{
    static constexpr uint32_t kColors[kMaxPlayers] = {0xFF0080FF, 0xFFFF8000, 0xFF40FF80, 0xFFFF0080};
    // An ID outside 0 to kMaxPlayers - 1 fails the assert; the table has one color per player
    // slot.
    if (id < 0 || id >= kMaxPlayers)
        KIV_ASSERT_FAILED("playerID<4");
    return kColors[id];
}

PlayerObject* PlayerInfo::getShip() const
{
    return static_cast<PlayerObject*>(ship.pTarget);
}

void PlayerInfo::netReplicate(Packet& packet)
{
    // Both sides must keep this order: host ID, ship pointer, name, player ID, the out-of-lives
    // flag, then the six counters.
    KivBase::netReplicate(packet);
    packet.doRaw(hostID);
    // The ship goes through a local pointer, so a read value is linked only after the checks
    // below.
    auto* own = getShip();
    packet.doPointer(own);
    packet.doUString(name, kMaxNameLength);
    packet.doInt(playerID);
    packet.doBool(bOutOfLives);
    for (int32_t* counter : {&score, &lives, &foodCount, &missiles, &nextExtraLifeScore, &extraLifeStep})
        packet.doInt(*counter);
    if (packet.bWriting)
        return;
    // A player ID out of range or a negative step marks the packet as failed.
    if (playerID < 0 || playerID >= kMaxPlayers || extraLifeStep < 0)
        packet.setError();
    // Control characters are stripped from a received name even when the packet failed.
    name = withoutControls(name);
    // The ship link changes only on a packet without errors; a failed packet keeps the old ship.
    if (!packet.hasError())
        ship.setTarget(own);
}

// --- Construction ---------------------------------------------------------------

void PlayerInfo::construct(uint32_t host, int32_t id, const std::u16string& playerName)
{
    // The name is cut to kMaxNameLength before sending, and the call runs local_construct where it
    // travels.
    PlayerInfoConstructCall call;
    call.target = this;
    call.hostID = host;
    call.playerID = id;
    call.name = playerName.substr(0, kMaxNameLength);
    call.callRemote();
}

void PlayerInfo::local_construct(uint32_t host, int32_t id, const std::u16string& playerName)
{
    WorldController* controller = WorldController::current();
    int32_t difficulty = controller ? controller->difficulty : 0;
    // The difficulty indexes kExtraLifeSteps, so it must be 0 to 2; no controller means difficulty
    // 0.
    if (difficulty < 0 || difficulty > 2)
        KIV_ASSERT_FAILED("GC->difficulty<=2");
    // The first extra-life score and the step between extra lives both start at the difficulty's
    // step.
    nextExtraLifeScore = extraLifeStep = kExtraLifeSteps[difficulty];
    hostID = host;
    playerID = id;
    // A name from a peer reaches screens and logs.
    name = withoutControls(playerName);

    NetRole& role = *NetRole::current();
    // Assumes a current role. The ship is registered and constructed for this player, its
    // replication calls are sent, it is put in the ship layer when the controller has one, and
    // only then is it linked.
    auto* made = new PlayerObject;
    role.registerObject(made);
    made->construct(this);
    made->rpcNetPostReplicate();
    made->rpcNetOnInitialState();
    if (KivBase* layer = controller ? controller->layer(WorldController::LAYER_SHIP) : nullptr)
        layer->rpcAddChild(made);
    ship.setTarget(made);

    // The restore is the server's alone; its calls travel to every machine,
    // which then makes the restored weapon in step with the server.
    ExecutesOnClientScope serverOnly;
    // Clients stop here. The server then reads each saved slot in order, with its index as the
    // mode, so slot 0 restores the counters and every slot reaches the ship.
    if (serverOnly.bClient)
        return;
    // The controller's construct has read its own part of the saved game:
    // the player's part follows it.
    if (MyRootObject* root = worldRoot())
        for (int32_t slot = 0; slot < int32_t(root->savegame.size()); ++slot)
            if (Packet* saved = root->savegame[size_t(slot)].get())
                serializeProgress(slot, *saved);
}

// --- Input on the player's own machine --------------------------------------------

void PlayerInfo::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    NetRole* role = NetRole::current();
    if (!role)
        return;
    // The server runs the rules for every player. A client handles input only for its own player,
    // matched by host ID, and the other players do nothing here.
    if (role->bIsServer)
        tickServer();
    else if (hostID == role->hostUID)
        tickOwnMachine(time, dt);
}

void PlayerInfo::steerWithKeys(const PlayerControls& controls, double dt)
{
    // The speed setting steps in quarters: every step changes the handling.
    float acceleration = float(std::clamp(controls.shipSpeed, 0, 4)) / 4.0f * 8192.0f + 2048.0f;
    // The speed setting 0 to 4 gives an acceleration of 2048 to 10240; setting 2 gives 2/4 × 8192
    // + 2048 = 6144.
    float step = acceleration * float(dt);
    if (controls.bLeft)
        velocity.x -= step;
    if (controls.bRight)
        velocity.x += step;
    if (controls.bUp)
        velocity.y += step;
    if (controls.bDown)
        velocity.y -= step;
    // Friction is half the acceleration per second, never carries a component past zero, and each
    // component is then capped at maxSpeed. At 6144 and dt 0.01, a held key adds 61.44 and
    // friction takes back 30.72.
    for (float* component : {&velocity.x, &velocity.y}) {
        float friction = acceleration / 2.0f * float(dt);
        if (*component > 0.0f)
            *component = std::min(std::max(*component - friction, 0.0f), maxSpeed);
        else if (*component < 0.0f)
            *component = std::max(std::min(*component + friction, 0.0f), -maxSpeed);
    }
    controlPosition.x += velocity.x * float(dt);
    controlPosition.y += velocity.y * float(dt);
    // Fire and missile stay set until the next sent record clears them, so a press between sends
    // is not lost.
    bFire = bFire || controls.bFireKey;
    bMissile = bMissile || controls.bMissileKey;
}

void PlayerInfo::tickOwnMachine(double time, double dt)
{
    NetRole& role = *NetRole::current();
    ControlSource* source = ControlSource::active();
    // The second player at a shared computer reads the second key set.
    PlayerControls controls = source ? source->read(role.hostUID, role.bHostedGame ? 1 : 0) : PlayerControls{};
    MyRootObject* root = worldRoot();
    // With an overlay or the chat line open, steering and typing stop, but the position is still
    // clamped and delayed and records still go out.
    bool bOverlayOpen = root && (root->contextOverlay || root->chatInput);
    // The mouse target is taken even while an overlay is open.
    if (controls.inputMode == PlayerControls::MODE_MOUSE)
        pointerTarget = {controls.pointerX, controls.pointerY, 0.0f};
    if (!bOverlayOpen) {
        steerWithKeys(controls, dt);
        // The mouse, the fingers and the typing of a shared computer are
        // the first player's: the second steers with its keys alone.
        if (!role.bHostedGame)
            takePointerAndTyping(controls, dt);
    }
    clampToPlayField();
    updateDelayedPosition(time, dt);
    // Records and history advance only on ticked frames. After each send, the one-shot flags and
    // keys are reset, so each press travels in one record.
    if (role.bTicked) {
        history.push_back({time, controlPosition});
        sendInput(pointerTarget, controlPosition, bFire, bMissile, pressedKey, typedChar);
        bFire = bMissile = false;
        pressedKey = typedChar = 0;
    }
}

void PlayerInfo::takePointerAndTyping(const PlayerControls& controls, double dt)
{
    // Moving faster than 1 with the keys hands control to the keys; a pointer press or a touch
    // hands it back to the pointer.
    float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (bPointerControl && speed > 1.0f)
        bPointerControl = false;
    else if (!bPointerControl && (controls.bPointerDown || !controls.touches.empty()))
        bPointerControl = true;
    if (controls.inputMode == PlayerControls::MODE_TOUCH)
        handleTouches(controls);
    steerToPointer(controls, dt);
    if (controls.inputMode == PlayerControls::MODE_MOUSE) {
        bFire = bFire || controls.bFireButton;
        bMissile = bMissile || controls.bMissileButton;
    }
    // A key or character not yet sent is kept and the newer one waits; keys are clamped into 0 to
    // kKeyCount - 1.
    if (pressedKey == 0)
        pressedKey = std::clamp(controls.newlyPressedKey, 0, kKeyCount - 1);
    if (typedChar == 0)
        typedChar = controls.typedChar;
}

void PlayerInfo::handleTouches(const PlayerControls& controls)
{
    static constexpr float kSensitivity[5] = {0.75f, 1.0f, 2.0f, 3.0f, 4.0f};
    auto near = [](const TouchPoint& touch, TouchButtons::Button button) {
        return TouchButtons::reaches(button, touch.x, touch.y);
    };
    // Fingers that have gone give up their roles.
    std::map<int32_t, int32_t> kept;
    for (const TouchPoint& touch : controls.touches)
        if (auto found = touchRoles.find(touch.tag); found != touchRoles.end())
            kept.insert(*found);
    touchRoles = std::move(kept);
    // New fingers take a role in this order: the missile button, the pause button, the fire button
    // when touchFire is 1 or 2, then steering for the first steering finger, then fire for a
    // second finger when touchFire is 3; any other finger gets none.
    for (const TouchPoint& touch : controls.touches) {
        if (touchRoles.count(touch.tag))
            continue;
        // Counts steering fingers, including those given their role earlier in this same loop.
        int32_t steering = int32_t(std::count_if(touchRoles.begin(), touchRoles.end(),
                                                 [](const auto& entry) { return entry.second == TOUCH_STEER; }));
        int32_t role = TOUCH_NONE;
        if (near(touch, TouchButtons::MISSILE))
            role = TOUCH_MISSILE;
        else if (near(touch, TouchButtons::PAUSE))
            role = TOUCH_PAUSE;
        else if ((controls.touchFire == 1 || controls.touchFire == 2) && near(touch, TouchButtons::FIRE))
            role = TOUCH_FIRE;
        else if (steering == 0)
            role = TOUCH_STEER;
        else if (steering == 1 && controls.touchFire == 3)
            role = TOUCH_FIRE;
        touchRoles[touch.tag] = role;
    }
    // Picks a factor from the sensitivity setting 0 to 4; setting 2 doubles each finger's movement
    // when touchControl is 1.
    float factor = kSensitivity[std::clamp(controls.touchSensitivity, 0, 4)];
    for (const TouchPoint& touch : controls.touches) {
        switch (touchRoles[touch.tag]) {
        case TOUCH_PAUSE:
            // Escape is sent only on the press, so a held finger sends it once.
            if (touch.bPressed)
                pressedKey = KivInput::kKeyEscape;
            break;
        case TOUCH_MISSILE:
            bMissile = bMissile || touch.bPressed;
            break;
        case TOUCH_FIRE:
            // Fires every tick the finger stays down.
            bFire = true;
            break;
        case TOUCH_STEER:
            pointerTarget = {touch.x, touch.y, 0.0f};
            // With touchControl 1 the ship follows the finger's motion; otherwise steerToPointer
            // draws it towards the finger.
            if (controls.touchControl == 1) {
                controlPosition.x += touch.dx * factor;
                controlPosition.y += touch.dy * factor;
            }
            // With touchFire 0 the steering finger fires too.
            bFire = bFire || controls.touchFire == 0;
            break;
        default:
            break;
        }
    }
}

void PlayerInfo::steerToPointer(const PlayerControls& controls, double dt)
{
    bool bMouse = controls.inputMode == PlayerControls::MODE_MOUSE;
    // Runs only under pointer control, and for touch only when touchControl is 0.
    if (!bPointerControl || !(bMouse || controls.touchControl == 0))
        return;
    // A finger aims 50 units above where it touches; the mouse aims at its own point.
    pointerOffsetY = bMouse ? 0 : 50;
    Vec3 target{pointerTarget.x, pointerTarget.y + float(pointerOffsetY), 0.0f};
    if (bMouse) {
        controlPosition = target;
        return;
    }
    // A finger draws the ship towards it at a bounded speed.
    float dx = target.x - controlPosition.x, dy = target.y - controlPosition.y;
    // At most 1024 units a second: at dt 0.02, a finger 100 away pulls the ship 20.48 towards it.
    float distance = std::sqrt(dx * dx + dy * dy);
    float step = 1024.0f * float(dt);
    if (distance <= step) {
        controlPosition = target;
    } else {
        controlPosition.x += dx / distance * step;
        controlPosition.y += dy / distance * step;
    }
}

void PlayerInfo::clampToPlayField()
{
    if (WorldController* controller = WorldController::current()) {
        // Without a controller the position is left unclamped.
        controlPosition.x = std::clamp(controlPosition.x, controller->boundsLeft, controller->boundsRight);
        controlPosition.y = std::clamp(controlPosition.y, controller->boundsBottom, controller->boundsTop);
    }
}

void PlayerInfo::updateDelayedPosition(double time, double dt)
{
    NetRole& role = *NetRole::current();
    // With no nodes there is no ping to lag by, and the delayed position stays as it was.
    if (role.nodes.empty())
        return;
    // t lags the present by the first node's ping, and history older than a second before t is
    // dropped.
    double t = time - role.nodes.front()->ping;
    while (!history.empty() && history.front().time < t - 1.0)
        history.pop_front();
    Vec3 before = delayedPosition;
    if (!history.empty()) {
        // If no record is older than t, the oldest record is used.
        delayedPosition = history.front().position;
        // Scans from the newest record for the last one before t, and interpolates towards the
        // next record, or towards the live position when it is the newest. With x 0 at 1.0 and x
        // 10 at 1.1, t = 1.05 gives f = 0.5 and x = 5.
        for (size_t i = history.size(); i-- > 0;) {
            if (history[i].time < t) {
                bool bNewest = i + 1 == history.size();
                Vec3 next = bNewest ? controlPosition : history[i + 1].position;
                double nextTime = bNewest ? time : history[i + 1].time;
                double span = nextTime - history[i].time;
                float f = span > 0.0 ? float(std::clamp((t - history[i].time) / span, 0.0, 1.0)) : 1.0f;
                Vec3 from = history[i].position;
                delayedPosition = {from.x + f * (next.x - from.x), from.y + f * (next.y - from.y), 0.0f};
                break;
            }
        }
    }
    delayedStep = {delayedPosition.x - before.x, delayedPosition.y - before.y, 0.0f};
    if (dt > 0.0) {
        // Maps the delayed velocity from -maxSpeed to maxSpeed onto -1 to 1; half of maxSpeed
        // gives 0.5.
        bank[0] = std::clamp((delayedStep.x / float(dt) + maxSpeed) / (2.0f * maxSpeed), 0.0f, 1.0f) * 2.0f - 1.0f;
        bank[1] = std::clamp((delayedStep.y / float(dt) + maxSpeed) / (2.0f * maxSpeed), 0.0f, 1.0f) * 2.0f - 1.0f;
    }
}

// --- The server's rules ----------------------------------------------------------

void PlayerInfo::tickServer()
{
    NetRole& role = *NetRole::current();
    WorldController* controller = WorldController::current();
    // A run of kills ends a second after the last kill. It scores only while no missile has been
    // used; more than three kills earn the multi-kill bonus at 100 points each, and the largest
    // run is recorded.
    if (recentKills > 0 && role.totalTime - lastKillTime > 1.0) {
        if (controller && controller->statistics.missilesUsed == 0) {
            if (recentKills > 3)
                giveBonus(BONUS_MULTI_KILL, recentKills);
            controller->statistics.largestMultikill = std::max(controller->statistics.largestMultikill, recentKills);
        }
        recentKills = 0;
    }
    // Every tenth ticked frame the pointer is sent out, and every twentieth the sender's ping,
    // except for the host ID SPECIAL_PACKET_MAGIC.
    if (role.bTicked && role.tickCount % 10 == 0)
        setRemotePointer(input.pointer.x, input.pointer.y);
    if (role.bTicked && role.tickCount % 20 == 0 && hostID != SPECIAL_PACKET_MAGIC)
        if (Node* node = role.findNodeByUID(hostID))
            setPing(float(node->ping));
    // One-shot inputs last a frame: they are cleared once bInputConsumed is set, or when no record
    // arrived this frame.
    if (bInputConsumed || lastInputFrame < currentFrame()) {
        input.bFirePressed = input.bFireReleased = false;
        input.bMissilePressed = input.bMissileReleased = false;
        input.pressedKey = input.typedChar = 0;
        bInputConsumed = false;
    }
}

void PlayerInfo::sendInput(Vec3 pointerAt, Vec3 controlAt, bool bFireHeld, bool bMissileHeld, int32_t key,
                           int32_t character)
{
    // Sends the record, which runs local_setInput where the call travels.
    PlayerInfoSendInputCall call;
    call.target = this;
    call.pointer = pointerAt;
    call.control = controlAt;
    call.bFire = bFireHeld;
    call.bMissile = bMissileHeld;
    call.pressedKey = key;
    call.typedChar = character;
    call.callRemote();
}

void PlayerInfo::local_setInput(Vec3 pointerAt, Vec3 controlAt, bool bFireHeld, bool bMissileHeld, int32_t key,
                                int32_t character)
{
    int32_t frame = currentFrame();
    // The first record of a frame resets the edges and takes its key; later records in the same
    // frame add a key only when none has come yet.
    if (lastInputFrame < frame) {
        input.bFirePressed = input.bFireReleased = false;
        input.bMissilePressed = input.bMissileReleased = false;
        input.pressedKey = key;
        input.typedChar = character;
    } else if (input.pressedKey == 0) {
        input.pressedKey = key;
        input.typedChar = character;
    }
    float dx = controlAt.x - input.control.x, dy = controlAt.y - input.control.y;
    // Still means the control point moved less than one unit since the previous record.
    input.bStill = std::sqrt(dx * dx + dy * dy) < 1.0f;
    input.pointer = pointerAt;
    input.control = controlAt;
    // Each record's edges are taken against the record before it and kept
    // for the whole frame: records held up behind a lost datagram arrive
    // together, and a press followed by its release in the same frame is
    // still a press (a missile launched, a shot fired).
    input.bFirePressed = input.bFirePressed || (bFireHeld && !input.bFireHeld);
    input.bFireReleased = input.bFireReleased || (!bFireHeld && input.bFireHeld);
    input.bMissilePressed = input.bMissilePressed || (bMissileHeld && !input.bMissileHeld);
    input.bMissileReleased = input.bMissileReleased || (!bMissileHeld && input.bMissileHeld);
    input.bFireHeld = bFireHeld;
    input.bMissileHeld = bMissileHeld;
    lastInputFrame = frame;
}

void PlayerInfo::onEnemyKilled()
{
    NetRole& role = *NetRole::current();
    // The count and time are kept on every machine that runs the call; only the server goes on to
    // give the early-bird bonus.
    recentKills++;
    lastKillTime = role.totalTime;
    // Kills are counted inside calls that run everywhere: the bonus is the
    // server's to give, and its call must travel.
    ExecutesOnClientScope serverOnly;
    if (serverOnly.bClient)
        return;
    WorldController* controller = WorldController::current();
    // Early bird: no kill counted yet in the statistics and the wave less than five seconds old.
    if (controller && controller->statistics.enemiesKilled == 0 && controller->waveTime() < 5.0)
        giveBonus(BONUS_EARLY_BIRD, 0);
}

// --- Chat ---------------------------------------------------------------------

void PlayerInfo::sendChatMessage(const std::u16string& message)
{
    PlayerInfoChatCall call;
    call.target = this;
    // Cut to kMaxChatLength before sending; the receiver cuts it again.
    call.text = message.substr(0, kMaxChatLength);
    call.callRemote();
}

void PlayerInfo::local_sendChatMessage(const std::u16string& sent)
{
    // A peer may send chat lines as fast as its line allows, and each goes
    // to every player with a beep and into every machine's log: a few go on
    // at once, then one a second, more than anyone types; the rest are
    // dropped, and counted. The sender alone is told, at the first line of
    // each run dropped: the run ends within a second, while the notice shows.
    NetRole* role = NetRole::current();
    const double now = role ? role->now() : 0.0;
    // The allowance grows by one line per second, up to kChatBurst: two idle seconds add 2.0. Each
    // line costs 1.0, and a line is dropped while less than 1.0 remains.
    chatAllowance = std::min(kChatBurst, chatAllowance + (now - chatCountedAt));
    chatCountedAt = now;
    if (chatAllowance < 1.0) {
        // Only the first drop of a run sets the sender's notice; the later drops are just counted.
        if (chatDropped++ == 0)
            if (WorldController* controller = WorldController::current())
                controller->setPlayerMessage(hostID, kChatDroppedLine, STR_CHATLINEDROPPED, kChatDroppedSeconds);
        return;
    }
    chatAllowance -= 1.0;
    // The next accepted line logs how many were dropped and resets the count.
    if (const int32_t dropped = std::exchange(chatDropped, 0))
        printWorldLine(u"PlayerInfo::local_sendChatMessage",
                       formatString(u"Dropped %d chat lines of '%s' sent faster than one a second", dropped, name));
    // Cut and stripped of control characters before it reaches the log, the message viewer and the
    // ship.
    const std::u16string message = withoutControls(std::u16string_view(sent).substr(0, kMaxChatLength));
    printWorldLine(u"PlayerInfo::local_sendChatMessage", formatString(u"Chat message: %s", message));
    // Each line goes out as a system message with a beep, prefixed with the sender's name.
    if (MyRootObject* root = worldRoot())
        root->addSystemMessage(formatString(u"%s: %s", name, message), true);
    if (PlayerObject* own = getShip())
        own->say(0, message, 0.0);
}

// --- Counters -------------------------------------------------------------------

void PlayerInfo::setRemotePointer(float x, float y)
{
    PlayerInfoRemotePointerCall call;
    call.target = this;
    call.x = x;
    call.y = y;
    call.callRemote();
}

void PlayerInfo::setPing(float seconds)
{
    PlayerInfoPingCall call;
    call.target = this;
    call.seconds = seconds;
    call.callRemote();
}

namespace {

// Fills a two-value counter call for the player and sends it; one-value calls leave the second
// value at 0.
template <class Call>
void sendCounter(PlayerInfo* player, int32_t first, int32_t second = 0)
{
    Call call;
    call.target = player;
    call.first = first;
    call.second = second;
    call.callRemote();
}

}  // namespace

void PlayerInfo::setLives(int32_t value)
{
    sendCounter<PlayerInfoSetLivesCall>(this, value);
}

void PlayerInfo::local_setLives(int32_t value)
{
    // A player out of lives keeps its count. In a local game the server also stores lives in
    // profile->savedScore, which serializeProgress later uses to cap restored lives.
    if (bOutOfLives)
        return;
    lives = value;
    NetRole* role = NetRole::current();
    if (role && role->bIsServer && role->gameType == NetRole::GAME_LOCAL)
        if (ProfileData* profile = WorldProfile::current())
            profile->savedScore = value;
    // Zero or fewer lives set bOutOfLives, and nothing here clears it.
    if (value <= 0)
        bOutOfLives = true;
}

void PlayerInfo::setExtraLifeSchedule(int32_t next, int32_t step)
{
    sendCounter<PlayerInfoExtraLifeScheduleCall>(this, next, step);
}

void PlayerInfo::addScore(int32_t points)
{
    sendCounter<PlayerInfoAddScoreCall>(this, points);
}

void PlayerInfo::local_addScore(int32_t points)
{
    if (bOutOfLives)
        return;
    // The score is summed in 64 bits and clamped to 0 to the int32 maximum, while the statistic
    // gets the raw points.
    score = int32_t(std::clamp(int64_t(score) + points, int64_t(0), int64_t(std::numeric_limits<int32_t>::max())));
    if (WorldController* controller = WorldController::current())
        controller->statistics.score += points;
    // The schedule stops where the next score would pass the largest score.
    while (extraLifeStep > 0 && score >= nextExtraLifeScore &&
           nextExtraLifeScore <= std::numeric_limits<int32_t>::max() - extraLifeStep) {
        // Each pass sends the next threshold one step on, an extra-life bonus and one more life.
        setExtraLifeSchedule(nextExtraLifeScore + extraLifeStep, extraLifeStep);
        giveBonus(BONUS_EXTRA_LIFE, 0);
        setLives(lives + 1);
    }
    NetRole* role = NetRole::current();
    WorldPresentation* presentation = WorldPresentation::active();
    ProfileData* profile = WorldProfile::current();
    PlayerObject* own = getShip();
    // The floating +points shows only on a client in a local game, with the unlockable on, for a
    // gain, and when there is a ship.
    if (role && role->isClient() && role->gameType == NetRole::GAME_LOCAL && presentation && profile &&
        profile->unlockableSetting[kPointsIndicatorUnlockable] && points > 0 && own)
        presentation->floatingText(formatString(u"+%d", points), 0xFF00FF00, own->position, 0.75);
}

void PlayerInfo::setScore(int32_t value)
{
    sendCounter<PlayerInfoSetScoreCall>(this, value);
}

void PlayerInfo::giveBonus(int32_t kind, int32_t value)
{
    sendCounter<PlayerInfoGiveBonusCall>(this, kind, value);
}

void PlayerInfo::local_giveBonus(int32_t kind, int32_t value)
{
    if (kind < 0 || kind >= kBonusKinds)
        KIV_ERROR(u"Unknown bonus");
    int64_t points = bonusPoints(kind, value);
    // Points are capped at the int32 maximum before addScore; kinds with no points add nothing.
    if (points > 0)
        addScore(int32_t(std::min<int64_t>(points, std::numeric_limits<int32_t>::max())));
    NetRole* role = NetRole::current();
    WorldPresentation* presentation = WorldPresentation::active();
    // The sound and the notice are for clients only.
    if (!role || role->bIsServer || !presentation)
        return;
    // At one computer the first player's client sounds both players'
    // bonuses, and the second player's keeps silent.
    if (hostID == role->hostUID || role->gameType == NetRole::GAME_HOSTED)
        playSoundOnClient(kind == BONUS_EXTRA_LIFE     ? u"extraLife"
                          : kind == BONUS_EXTRA_MISSILE ? u"extraMissile"
                                                        : u"bonusBeep");
    // Only the player's own machine shows the notice.
    if (hostID != role->hostUID)
        return;
    // Weapon bonuses with a value of 0 to 6 are titled with the weapon's name; every other bonus
    // with its kind's name.
    std::u16string title = kind == BONUS_WEAPON && value >= 0 && value < 7 ? text(StringId(STR_WEAPONNAME0 + value))
                                                                           : text(StringId(STR_BONUSNAME0 + kind));
    std::u16string pointsLine;
    // Medals show their value, grouped; other kinds show the points only where the table says so.
    if (kind == BONUS_MEDALS)
        pointsLine = u"(\f" + groupThousands(value) + u")";
    else if (kBonusLooks[kind].bShowsPoints)
        pointsLine = groupThousands(points);
    presentation->bonusNotice(kBonusLooks[kind].color, title, pointsLine);
}

void PlayerInfo::setFoodCount(int32_t value)
{
    sendCounter<PlayerInfoSetFoodCountCall>(this, value);
}

void PlayerInfo::local_setFoodCount(int32_t value)
{
    foodCount = value;
    // A full food count turns into one missile and a bonus, and the count starts again at 0.
    if (value >= kFoodPerMissile) {
        setMissiles(missiles + 1);
        giveBonus(BONUS_EXTRA_MISSILE, 0);
        foodCount = 0;
    }
}

void PlayerInfo::setMissiles(int32_t value)
{
    sendCounter<PlayerInfoSetMissilesCall>(this, value);
}

// --- Saved games ---------------------------------------------------------------------

void PlayerInfo::serializeProgress(int32_t mode, Packet& packet)
{
    ProfileData* profile = WorldProfile::current();
    // Mode 0 carries the player's own counters; every mode then reaches the ship's part.
    if (mode == 0) {
        // Counters go through locals, so read values are applied only after the checks, and only
        // through the counter calls.
        int32_t savedScore = score, savedLives = lives, food = foodCount, stock = missiles;
        int32_t next = nextExtraLifeScore, step = extraLifeStep;
        // On writing, the profile's savedScore is set to the current lives.
        if (packet.bWriting && profile)
            profile->savedScore = lives;
        for (int32_t* counter : {&savedScore, &savedLives, &food, &stock, &next, &step})
            packet.doInt(*counter);
        if (!packet.bWriting) {
            if (packet.hasError() || !isPlausibleProgress(savedScore, savedLives, food, stock, next, step)) {
                Logger::logFrom(u"PlayerInfo::serializeProgress", u"The saved player is damaged; not restored.");
                packet.setError();
                return;
            }
            // A stored lives count lower than the saved one caps the restored lives: saved 5 and
            // stored 3 restore 3.
            if (profile && profile->savedScore > 0 && profile->savedScore < savedLives)
                savedLives = profile->savedScore;
            setScore(savedScore);
            setLives(savedLives);
            setFoodCount(food);
            setMissiles(stock);
            setExtraLifeSchedule(next, step);
        }
    }
    // A damaged player has already returned, so the ship does not read its part.
    if (PlayerObject* own = getShip())
        own->serializeProgress(mode, packet);
}
