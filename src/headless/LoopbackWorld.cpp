/*
 * Runs a server role and client roles in one process over the emulated loopback line, on a clock
 * that only moves when a frame is stepped, and checks that every client holds the server's world.
 * The constructor puts this world's core and injected controls in place of the program's, and the
 * destructor calls close() before putting them back, so the roles end while what they use still
 * exists. open() makes and starts the roles. After that, frame() moves the host clock and the
 * core's timer by one frame and ticks the server, then each client, in order. compare() takes the
 * union of the UIDs in the server's and a client's object maps. For each UID it reports the first
 * difference found, checking the built-in class checks in compareObjects first and then the
 * caller's comparers.
 */
#include "headless/LoopbackWorld.h"

#include "core/ChildIterator.h"
#include "core/GlobalRandom.h"
#include "net/NetConnection.h"
#include "net/Node.h"
#include "world/AttachNode.h"
#include "world/ComponentRef.h"
#include "world/FryingPan.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <set>
#include <typeinfo>

namespace {

constexpr char16_t kGameId[] = u"QZ7 lockstep";
constexpr double kVersion = 3.79;
// Passed unchanged to both the server's and the clients' constructors, so every role is built with
// the same value.
constexpr double kTickPeriod = 0.05;

class LoopbackServer : public Server {
public:
    LoopbackServer(int32_t gameType, int32_t maxClients)
        : Server(gameType, maxClients, kGameId, kVersion, u"server", kTickPeriod)
    {
    }
    // Only the server is given a root maker here; a client's root is left to its own construction.
    NetRoleState* createRootObject() override { return new MyRootObject; }
};

class LoopbackClient : public Client {
public:
    LoopbackClient(int32_t gameType, std::u16string name)
        : Client(gameType, kGameId, kVersion, std::move(name), kTickPeriod)
    {
    }
};

std::u16string playerName(size_t index)
{
    // One character after the prefix: index 0 gives "player1", index 2 gives "player3".
    return u"player" + std::u16string(1, char16_t(u'1' + index));
}

}  // namespace

// A linear search by host UID. A client that has not connected yet, or a UID that belongs to no
// client, gets default-constructed controls.
PlayerControls InjectedControls::read(uint32_t hostUID, int32_t)
{
    for (size_t i = 0; i < clients.size(); ++i)
        if (clients[i]->hostUID == hostUID)
            return byClient[i];
    return {};
}

LoopbackWorld::LoopbackWorld(int clientCount, int32_t type, LineConditions conditions)
    : previousCore(kivCore), line(conditions), gameType(type), initialClients(clientCount)
{
    kivCore = &core;
    // The active source is saved before the injected one is installed; the destructor installs it
    // again after close().
    previousControls = ControlSource::active();
    ControlSource::install(&injected);
}

LoopbackWorld::~LoopbackWorld()
{
    close();
    ControlSource::install(previousControls);
    kivCore = previousCore;
}

std::unique_ptr<Server> LoopbackWorld::makeServer(int32_t type, int32_t maxClients)
{
    return std::make_unique<LoopbackServer>(type, maxClients);
}

std::unique_ptr<Client> LoopbackWorld::makeClient(int32_t type, std::u16string name)
{
    return std::make_unique<LoopbackClient>(type, std::move(name));
}

void LoopbackWorld::open()
{
    // At least one connection, so a world opened with zero initial clients still has a server that
    // a later addClient can grow from.
    server = makeServer(gameType, std::max(initialClients, 1));
    std::vector<Client*> started;
    for (int i = 0; i < initialClients; ++i) {
        clients.push_back(makeClient(gameType, playerName(size_t(i))));
        started.push_back(clients.back().get());
        // injected.clients and byClient follow clients index for index, which lets controls(i) and
        // read() refer to the same client.
        injected.clients.push_back(clients.back().get());
    }
    injected.byClient.resize(clients.size());
    // The server's root starts as the running role, as the network manager starts it.
    asServer([&] { startOverLoopback(*server, started, line); });
}

void LoopbackWorld::close()
{
    // Roles are dropped before injected.clients is cleared, because that list holds raw pointers
    // into the client objects.
    playback.reset();
    clients.clear();
    server.reset();
    injected.clients.clear();
}

void LoopbackWorld::stepClock()
{
    host.clock.advance(kFrame);
    // The roles step with the engine's frame, as in the game.
    core.timer.previousTime = core.timer.currentTime;
    core.timer.currentTime += kFrame;
    core.frameCounter++;
}

