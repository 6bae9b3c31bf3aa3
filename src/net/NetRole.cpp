/*
 * Keeps one machine's copy of the replicated world and runs its network tick. Incoming payloads go
 * through processPayload to processCommand, which hands each command to spawn, copy or call. Any
 * failed check goes through refuse, which stores the reason and returns false; the walk then ends,
 * and the sender is queued for a kick or the playback ends. Commands written by sendRPC,
 * writeSpawnObject and writeInitialState collect in outgoing and leave at the network tick, or
 * earlier once the packet passes its flush fill. tick and render make the role current on the
 * network service only while they run.
 */
#include "net/NetRole.h"

#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/ObjectLink.h"
#include "core/RuntimeClassManager.h"
#include "net/AddChildCall.h"
#include "net/DestroyChildrenCall.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "net/NetOnInitialStateCall.h"
#include "net/NetPlayback.h"
#include "net/NetPostReplicateCall.h"
#include "net/NetRoleState.h"
#include "net/RPC.h"
#include "net/RemoveChildCall.h"
#include "net/SetStateCall.h"
#include "net/SpawnableClasses.h"
#include "net/StatsLabel.h"
#include "text/Language.h"

#include <algorithm>
#include <limits>

namespace {

// More than this many periods behind, the tick grid starts anew from now.
constexpr double kMaxPeriodsBehind = 100.0;

// The statistics panel: lines 10 units apart, going down, and 20 units
// before each group of lines.
class StatsPanel {
public:
    StatsPanel(float x, float y, float z, StatsLabel& label) : x(x), y(y), z(z), label(label) {}

    // Within a panel the first line of a group drops 10 here plus 10 in line, 20 in all. The
    // panel's very first line stays at y.
    void group(const std::u16string& text)
    {
        if (bStarted)
            y -= kGroupGap - kLineGap;
        line(text);
    }
    void line(const std::u16string& text)
    {
        if (bStarted)
            y -= kLineGap;
        bStarted = true;
        label.drawLine(x, y, z, text);
    }

private:
    static constexpr float kLineGap = 10.0f;
    static constexpr float kGroupGap = 20.0f;

    float x, y, z;
    StatsLabel& label;
    bool bStarted = false;
};

// Asserts that a network service is active before handing it out.
KivNetwork& network()
{
    KivNetwork* service = KivNetwork::active();
    KIV_ASSERT(service!=nullptr);
    return *service;
}

}  // namespace

// Null without an active service, or once tick or render has cleared THEROLE.
NetRole* NetRole::current()
{
    KivNetwork* service = KivNetwork::active();
    return service ? service->THEROLE : nullptr;
}

// The UID counter starts at a random value from 2 to 257 (a draw modulo 256, plus 2), never 1,
// which belongs to the root. lastClockTime marks the start of clockStep's first step.
NetRole::NetRole(int32_t gameType, bool bIsServer, std::u16string gameId, double version, std::u16string playerName,
                 double tickPeriod)
    : NetHost(gameType, bIsServer, std::move(gameId), version, std::move(playerName)),
      nextObjectUID(int32_t(globalRandomDraw() % 256 + 2)),
      outgoing(std::make_unique<Packet>(Packet::kStandardFlags, Packet::kDefaultCapacity)),
      tickPeriod(tickPeriod),
      lastClockTime(network().getTime())
{
    RuntimeClassManager::getInstance().buildClassArray();
    // rpcCounts is indexed by class index, so every registered class must fall below RPCCOUNT.
    KIV_ASSERT(RuntimeClassManager::getInstance().classArray.size()<RPCCOUNT);
    pKeyboard = network().roleKeyboard.get();
    // The new role is current at once, until its first tick or render ends.
    network().THEROLE = this;
}

NetRole::~NetRole()
{
    netPlayback.reset();
    // The world dies with the role's child list, outside any network delete.
    // Objects that never joined the tree belong to no one else. One of them
    // may end another as it goes (a ship its exhaust), so each is followed by
    // a link and deleted only while it still lives.
    std::vector<std::unique_ptr<ObjectLink>> unparented;
    for (auto& [uid, object] : objectMap) {
        object->objectUID = -1;
        if (!object->pParent) {
            unparented.push_back(std::make_unique<ObjectLink>());
            unparented.back()->setTarget(object);
        }
    }
    objectMap.clear();
    // THEROLE is cleared only when it still points here, so another current role is left alone.
    if (KivNetwork* service = KivNetwork::active(); service && service->THEROLE == this)
        service->THEROLE = nullptr;
    for (const std::unique_ptr<ObjectLink>& link : unparented)
        if (KivBase* alive = link->pTarget)
            delete alive;
    root = nullptr;
}

