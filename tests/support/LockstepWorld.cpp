#include "support/LockstepWorld.h"

#include "core/ChildIterator.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "net/Node.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/ComponentRef.h"
#include "world/FryingPan.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include "support/RegisteredSound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <typeinfo>
#include <set>

// Each class is registered under an ID computed from its own name: u## #Class turns the class name
// into a UTF-16 literal for nameToClassID.
#define STAND_IN(Class, Base) KIV_REGISTER_GAME_CLASS(Class, Base, RuntimeClass::nameToClassID(u## #Class))
STAND_IN(StandInController, KivBase)
STAND_IN(StandInControllerConstructCall, RPC)
STAND_IN(StandInPauseMenu, KivBase)
STAND_IN(StandInWeapon, GameObject)
STAND_IN(StandInWeaponLevelCall, RPC)
STAND_IN(StandInLauncher, PlayerSpecial)
STAND_IN(StandInRing, PlayerEffect)
STAND_IN(StandInRingLaunchCall, RPC)
STAND_IN(StandInTarget, GameObject)
STAND_IN(StandInPickup, Collectible)
STAND_IN(StandInPlaceCall, RPC)
STAND_IN(StandInWave, KivBase)
#undef STAND_IN
// What the server spawns of the stand-ins, the clients may make.
KIV_SPAWNABLE(StandInController)
KIV_SPAWNABLE(StandInPauseMenu)
KIV_SPAWNABLE(StandInWeapon)
KIV_SPAWNABLE(StandInLauncher)
KIV_SPAWNABLE(StandInRing)
KIV_SPAWNABLE(StandInTarget)
KIV_SPAWNABLE(StandInPickup)
KIV_SPAWNABLE(StandInWave)

namespace {

WorldController* makeController()
{
    return new StandInController;
}

KivBase* makePauseMenu()
{
    return new StandInPauseMenu;
}

ChatLine* makeChatLine()
{
    return new StandInChatLine;
}


}  // namespace

// --- Stand-ins ---------------------------------------------------------------------

int32_t StandInController::nextDifficulty = 0;
int32_t StandInChatLine::made = 0;
bool StandInChatLine::bFinishNow = false;

// Builds no layers here: the construct call carries the current nextDifficulty, and its execute
// runs local_construct with that value.
void StandInController::construct()
{
    StandInControllerConstructCall call;
    call.target = this;
    call.difficulty = nextDifficulty;
    call.callRemote();
}

void StandInController::local_construct(int32_t newDifficulty)
{
    difficulty = newDifficulty;
    // Layers are plain KivBase objects added in order; layer() finds them by position among the
    // children, so this order is what ties each Layer value to its object.
    for (int i = 0; i < LAYER_COUNT; ++i) {
        auto* made = new KivBase;
        NetRole::current()->registerObject(made);
        rpcAddChild(made);
    }
}

// Follows `which` links from the first child, so layer 2 is the third child; with fewer children
// the walk reaches null and null is returned.
KivBase* StandInController::layer(Layer which)
{
    BasicLink* child = pFirstChild;
    for (int i = 0; child && i < which; ++i)
        child = child->pNext;
    return static_cast<KivBase*>(child);
}

void StandInController::setPlayerMessage(uint32_t hostUID, int32_t, int32_t textNumber, double)
{
    playerMessages.emplace_back(hostUID, textNumber);
}

void StandInController::shakeCameras(float, float)
{
    shakes++;
}

// Difficulty and then state follow the base fields; writer and reader must keep this order.
void StandInController::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doInt(difficulty);
    packet.doInt(state);
}

namespace {

// The target read as a T; an object of another class is refused.
template <class T>
void typedTarget(RPC& record, Packet& packet)
{
    // The pointer goes through doPointer as a T*, and the result is written back, so on the
    // reading side target holds what the packet named.
    auto* typed = static_cast<T*>(record.target);
    packet.doPointer(typed);
    record.target = typed;
}

}  // namespace

void StandInControllerConstructCall::serializeArgs(Packet& packet)
{
    typedTarget<StandInController>(*this, packet);
    packet.doInt(difficulty);
}

void StandInControllerConstructCall::execute()
{
    static_cast<StandInController*>(target)->local_construct(difficulty);
}

void StandInWeapon::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    packet.doInt(type);
    packet.doInt(level);
}

void StandInWeaponLevelCall::serializeArgs(Packet& packet)
{
    typedTarget<StandInWeapon>(*this, packet);
    packet.doInt(level);
}

void StandInWeaponLevelCall::execute()
{
    static_cast<StandInWeapon*>(target)->level = level;
}

void StandInLauncher::launch(float, float, float)
{
    launches++;
}