void LoopbackWorld::frame(std::vector<double>* tickSeconds)
{
    stepClock();
    // Read once, so the server and every client tick with the same time in one frame.
    double now = host.network.getTime();
    if (tickSeconds)
        tickSeconds->clear();
    // The processor time of a tick rather than the wall time: on a shared
    // machine a tick's wall time also counts the moments the system gave
    // the processor to other programs, which would measure the machine's
    // load instead of the tick's cost.
    const auto timedTick = [&](NetRole& role) {
        const std::clock_t start = std::clock();
        role.tick(now, kFrame);
        if (tickSeconds)
            tickSeconds->push_back(double(std::clock() - start) / double(CLOCKS_PER_SEC));
    };
    timedTick(*server);
    for (auto& client : clients) {
        // Each client's tick runs after this many extra draws from the global generator. A rule
        // that draws from that generator therefore splits the client from the server, and
        // compare() reports it.
        for (int i = 0; i < extraClientDraws; ++i)
            globalRandomDraw();
        timedTick(*client);
    }
}

bool LoopbackWorld::playBack(const std::u16string& fileName, double seconds)
{
    // Only the playback role ticks in this loop, so the server and the clients stand still. With
    // the default 60 seconds the loop runs at most 6000 frames, and it stops sooner when
    // quitReason turns non-zero.
    playback = makeClient(NetRole::GAME_PLAYBACK, u"viewer");
    playback->startPlayback(fileName);
    for (double spent = 0.0; spent < seconds && playback->quitReason == 0; spent += kFrame) {
        stepClock();
        playback->tick(host.network.getTime(), kFrame);
    }
    return playback->quitReason == NetRole::QUIT_PLAYBACK_FINISHED;
}

Client& LoopbackWorld::addClient()
{
    // The server's limit is raised by one so that it admits the joining client.
    server->maxConnections++;
    // The new client's index equals clients.size() before the push, so the third client to exist
    // is named player3.
    clients.push_back(makeClient(server->gameType, playerName(clients.size())));
    Client& client = *clients.back();
    injected.clients.push_back(&client);
    injected.byClient.resize(clients.size());
    // The client gets a loopback connection under this world's line conditions, owns it, and dials
    // the server's port on localhost.
    client.connection = openLoopbackConnection(0, line);
    client.bOwnsConnection = true;
    client.start(NetAddress(NetAddress::kLocalhostIP, server->connection->address.getPort()));
    return client;
}

void LoopbackWorld::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

bool LoopbackWorld::runUntil(const std::function<bool()>& done, double seconds)
{
    // done is tested before each frame and once more after the time runs out, so a condition met
    // by the last frame still counts as reached.
    for (double spent = 0.0; spent < seconds; spent += kFrame) {
        if (done())
            return true;
        frame();
    }
    return done();
}

bool LoopbackWorld::allJoined()
{
    for (size_t i = 0; i < clients.size(); ++i) {
        // A client counts as joined only with exactly one node, the initial state received, and
        // its ship visible on every role, the server's and every client's.
        if (clients[i]->getNumNodes() != 1 || clients[i]->bAwaitingInitialState)
            return false;
        for (NetRole* role : roles())
            if (!ship(int(i), role))
                return false;
    }
    return true;
}

std::string LoopbackWorld::settle(double seconds)
{
    std::string report;
    // report keeps the last comparison, so a timeout returns the differences that remained at that
    // point.
    runUntil([&] { return (report = compare()).empty(); }, seconds);
    return report;
}

MyRootObject* LoopbackWorld::root(NetRole& role) const
{
    // Null when the role has no root yet or its root is not a MyRootObject.
    return dynamic_cast<MyRootObject*>(role.root);
}

WorldController* LoopbackWorld::worldController(NetRole& role) const
{
    MyRootObject* found = root(role);
    return found ? found->controller() : nullptr;
}

PlayerInfo* LoopbackWorld::player(int client, NetRole* on)
{
    // A null role means the server.
    NetRole& role = on ? *on : *server;
    MyRootObject* found = root(role);
    return found ? found->findPlayerInfoByHostID(hostOf(client)) : nullptr;
}

PlayerObject* LoopbackWorld::ship(int client, NetRole* on)
{
    PlayerInfo* found = player(client, on);
    return found ? found->getShip() : nullptr;
}

PlayerControls& LoopbackWorld::controls(int client)
{
    return injected.byClient[size_t(client)];
}