void NetRole::registerObject(KivBase* o, int32_t uid)
{
    KivBase* object = o;
    KIV_ASSERT(!o->isValidUID());
    // A positive UID is taken as given. Zero or a negative value takes the counter's next one.
    if (uid > 0) {
        object->objectUID = uid;
    } else {
        object->objectUID = nextObjectUID;
        nextObjectUID++;
    }
    // emplace leaves an existing entry for the same UID in place. spawn checks isFreeUID before it
    // gets here.
    objectMap.emplace(uint32_t(object->objectUID), object);
    // Only the server announces a registration, and not while bExecutesOnClient is set. A client
    // never writes SPAWNOBJ.
    if (bIsServer && !bExecutesOnClient)
        writeSpawnObject(object);
    // UID 1 is the root: there may be only one, and it becomes the role's child.
    if (uid == 1) {
        KIV_ASSERT(root==NULL);
        root = object;
        addChild(object);
    }
}

void NetRole::runWhenBodyEnds(std::function<void()> work)
{
    // lockstepBodies counts the bodies entered and not yet left. Inside any of them the work
    // waits.
    if (lockstepBodies > 0)
        afterBodies.push_back(std::move(work));
    else
        work();
}

void NetRole::leaveLockstepBody()
{
    // Inner bodies only decrement. The outermost one's end runs the waiting work.
    if (--lockstepBodies > 0 || afterBodies.empty())
        return;
    // The work may run bodies of its own: what those defer runs as they end.
    std::vector<std::function<void()>> due;
    // Swapping empties afterBodies before any work runs, so work deferred by nested bodies goes
    // into a fresh list, not the one being walked.
    due.swap(afterBodies);
    for (std::function<void()>& work : due)
        work();
}

void NetRole::unregisterObject(KivBase* o)
{
    KivBase* object = o;
    if (!object)
        return;
    KIV_ASSERT(o->isValidUID());
    // The entry is erased only when it holds this very object, so an object with a stale UID
    // cannot remove another object's entry.
    if (auto found = objectMap.find(uint32_t(object->objectUID)); found != objectMap.end() && found->second == object)
        objectMap.erase(found);
    object->objectUID = -1;
}

KivBase* NetRole::findObject(uint32_t uid)
{
    auto found = objectMap.find(uid);
    return found == objectMap.end() ? nullptr : found->second;
}

void NetRole::countCommand(uint8_t code)
{
    // Counts into the connection's statistics (first row) only when there is a connection.
    if (connection)
        connection->getStats()->commandCounts[0][code]++;
}

void NetRole::flushIfFull()
{
    // Checked before each command is written, so a packet past three quarters full leaves before
    // the next command goes in.
    if (outgoing->usedLength() > kOutgoingFlushBytes)
        flushOutgoing();
}

void NetRole::sendRPC(RPC& record)
{
    flushIfFull();
    uint8_t code = RPCCALL;
    // Each command starts with its 2-bit code, then the record's class ID and its own arguments.
    outgoing->doBits(code, 2);
    countCommand(code);
    const RuntimeClass* recordClass = record.getRuntimeClass();
    outgoing->doClassID(recordClass);
    record.serializeArgs(*outgoing);
    KIV_ASSERT(!outgoing->hasError());
    // Per-class count for this tick. sendOutgoing moves it to rpcCountsPrevious for the panel.
    rpcCounts[size_t(recordClass->index)]++;
}

void NetRole::writeSpawnObject(KivBase* object)
{
    flushIfFull();
    // SPAWNOBJ carries no UID: the receiver registers the object under its own next UID, so both
    // counters must move in step.
    uint8_t code = SPAWNOBJ;
    outgoing->doBits(code, 2);
    countCommand(code);
    const RuntimeClass* objectClass = object->getRuntimeClass();
    outgoing->doClassID(objectClass);
    KIV_ASSERT(!outgoing->hasError());
}