// The countdown runs on every machine, but only the server ends the ring; at dt 0.01 a 3 s ring
// ends after about 300 ticks.
void StandInRing::tick(double time, double dt)
{
    PlayerEffect::tick(time, dt);
    NetRole* role = NetRole::current();
    secondsLeft -= float(dt);
    if (role && role->bIsServer && secondsLeft <= 0.0f)
        bDead = true;
}

void StandInRing::netReplicate(Packet& packet)
{
    PlayerEffect::netReplicate(packet);
    // Sent as a 16-bit float, so other machines hold a rounded time.
    packet.doFloat16(secondsLeft);
}

void StandInRingLaunchCall::serializeArgs(Packet& packet)
{
    typedTarget<StandInRing>(*this, packet);
    packet.doPointer(owner);
    packet.doFloat16(seconds);
}

void StandInRingLaunchCall::execute()
{
    auto* ring = static_cast<StandInRing*>(target);
    ring->setOwner(owner);
    ring->secondsLeft = seconds;
}

int32_t StandInTarget::hit(GameObject*, int32_t amount, int32_t kind, float x, float y, float z, HitCircle* circle)
{
    hits++;
    lastAmount = amount;
    lastKind = kind;
    lastAt = {x, y, z};
    lastCircle = circle;
    return amount;
}

// Joins the current controller's target list once replicated; with no current controller nothing
// is registered.
void StandInTarget::netPostReplicate()
{
    if (WorldController* controller = WorldController::current())
        registerComponents(controller->targetList);
}

void StandInPickup::netReplicate(Packet& packet)
{
    Collectible::netReplicate(packet);
    packet.doFloat16(boundsRadius);
}

void StandInPlaceCall::serializeArgs(Packet& packet)
{
    typedTarget<GameObject>(*this, packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doFloat16(radius);
    packet.doInt(points);
    packet.doInt(circles);
}

void StandInPlaceCall::execute()
{
    auto* object = static_cast<GameObject*>(target);
    object->placeAt(x, y);
    object->pointValue = points;
    // A pick-up's bounds radius is the given radius divided by kPickupSensitivity. Any other
    // object gets circles clamped to 0..8, each of that radius and spaced one radius apart along
    // x: 3 circles of radius 16 sit at offsets 0, 16 and 32.
    if (auto* pickup = dynamic_cast<StandInPickup*>(object))
        pickup->boundsRadius = radius / Collectible::kPickupSensitivity;
    else
        for (int32_t i = 0; i < std::clamp(circles, 0, 8); ++i)
            object->addHitCircle(float(i) * radius, 0.0f, radius);
}

StandInWave* StandInWave::build(int32_t count)
{
    NetRole& role = *NetRole::current();
    auto* wave = new StandInWave;
    role.registerObject(wave);
    for (int32_t i = 0; i < count; ++i) {
        auto* target = new StandInTarget;
        role.registerObject(target);
        StandInPlaceCall call;
        call.target = target;
        // Ten targets per row from x -315 to 315 in steps of 70, each row 40 lower than the last
        // from y 150; target 12 lands at (-175, 110).
        call.x = float(i % 10) * 70.0f - 315.0f;
        call.y = 150.0f - float(i / 10) * 40.0f;
        call.radius = 16.0f;
        call.callRemote();
        target->rpcNetPostReplicate();
        target->rpcNetOnInitialState();
        wave->rpcAddChild(target);
    }
    return wave;
}

void StandInWave::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // The walk over the wave layer deletes it, through the network delete.
    NetRole* role = NetRole::current();
    // Only the server ends an empty wave; clients wait for the network delete.
    if (role && role->bIsServer && !getFirstChild())
        bDead = true;
}

GameObject* StandInEquipment::makeWeapon(int32_t type)
{
    auto* made = new StandInWeapon;
    made->type = type;
    return made;
}

// The level change travels as a call, so it applies where the call executes rather than by
// assigning here.
void StandInEquipment::setWeaponLevel(GameObject* weapon, int32_t level)
{
    StandInWeaponLevelCall call;
    call.target = weapon;
    call.level = level;
    call.callRemote();
}

int32_t StandInEquipment::weaponType(GameObject* weapon)
{
    return static_cast<StandInWeapon*>(weapon)->type;
}

int32_t StandInEquipment::weaponLevel(GameObject* weapon)
{
    return static_cast<StandInWeapon*>(weapon)->level;
}

void StandInEquipment::launchRing(PlayerEffect* ring, PlayerInfo* owner, double seconds)
{
    StandInRingLaunchCall call;
    call.target = ring;
    call.owner = owner;
    call.seconds = float(seconds);
    call.callRemote();
}