void LoopbackWorld::asRole(NetRole& role, const std::function<void()>& code)
{
    // The previous running role is put back afterwards, so nested asRole calls unwind to the role
    // that was running before.
    KivNetwork& network = host.network;
    NetRole* previous = network.THEROLE;
    network.THEROLE = &role;
    code();
    network.THEROLE = previous;
}


int32_t LoopbackWorld::killReleasedEnemies()
{
    int32_t killed = 0;
    asServer([&] {
        WorldController* onServer = worldController(*server);
        if (!onServer)
            return;
        // Owners are gathered first and destroyed only after the walk ends, so destroying an owner
        // does not disturb the walk over targetList.
        std::vector<GameObject*> doomed;
        for (ChildIterator walk(&onServer->targetList); !walk.done(); walk.next()) {
            HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
            GameObject* owner = circle ? circle->owner : nullptr;
            // Several circles may share one owner; the find keeps each owner once, so the returned
            // count counts objects, not circles. Untouchable and already dead owners are left
            // alone.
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

std::vector<NetRole*> LoopbackWorld::roles()
{
    std::vector<NetRole*> all{server.get()};
    for (auto& client : clients)
        all.push_back(client.get());
    return all;
}

bool nearOnWire(float a, float b)
{
    // The tolerance is relative, plus a small absolute margin for values near zero. Example: a =
    // 1000, b = 1001.5 gives a bound of 1001.5 / 512 + 0.01 ≈ 1.97, so the pair counts as one
    // value.
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) / 512.0f + 0.01f;
}

namespace {

template <class... Args>
std::string printedLine(const char* format, Args... args)
{
    // snprintf truncates anything longer than 255 characters, so a report line never overflows the
    // buffer.
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

uint32_t parentUID(KivBase* object, NetRole& role)
{
    auto* parent = dynamic_cast<KivBase*>(object->pParent);
    // Objects whose parent is the role itself get the same marker on both sides, even though the
    // two roles are different objects. An object with no KivBase parent gives 0.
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

// Checks run in a fixed order and only the first difference is returned. Each static_cast of b
// relies on the first check having shown that both objects have the same runtime class.
std::string compareObjects(KivBase* a, KivBase* b, NetRole& roleA, NetRole& roleB, bool bComparePlace)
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
        if (bComparePlace && !bOrbits && (!nearOnWire(objectA->position.x, objectB->position.x) ||
                         !nearOnWire(objectA->position.y, objectB->position.y)))
            return printedLine("position (%g, %g) against (%g, %g) (%s)", objectA->position.x, objectA->position.y,
                             objectB->position.x, objectB->position.y, typeid(*objectA).name());
        // Owners are compared when the touchability differs or when a has an owner at all. Each
        // side's owner is reduced to its UID, or 0 when it has none.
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
        // As with owners, the weapon check turns each side's weapon into its UID, or 0 when it has
        // none, and compares those.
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
        // Links are compared by the UIDs they point at, never by pointer, since each role holds
        // its own copies.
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
    return "";
}

}  // namespace

std::string LoopbackWorld::compare()
{
    std::string report;
    for (size_t i = 0; i < clients.size(); ++i)
        report += compareRoles(*server, *clients[i], printedLine("client %zu: ", i));
    return report;
}

std::string LoopbackWorld::compareRoles(NetRole& reference, NetRole& other, const std::string& who)
{
    auto* client = dynamic_cast<Client*>(&other);
    // Nothing else is compared for a client still waiting for its first state or a role without a
    // root; that case gives a single line.
    if ((client && client->bAwaitingInitialState) || !other.root)
        return who + "no world yet\n";
    const char* referenceName = reference.bIsServer ? "server" : "reference";
    std::string report;
    if (other.nextObjectUID != reference.nextObjectUID)
        report += who + printedLine("next UID %d, %s %d\n", other.nextObjectUID, referenceName, reference.nextObjectUID);
    if (!(other.random == reference.random))
        report += who + "network random state differs\n";
    // The union of both maps' UIDs, so an object present on only one side is reported. std::set
    // keeps the report in ascending UID order.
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
        std::string difference =
            compareObjects(mine, theirs, reference, other, !placeLeftOut || !placeLeftOut(mine));
        // Extra comparers run only while no difference has been found, so each UID reports at most
        // one difference.
        for (const auto& extra : comparers)
            if (difference.empty())
                difference = extra(mine, theirs);
        if (!difference.empty())
            report += who + printedLine("UID %u: ", uid) + difference + "\n";
    }
    return report;
}