void NetRole::writeInitialState(Packet* packet)
{
    Packet& into = packet ? *packet : *outgoing;
    std::vector<uint32_t> uids;
    uids.reserve(objectMap.size());
    for (const auto& entry : objectMap)
        uids.push_back(entry.first);
    // unordered_map order is unspecified. Sorting gives every receiver the same ascending order.
    std::sort(uids.begin(), uids.end());
    for (uint32_t uid : uids) {
        uint8_t code = SPAWNNAMED;
        into.doBits(code, 2);
        countCommand(code);
        const RuntimeClass* objectClass = objectMap[uid]->getRuntimeClass();
        into.doClassID(objectClass);
        into.doUInt(uid);
    }
    // All spawns precede all copies, so every UID is registered on the receiver before any state
    // is read.
    for (uint32_t uid : uids) {
        uint8_t code = COPYOBJ;
        into.doBits(code, 2);
        countCommand(code);
        into.doUInt(uid);
        objectMap[uid]->netReplicate(into);
    }
    KIV_ASSERT(!into.hasError());
}

void NetRole::notifyInitialState()
{
    // The objects are copied out first, so a handler that registers or unregisters objects does
    // not change the map while it is walked.
    std::vector<KivBase*> objects;
    objects.reserve(objectMap.size());
    for (const auto& entry : objectMap)
        objects.push_back(entry.second);
    for (KivBase* object : objects)
        object->netOnInitialState();
}

void NetRole::processPayload(Packet& packet)
{
    uint32_t sender = packet.senderHostUID;
    // A sender already queued for a kick has its whole payload ignored.
    if (isBeingKicked(sender))
        return;
    packet.setObjectResolver(this);
    while (!packet.atEnd()) {
        uint8_t code = 0;
        packet.doBits(code, 2);
        // A failed code read means the payload ended mid-command.
        if (packet.hasError())
            refuse(u"its payload was cut short");
        else if (processCommand(packet, code))
            continue;
        // Any refusal stops the walk at that command. A playback ends; a live peer is kicked with
        // the stored reason.
        if (netPlayback)
            endPlaybackOnBadPayload();
        else
            kickPeer(sender, refusal);
        return;
    }
}

bool NetRole::refuse(const char16_t* why)
{
    refusal = why;
    return false;
}

bool NetRole::processCommand(Packet& packet, uint8_t code)
{
    switch (code) {
    case SPAWNOBJ:
    case SPAWNNAMED: return spawn(packet, code);
    case COPYOBJ: return copy(packet);
    case RPCCALL: return call(packet);
    // A 2-bit code is 0 to 3, and every one is handled above.
    default: KIV_ERROR(u"Unknown packet command: %d", int(code));
    }
}

bool NetRole::isFreeUID(uint64_t uid) const
{
    // The check runs in 64 bits, so a UID past the int32 range fails instead of wrapping:
    // 0x80000000 is refused rather than turned negative when registered.
    return uid > 0 && uid <= uint64_t(std::numeric_limits<int32_t>::max()) && !objectMap.contains(uint32_t(uid));
}

bool NetRole::spawn(Packet& packet, uint8_t code)
{
    // A server refuses spawns, because only the server's commands may create objects.
    if (bIsServer)
        return refuse(u"a client may not spawn objects");
    const RuntimeClass* objectClass = nullptr;
    uint32_t named = 0;
    packet.doClassID(objectClass);
    if (code == SPAWNNAMED)
        packet.doUInt(named);
    if (packet.hasError())
        return refuse(u"it named an unknown class or was cut short");
    if (!objectClass->isDerivedFrom(&KivBase::classRecord) || !SpawnableClasses::contains(objectClass))
        return refuse(u"it spawned a class that is not part of the world");
    if (objectMap.size() >= maxObjects)
        return refuse(u"it spawned more objects than a world holds");
    // Our own counter hands out 2 and up: UID 1 is the root's, by name only.
    uint64_t uid = code == SPAWNNAMED ? named : uint64_t(int64_t(nextObjectUID));
    // SPAWNOBJ also refuses a counter below 2, which keeps UID 1 for the root. It refuses
    // INT32_MAX too, since registerObject would then step the counter past the int32 range.
    if (!isFreeUID(uid) || (code == SPAWNOBJ && (uid < 2 || uid == uint64_t(std::numeric_limits<int32_t>::max()))))
        return refuse(u"it spawned under a UID that is taken or out of range");
    // UID 1 is accepted once, and only for a NetRoleState class, which destroyRegistered expects
    // the root to be.
    if (uid == 1 && (root || !objectClass->isDerivedFrom(&NetRoleState::classRecord)))
        return refuse(u"it spawned a second root or a root of the wrong class");
    RuntimeObject* made = objectClass->createObject();
    // A factory result that is not a KivBase is deleted and refused.
    auto* object = dynamic_cast<KivBase*>(made);
    if (!object) {
        delete made;
        return refuse(u"it spawned a class that cannot be made");
    }
    // SPAWNOBJ passes 0, so registerObject takes the same counter value checked above.
    registerObject(object, code == SPAWNNAMED ? int32_t(uid) : 0);
    return true;
}

