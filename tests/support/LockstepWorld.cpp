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

constexpr char16_t kGameId[] = u"QZ7 lockstep";
constexpr double kVersion = 3.79;
constexpr double kTickPeriod = 0.05;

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
    for (int i = 0; i < LAYER_COUNT; ++i) {
        auto* made = new KivBase;
        NetRole::current()->registerObject(made);
        rpcAddChild(made);
    }
}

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
    if (role && role->bIsServer && !getFirstChild())
        bDead = true;
}

GameObject* StandInEquipment::makeWeapon(int32_t type)
{
    auto* made = new StandInWeapon;
    made->type = type;
    return made;
}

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

void RecordingPresentation::note(std::u16string what, std::u16string text)
{
    NetRole* role = NetRole::current();
    shown[role ? role->hostUID : 0].push_back({std::move(what), std::move(text)});
}

void RecordingPresentation::playSound(const std::u16string& name)
{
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

std::vector<std::u16string> RecordingPresentation::of(uint32_t hostUID, const std::u16string& what) const
{
    std::vector<std::u16string> found;
    if (auto entry = shown.find(hostUID); entry != shown.end())
        for (const Shown& item : entry->second)
            if (item.what == what)
                found.push_back(item.text);
    return found;
}

PlayerControls InjectedControls::read(uint32_t hostUID, int32_t)
{
    for (size_t i = 0; i < clients.size(); ++i)
        if (clients[i]->hostUID == hostUID)
            return byClient[i];
    return {};
}

LockstepServer::LockstepServer(int32_t gameType, int32_t maxClients)
    : Server(gameType, maxClients, kGameId, kVersion, u"server", kTickPeriod)
{
}

LockstepClient::LockstepClient(int32_t gameType, std::u16string name)
    : Client(gameType, kGameId, kVersion, std::move(name), kTickPeriod)
{
}

// --- The harness ---------------------------------------------------------------------

LockstepWorld::LockstepWorld(int clientCount, int32_t gameType, LineConditions conditions,
                             WorldController::Maker controllerMaker)
    : previousCore(kivCore), line(conditions)
{
    kivCore = &core;
    WorldController::setMaker(controllerMaker ? controllerMaker : makeController);
    WorldOverlay::setPauseMenuMaker(makePauseMenu);
    ChatLine::setMaker(makeChatLine);
    ShipEquipment::install(&equipment);
    WorldPresentation::install(&presentation);
    ControlSource::install(&injected);
    server = std::make_unique<LockstepServer>(gameType, std::max(clientCount, 1));
    std::vector<Client*> started;
    for (int i = 0; i < clientCount; ++i) {
        clients.push_back(std::make_unique<LockstepClient>(gameType, u"player" + std::u16string(1, u'1' + i)));
        started.push_back(clients.back().get());
        injected.clients.push_back(clients.back().get());
    }
    injected.byClient.resize(clients.size());
    // The server's root starts as the running role, as the network manager starts it.
    asServer([&] { startOverLoopback(*server, started, line); });
}

LockstepWorld::~LockstepWorld()
{
    playback.reset();
    clients.clear();
    server.reset();
    ControlSource::install(nullptr);
    WorldPresentation::install(nullptr);
    ShipEquipment::install(nullptr);
    ChatLine::setMaker(nullptr);
    WorldOverlay::setPauseMenuMaker(nullptr);
    WorldController::setMaker(nullptr);
    kivCore = previousCore;
}

void LockstepWorld::stepClock()
{
    host.clock.advance(kFrame);
    // The roles step with the engine's frame, as in the game.
    core.timer.previousTime = core.timer.currentTime;
    core.timer.currentTime += kFrame;
    core.frameCounter++;
}

void LockstepWorld::frame(std::vector<double>* tickSeconds)
{
    stepClock();
    double now = host.network.getTime();
    if (tickSeconds)
        tickSeconds->clear();
    const auto timedTick = [&](NetRole& role) {
        const auto start = std::chrono::steady_clock::now();
        role.tick(now, kFrame);
        if (tickSeconds)
            tickSeconds->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    timedTick(*server);
    for (auto& client : clients) {
        for (int i = 0; i < extraClientDraws; ++i)
            globalRandomDraw();
        timedTick(*client);
    }
}

bool LockstepWorld::playBack(const std::u16string& fileName, double seconds)
{
    playback = std::make_unique<LockstepClient>(NetRole::GAME_PLAYBACK, u"viewer");
    playback->startPlayback(fileName);
    for (double spent = 0.0; spent < seconds && playback->quitReason == 0; spent += kFrame) {
        stepClock();
        playback->tick(host.network.getTime(), kFrame);
    }
    return playback->quitReason == NetRole::QUIT_PLAYBACK_FINISHED;
}

LockstepClient& LockstepWorld::addClient()
{
    server->maxConnections++;
    int32_t gameType = server->gameType;
    clients.push_back(std::make_unique<LockstepClient>(gameType, u"player" + std::u16string(1, char16_t(u'1' + clients.size()))));
    LockstepClient& client = *clients.back();
    injected.clients.push_back(&client);
    injected.byClient.resize(clients.size());
    client.connection = openLoopbackConnection(0, line);
    client.bOwnsConnection = true;
    client.start(NetAddress(NetAddress::kLocalhostIP, server->connection->address.getPort()));
    return client;
}

void LockstepWorld::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

bool LockstepWorld::runUntil(const std::function<bool()>& done, double seconds)
{
    for (double spent = 0.0; spent < seconds; spent += kFrame) {
        if (done())
            return true;
        frame();
    }
    return done();
}

bool LockstepWorld::allJoined()
{
    for (size_t i = 0; i < clients.size(); ++i) {
        if (clients[i]->getNumNodes() != 1 || clients[i]->bAwaitingInitialState)
            return false;
        for (NetRole* role : roles())
            if (!ship(int(i), role))
                return false;
    }
    return true;
}

std::string LockstepWorld::settle(double seconds)
{
    std::string report;
    runUntil([&] { return (report = compare()).empty(); }, seconds);
    return report;
}

MyRootObject* LockstepWorld::root(NetRole& role) const
{
    return dynamic_cast<MyRootObject*>(role.root);
}

StandInController* LockstepWorld::controller(NetRole& role) const
{
    MyRootObject* found = root(role);
    return found ? dynamic_cast<StandInController*>(found->gameController) : nullptr;
}

WorldController* LockstepWorld::worldController(NetRole& role) const
{
    MyRootObject* found = root(role);
    return found ? found->controller() : nullptr;
}

PlayerInfo* LockstepWorld::player(int client, NetRole* on)
{
    NetRole& role = on ? *on : *server;
    MyRootObject* found = root(role);
    return found ? found->findPlayerInfoByHostID(hostOf(client)) : nullptr;
}

PlayerObject* LockstepWorld::ship(int client, NetRole* on)
{
    PlayerInfo* found = player(client, on);
    return found ? found->getShip() : nullptr;
}

PlayerControls& LockstepWorld::controls(int client)
{
    return injected.byClient[size_t(client)];
}

void LockstepWorld::asRole(NetRole& role, const std::function<void()>& code)
{
    KivNetwork& network = host.network;
    NetRole* previous = network.THEROLE;
    network.THEROLE = &role;
    code();
    network.THEROLE = previous;
}


StandInTarget* LockstepWorld::addTarget(float x, float y, float radius, int32_t circles)
{
    return place<StandInTarget>(x, y, radius, 0, circles, WorldController::LAYER_ENEMY);
}

StandInPickup* LockstepWorld::addPickup(float x, float y, float radius, int32_t points)
{
    return place<StandInPickup>(x, y, radius, points, 1, WorldController::LAYER_PICKUP);
}

int32_t LockstepWorld::killReleasedEnemies()
{
    int32_t killed = 0;
    asServer([&] {
        WorldController* onServer = worldController(*server);
        if (!onServer)
            return;
        std::vector<GameObject*> doomed;
        for (ChildIterator walk(&onServer->targetList); !walk.done(); walk.next()) {
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            GameObject* owner = circle ? circle->owner : nullptr;
            if (owner && !owner->bUntouchable && !owner->bDead &&
                std::find(doomed.begin(), doomed.end(), owner) == doomed.end())
                doomed.push_back(owner);
        }
        for (GameObject* owner : doomed)
            owner->destroy();
        killed = int32_t(doomed.size());
    });
    return killed;
}

std::vector<NetRole*> LockstepWorld::roles()
{
    std::vector<NetRole*> all{server.get()};
    for (auto& client : clients)
        all.push_back(client.get());
    return all;
}

bool nearOnWire(float a, float b)
{
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) / 512.0f + 0.01f;
}

namespace {

template <class... Args>
std::string printedLine(const char* format, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

uint32_t parentUID(KivBase* object, NetRole& role)
{
    auto* parent = dynamic_cast<KivBase*>(object->pParent);
    return parent == &role ? 0xFFFFFFFFu : parent ? uint32_t(parent->objectUID) : 0u;
}

// Children that are not registered are one machine's looks (a beam's bolt
// and flares on a client): they need not agree.
int32_t registeredChildren(KivBase* object)
{
    int32_t count = 0;
    for (ChildIterator walk(object); !walk.done(); walk.next())
        count += static_cast<KivBase*>(walk.current())->isValidUID();
    return count;
}

std::string compareObjects(KivBase* a, KivBase* b, NetRole& roleA, NetRole& roleB)
{
    if (a->getRuntimeClass() != b->getRuntimeClass())
        return "another class";
    if (parentUID(a, roleA) != parentUID(b, roleB))
        return printedLine("parent %u against %u", parentUID(a, roleA), parentUID(b, roleB));
    if (registeredChildren(a) != registeredChildren(b))
        return "another number of children";
    if (auto* objectA = dynamic_cast<GameObject*>(a)) {
        auto* objectB = static_cast<GameObject*>(b);
        if (objectA->state != objectB->state)
            return printedLine("state %d against %d", objectA->state, objectB->state);
        // A pan circles on each machine's own clock between the server's
        // corrections: its angle, not its place, is what agrees.
        bool bOrbits = dynamic_cast<FryingPan*>(a) != nullptr;
        if (!bOrbits && (!nearOnWire(objectA->position.x, objectB->position.x) ||
                         !nearOnWire(objectA->position.y, objectB->position.y)))
            return printedLine("position (%g, %g) against (%g, %g) (%s)", objectA->position.x, objectA->position.y,
                             objectB->position.x, objectB->position.y, typeid(*objectA).name());
        if (objectA->bUntouchable != objectB->bUntouchable || objectA->findOwner() != nullptr) {
            uint32_t ownerA = objectA->findOwner() ? uint32_t(static_cast<KivBase*>(objectA->owner2.pTarget)->objectUID) : 0;
            uint32_t ownerB = objectB->findOwner() ? uint32_t(static_cast<KivBase*>(objectB->owner2.pTarget)->objectUID) : 0;
            if (ownerA != ownerB || objectA->bUntouchable != objectB->bUntouchable)
                return "another owner or touchability";
        }
    }
    if (auto* circleA = dynamic_cast<HitCircle*>(a)) {
        auto* circleB = static_cast<HitCircle*>(b);
        if (circleA->bEnabled != circleB->bEnabled || circleA->bPrimary != circleB->bPrimary ||
            circleA->radius != circleB->radius)
            return "another circle";
    }
    if (auto* playerA = dynamic_cast<PlayerInfo*>(a)) {
        auto* playerB = static_cast<PlayerInfo*>(b);
        if (playerA->hostID != playerB->hostID || playerA->playerID != playerB->playerID ||
            playerA->score != playerB->score || playerA->lives != playerB->lives ||
            playerA->foodCount != playerB->foodCount || playerA->missiles != playerB->missiles ||
            playerA->nextExtraLifeScore != playerB->nextExtraLifeScore ||
            playerA->bOutOfLives != playerB->bOutOfLives)
            return printedLine("player counters: score %d/%d lives %d/%d food %d/%d missiles %d/%d", playerA->score,
                             playerB->score, playerA->lives, playerB->lives, playerA->foodCount, playerB->foodCount,
                             playerA->missiles, playerB->missiles);
    }
    if (auto* shipA = dynamic_cast<PlayerObject*>(a)) {
        auto* shipB = static_cast<PlayerObject*>(b);
        if (shipA->bOverheated != shipB->bOverheated || shipA->weapon() != nullptr) {
            int32_t uidA = shipA->weapon() ? shipA->weapon()->objectUID : 0;
            int32_t uidB = shipB->weapon() ? shipB->weapon()->objectUID : 0;
            if (uidA != uidB || shipA->bOverheated != shipB->bOverheated)
                return "another weapon or heat state";
        }
    }
    if (auto* nodeA = dynamic_cast<AttachNode*>(a)) {
        auto* nodeB = static_cast<AttachNode*>(b);
        auto uidOf = [](const KivBase* object) { return object ? uint32_t(object->objectUID) : 0u; };
        if (uidOf(nodeA->parent.pTarget) != uidOf(nodeB->parent.pTarget) ||
            uidOf(nodeA->finishedList()) != uidOf(nodeB->finishedList()) || nodeA->bLoop != nodeB->bLoop ||
            nodeA->angleMode != nodeB->angleMode || nodeA->bRemoveOwnerWhenDone != nodeB->bRemoveOwnerWhenDone)
            return "another node set-up";
        // A running command moves each machine's node on that machine's clock
        // from when the command arrived: the places agree once it is over.
        if (!nodeA->runningMotion() && !nodeB->runningMotion() &&
            (!nearOnWire(nodeA->position.x, nodeB->position.x) || !nearOnWire(nodeA->position.y, nodeB->position.y) ||
             !nearOnWire(nodeA->angle, nodeB->angle)))
            return printedLine("node at (%g, %g) against (%g, %g)", nodeA->position.x, nodeA->position.y,
                               nodeB->position.x, nodeB->position.y);
    }
    if (auto* weaponA = dynamic_cast<StandInWeapon*>(a)) {
        auto* weaponB = static_cast<StandInWeapon*>(b);
        if (weaponA->type != weaponB->type || weaponA->level != weaponB->level)
            return printedLine("weapon %d/%d against %d/%d", weaponA->type, weaponA->level, weaponB->type, weaponB->level);
    }
    return "";
}

}  // namespace

std::string LockstepWorld::compare()
{
    std::string report;
    for (size_t i = 0; i < clients.size(); ++i)
        report += compareRoles(*server, *clients[i], printedLine("client %zu: ", i));
    return report;
}

std::string LockstepWorld::compareRoles(NetRole& reference, NetRole& other, const std::string& who)
{
    auto* client = dynamic_cast<Client*>(&other);
    if ((client && client->bAwaitingInitialState) || !other.root)
        return who + "no world yet\n";
    const char* referenceName = reference.bIsServer ? "server" : "reference";
    std::string report;
    if (other.nextObjectUID != reference.nextObjectUID)
        report += who + printedLine("next UID %d, %s %d\n", other.nextObjectUID, referenceName, reference.nextObjectUID);
    if (!(other.random == reference.random))
        report += who + "network random state differs\n";
    std::set<uint32_t> uids;
    for (const auto& entry : reference.objectMap)
        uids.insert(entry.first);
    for (const auto& entry : other.objectMap)
        uids.insert(entry.first);
    for (uint32_t uid : uids) {
        KivBase* mine = reference.findObject(uid);
        KivBase* theirs = other.findObject(uid);
        if (!mine || !theirs) {
            KivBase* only = mine ? mine : theirs;
            report += who + printedLine("UID %u only on the %s (%s)\n", uid, mine ? referenceName : "client",
                                        typeid(*only).name());
            continue;
        }
        std::string difference = compareObjects(mine, theirs, reference, other);
        for (const auto& extra : comparers)
            if (difference.empty())
                difference = extra(mine, theirs);
        if (!difference.empty())
            report += who + printedLine("UID %u: ", uid) + difference + "\n";
    }
    return report;
}