// Entries are filed under the current role's host UID, or 0 when no role is current.
void RecordingPresentation::note(std::u16string what, std::u16string text)
{
    NetRole* role = NetRole::current();
    shown[role ? role->hostUID : 0].push_back({std::move(what), std::move(text)});
}

void RecordingPresentation::playSound(const std::u16string& name)
{
    // Fails the test when the name is not a registered sound, then records it like any other
    // entry.
    expectRegisteredSound(name);
    note(u"sound", name);
}

void RecordingPresentation::playPanned(const std::u16string& name, float, float frequencyFactor)
{
    expectRegisteredSound(name);
    NetRole* role = NetRole::current();
    pitches[role ? role->hostUID : 0].emplace_back(name, frequencyFactor);
    note(u"sound", name);
}

void RecordingPresentation::floatingText(const std::u16string& text, uint32_t, Vec3, double)
{
    note(u"floating", text);
}

void RecordingPresentation::windDownTransition()
{
    note(u"transition", u"");
}

void RecordingPresentation::shipExplosion(Vec3)
{
    note(u"explosion", u"");
}

void RecordingPresentation::bonusNotice(uint32_t, const std::u16string& title, const std::u16string& pointsLine)
{
    note(u"bonus", title + u"|" + pointsLine);
}

void RecordingPresentation::systemMessage(const std::u16string& text)
{
    note(u"message", text);
}

// Texts of that kind in the order they were shown; an unknown host UID gives an empty list.
std::vector<std::u16string> RecordingPresentation::of(uint32_t hostUID, const std::u16string& what) const
{
    std::vector<std::u16string> found;
    if (auto entry = shown.find(hostUID); entry != shown.end())
        for (const Shown& item : entry->second)
            if (item.what == what)
                found.push_back(item.text);
    return found;
}

// --- The harness ---------------------------------------------------------------------

namespace {

// The stand-in weapons' type and level agree on every machine.
std::string compareStandInWeapons(KivBase* a, KivBase* b)
{
    auto* weaponA = dynamic_cast<StandInWeapon*>(a);
    auto* weaponB = dynamic_cast<StandInWeapon*>(b);
    // An empty string means no disagreement, and so does a pair that is not two weapons; otherwise
    // a line such as "weapon 2/1 against 2/3".
    if (!weaponA || !weaponB || (weaponA->type == weaponB->type && weaponA->level == weaponB->level))
        return "";
    char text[96];
    std::snprintf(text, sizeof text, "weapon %d/%d against %d/%d", weaponA->type, weaponA->level, weaponB->type,
                  weaponB->level);
    return text;
}

}  // namespace

LockstepWorld::LockstepWorld(int clientCount, int32_t gameType, LineConditions conditions,
                             WorldController::Maker controllerMaker)
    : LoopbackWorld(clientCount, gameType, conditions), seedBefore(randomSeed)
{
    // The clients' effects and the lossy line draw from the process-wide
    // generator: every world starts it where a fresh process does, so that
    // what one test's machines do never hangs on the tests run before it in
    // the same process.
    randomSeed = kFreshProcessSeed;
    WorldController::setMaker(controllerMaker ? controllerMaker : makeController);
    WorldOverlay::setPauseMenuMaker(makePauseMenu);
    ChatLine::setMaker(makeChatLine);
    ShipEquipment::install(&equipment);
    WorldPresentation::install(&presentation);
    comparers.push_back(compareStandInWeapons);
    // Opening comes only after every maker, the equipment and the presentation are installed.
    open();
}

LockstepWorld::~LockstepWorld()
{
    close();
    WorldPresentation::install(nullptr);
    ShipEquipment::install(nullptr);
    ChatLine::setMaker(nullptr);
    WorldOverlay::setPauseMenuMaker(nullptr);
    WorldController::setMaker(nullptr);
    // Puts back the generator state saved before this world reset it.
    randomSeed = seedBefore;
}

StandInController* LockstepWorld::controller(NetRole& role) const
{
    MyRootObject* found = root(role);
    // Null when the role has no root or its controller is not a StandInController, as with the
    // game's own controller.
    return found ? dynamic_cast<StandInController*>(found->gameController) : nullptr;
}

StandInTarget* LockstepWorld::addTarget(float x, float y, float radius, int32_t circles)
{
    // Targets carry no points and go on the enemy layer.
    return place<StandInTarget>(x, y, radius, 0, circles, WorldController::LAYER_ENEMY);
}

StandInPickup* LockstepWorld::addPickup(float x, float y, float radius, int32_t points)
{
    // One circle is passed, but execute gives a pick-up a bounds radius instead of circles.
    return place<StandInPickup>(x, y, radius, points, 1, WorldController::LAYER_PICKUP);
}