bool NetRole::copy(Packet& packet)
{
    if (bIsServer)
        return refuse(u"a client may not copy objects");
    uint32_t uid = 0;
    packet.doUInt(uid);
    // After a failed UID read no lookup is made.
    KivBase* object = packet.hasError() ? nullptr : findObject(uid);
    if (!object)
        return refuse(u"it copied an unknown object");
    object->netReplicate(packet);
    if (packet.hasError())
        return refuse(u"it sent a state that does not fit its object");
    // Post-replication runs only after a state that fit whole.
    object->netPostReplicate();
    return true;
}

bool NetRole::call(Packet& packet)
{
    const RuntimeClass* recordClass = nullptr;
    packet.doClassID(recordClass);
    if (packet.hasError())
        return refuse(u"it named an unknown class");
    if (!recordClass->isDerivedFrom(&RPC::classRecord))
        return refuse(u"it called a class that is no remote call");
    RuntimeObject* made = recordClass->createObject();
    // The unique_ptr owns the record, so every refusal below frees it.
    std::unique_ptr<RPC> record(dynamic_cast<RPC*>(made));
    if (!record) {
        delete made;
        return refuse(u"it called a class that cannot be made");
    }
    // Reading the arguments resolves their object UIDs through this role.
    record->serializeArgs(packet);
    if (packet.hasError())
        return refuse(u"its call named an unknown object or was cut short");
    // A server runs only calls marked both callable from clients and executed on the server. A
    // client takes any call that passes acceptsReceived.
    if (bIsServer && !(record->bCallableFromClient && record->bExecutesOnServer))
        return refuse(u"it made a call that clients may not make");
    if (!record->acceptsReceived(*this))
        return refuse(u"its call would break the world");
    record->executeLocally();
    return true;
}

double NetRole::clockStep()
{
    // In the engine the role steps with its frames: the engine's frame step
    // carries the developers' time warp (F11 five times, F10 a tenth).
    if (kivCore)
        return kivCore->getFrameDelta();
    // Without an engine (tools, tests) the network service's clock paces it.
    double now = network().getTime();
    // The first step runs from the role's construction time.
    double dt = now - lastClockTime;
    lastClockTime = now;
    return dt;
}

void NetRole::tick(double, double)
{
    network().THEROLE = this;
    double dt = clockStep();
    totalTime += dt;
    lastDt = dt;
    // bTicked is set only for the call that carries a network tick.
    bTicked = false;
    if (totalTime >= nextTickTime) {
        tickCount++;
        bTicked = true;
        // Over 100 periods behind, the grid restarts: with period 0.05, total 7.0 and next 1.0,
        // next becomes 7.05. Otherwise next steps past total, so there is at most one tick per
        // call: next 1.00 and total 1.12 give next 1.15.
        if (totalTime > nextTickTime + kMaxPeriodsBehind * tickPeriod)
            nextTickTime = totalTime + tickPeriod;
        else
            while (nextTickTime <= totalTime)
                nextTickTime += tickPeriod;
    }
    // Arrived commands run before the world's tick. What that tick wrote leaves after it, in the
    // same call.
    if (bTicked)
        receiveIncoming();
    KivBase::tick(totalTime, lastDt);
    if (bTicked)
        sendOutgoing();
    network().THEROLE = nullptr;
}

void NetRole::receiveIncoming()
{
    // While the flag is set, kickPeer only queues, so no node is removed during the walk.
    bInCommandWalk = true;
    if (netPlayback) {
        // A playback gives at most one payload, due by now(), per tick.
        if (std::unique_ptr<Packet> payload = netPlayback->readNext(now()))
            processPayload(*payload);
        if (netPlayback->bFinished)
            quitReason = QUIT_PLAYBACK_FINISHED;
    } else if (connection) {
        update();
    }
    bInCommandWalk = false;
    // Queued kicks take effect once the walk is over.
    kickPendingPeers();
}

void NetRole::sendOutgoing()
{
    flushOutgoing();
    for (int32_t i = 0; i < RPCCOUNT; ++i) {
        // The last tick's counts are kept for the panel, and the counters restart from zero.
        rpcCountsPrevious[size_t(i)] = rpcCounts[size_t(i)];
        rpcCounts[size_t(i)] = 0;
    }
}

void NetRole::flushOutgoing()
{
    sendToAll(*outgoing);
    // Reset after sending, so the next commands start in an empty packet.
    outgoing->resetForWriting();
}

void NetRole::render()
{
    network().THEROLE = this;
    KivBase::render();
    network().THEROLE = nullptr;
}

void NetRole::startPlayback(const std::u16string& fileName)
{
    KIV_ASSERT(netPlayback==NULL);
    netPlayback = std::make_unique<NetPlayback>(fileName);
    netPlayback->playbackHeader(hostUID, tickPeriod, random, now());
    // The playback reads the same keyboard as the role.
    netPlayback->pKeyboard = pKeyboard;
}

void NetRole::endPlaybackOnBadPayload()
{
    // The refusal reason is appended to the playback's own message.
    netPlayback->refuse(u"it holds a command the game refuses: " + refusal);
}

void NetRole::printStats(float x, float y, float z, StatsLabel& label)
{
    if (!kivCore || !(kivCore->debugLevel & kDebugNetStats))
        return;
    StatsPanel panel(x, y, z, label);
    ConnectionStats none;
    // Without a connection, a default ConnectionStats is shown.
    const ConnectionStats& stats = connection ? *connection->getStats() : none;
    panel.group(formatString(u"hostUID: %08x", hostUID));

    panel.group(u"STATS (in/out)");
    panel.line(formatString(u"packets: %8d %8d", stats.packetsIn, stats.packetsOut));
    panel.line(formatString(u"bytes:   %8d %8d", stats.bytesIn, stats.bytesOut));
    panel.line(formatString(u"packetsLost: %d", stats.packetsLost));
    panel.line(formatString(u"resendRequests: %d", stats.resendRequests));
    panel.line(formatString(u"resends: %d", stats.resends));
    panel.line(formatString(u"outOfOrder: %d", stats.outOfOrder));

    panel.group(formatString(u"STATE: %d", state));
    panel.group(formatString(bIsServer ? u"--- SERVER objectMap (%d) ---" : u"--- CLIENT objectMap (%d) ---",
                             int32_t(objectMap.size())));

    panel.group(u"--- PACKET CONTENTS ---");
    // Indexed by command code, in the order of the Command enum.
    const char16_t* commandLines[] = {u"SPAWNOBJ: %d ", u"SPAWNNAMED: %d ", u"COPYOBJ: %d ", u"RPC: %d "};
    for (int code = 0; code < ConnectionStats::kCommandKinds; ++code)
        panel.line(formatString(commandLines[code], stats.commandCounts[0][code]));
    panel.line(formatString(u"  -- inQsimulated %d", connection ? int32_t(connection->inQsimulated.size()) : 0));

    // A playback counts as one node.
    panel.group(formatString(u"--- %d NODES ---", gameType == GAME_PLAYBACK ? 1 : getNumNodes()));
    for (const std::unique_ptr<Node>& node : nodes) {
        panel.line(
            formatString(u"nodeUID: %08x (%s) ping: %.3lf", node->nodeUID, node->address.toString(), node->ping));
        panel.line(formatString(u"  -- sequenceIn %d", node->sequenceIn));
        panel.line(formatString(u"  -- outQunacked %d", int32_t(node->outQunacked.size())));
        panel.line(formatString(u"  -- inQarrived %d", int32_t(node->inQarrived.size())));
        panel.line(formatString(u"  -- inQcontiguous %d", int32_t(node->inQcontiguous.size())));
    }
    panel.group(formatString(u"  -- inQready %d", int32_t(inQready.size())));

    panel.group(u"OUTGOING RPCs");
    const std::vector<RuntimeClass*>& classes = RuntimeClassManager::getInstance().classArray;
    // rpcCountsPrevious shares the class index, so each nonzero count is named by its class.
    for (size_t index = 0; index < classes.size(); ++index)
        if (rpcCountsPrevious[index] > 0)
            panel.line(formatString(u"%d x %s", rpcCountsPrevious[index], classes[index]->name));

    if (!connection)
        return;
    // The connection's history side by side along the bottom of the screen.
    struct GraphOf {
        // A pointer to member picks which counter each graph draws.
        int32_t ConnectionStats::*counter;
        const char16_t* caption;
    };
    const GraphOf graphs[] = {
        {&ConnectionStats::bytesIn, u"bytes in"},
        {&ConnectionStats::bytesOut, u"bytes out"},
        {&ConnectionStats::resends, u"resends"},
    };
    const float bottom = label.screenBottom();
    float left = x;
    for (const GraphOf& graph : graphs) {
        // Each graph spans kGraphHeight up from the screen's bottom. The next starts kGraphSpacing
        // to the right, leaving 2 units between the 98-unit graphs.
        connection->drawStatsGraph(label, graph.counter, left, bottom + kGraphHeight, left + kGraphWidth, bottom, z,
                                   graph.caption);
        left += kGraphSpacing;
    }
}

std::u16string NetRole::getQuitReasonText() const
{
    // Any other code, 0 included, maps to STR_QUITUNKNOWN. With no active language the text is
    // empty.
    StringId id = STR_QUITUNKNOWN;
    switch (quitReason) {
    case QUIT_USER: id = STR_QUITUSERQUIT; break;
    case QUIT_DISCONNECTED: id = STR_QUITDISCONNECTED; break;
    case QUIT_GAMEOVER: id = STR_QUITGAMEOVER; break;
    case QUIT_PLAYBACK_FINISHED: id = STR_QUITPLAYBACKFINISHED; break;
    case QUIT_EMERGENCY: id = STR_QUITEMERGENCY; break;
    default: break;
    }
    const Language* language = Language::active();
    return language ? language->getText(id) : u"";
}

void NetRole::kickPeer(uint32_t nodeUID, const std::u16string& why)
{
    // A peer already queued is ignored, so it gets one log line and one removal.
    if (isBeingKicked(nodeUID))
        return;
    KIV_LOG(u"%s: dropping peer %08x: %s", bIsServer ? u"SERVER" : u"CLIENT", nodeUID, why);
    pendingKicks.push_back(nodeUID);
    // Outside a walk the kick happens at once.
    if (!bInCommandWalk)
        kickPendingPeers();
}

bool NetRole::isBeingKicked(uint32_t nodeUID) const
{
    return std::find(pendingKicks.begin(), pendingKicks.end(), nodeUID) != pendingKicks.end();
}

void NetRole::kickPendingPeers()
{
    std::vector<uint32_t> kicks;
    // The queue is swapped out, so kicks queued during removal wait for the next call. A node
    // already gone is skipped.
    kicks.swap(pendingKicks);
    for (uint32_t nodeUID : kicks)
        if (Node* node = findNodeByUID(nodeUID))
            removeNode(*node, true);
}

void NetRole::destroyRegistered(KivBase* object)
{
    // With a root, deletion goes through its netDelete, so it reaches every machine.
    if (auto* worldRoot = dynamic_cast<NetRoleState*>(root); worldRoot && worldRoot != object) {
        worldRoot->netDelete(object);
        return;
    }
    // The root itself, or an object of a role that has no root yet: no
    // machine but this one knows it.
    unregisterObject(object);
    delete object;
}

void NetRole::callDestroyChildren(KivBase* target)
{
    // Each call method here fills a call record on the stack with its target and arguments and
    // sends it through callRemote.
    DestroyChildrenCall call;
    call.target = target;
    call.callRemote();
}

void NetRole::callAddChild(KivBase* target, KivBase* child)
{
    AddChildCall call;
    call.target = target;
    call.child = child;
    call.callRemote();
}

void NetRole::callRemoveChild(KivBase* target, KivBase* child)
{
    RemoveChildCall call;
    call.target = target;
    call.child = child;
    call.callRemote();
}

void NetRole::callNetPostReplicate(KivBase* target)
{
    NetPostReplicateCall call;
    call.target = target;
    call.callRemote();
}

void NetRole::callNetOnInitialState(KivBase* target)
{
    NetOnInitialStateCall call;
    call.target = target;
    call.callRemote();
}

void NetRole::callSetState(KivBase* target, int32_t newState, double delay)
{
    SetStateCall call;
    call.target = target;
    call.newState = newState;
    call.delay = delay;
    call.callRemote();
}
