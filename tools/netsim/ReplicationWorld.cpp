/*
 * Runs a small replicated world that a server and its clients must keep identical. On each network
 * tick the server's root runs its script: it makes and steers moving objects by move calls, sends
 * numbered step calls that every machine executes alike against its own NetRandom, and sends
 * checkpoint calls carrying its world digest, which each receiver compares with its own. Clients
 * send request calls that the server turns into a state broadcast of the root's tally. judgeClient
 * ranks a client's outcome from the root's counters and connection state. ReplicationSession owns
 * one server and its clients and ticks them in that order.
 */
#include "ReplicationWorld.h"

#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "core/RuntimeClassManager.h"
#include "core/Utf8.h"
#include "net/NetConnection.h"
#include "net/NetRandomSeedCall.h"
#include "net/SetStateNumberCall.h"
#include "net/SpawnableClasses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

KIV_REGISTER_ENGINE_CLASS(ReplicaObject, KivBase)
KIV_REGISTER_ENGINE_CLASS(ReplicaRoot, NetRoleState)
KIV_SPAWNABLE(ReplicaObject)
KIV_SPAWNABLE(ReplicaRoot)
KIV_REGISTER_ENGINE_CLASS(ReplicaStepCall, RPC)
KIV_REGISTER_ENGINE_CLASS(ReplicaMoveCall, RPC)
KIV_REGISTER_ENGINE_CLASS(ReplicaRequestCall, RPC)
KIV_REGISTER_ENGINE_CLASS(ReplicaCheckpointCall, RPC)

namespace {

// Step calls stop making objects once the root has this many children.
constexpr int kMaxStepChildren = 48;
// The most a client may ask the server to count at once.
constexpr int32_t kMaxRequestAmount = 100;

// 32-bit FNV-1a: start from the offset basis 2166136261, then for each byte xor it in and multiply
// by 16777619. A word goes in as four bytes, lowest first, so the hash does not depend on the
// host's byte order.
class Fnv {
public:
    void add(uint32_t word)
    {
        for (int i = 0; i < 4; ++i)
            addByte(uint8_t(word >> (8 * i)));
    }
    // Hashes the float's exact bit pattern, so 0.0 and -0.0 hash differently; agreement between
    // machines means identical bits.
    void addFloat(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void addByte(uint8_t byte) { hash = (hash ^ byte) * 16777619u; }
    uint32_t hash = 2166136261u;
};

// The same bit pattern that addFloat hashes, as a plain word for worldDigest.
uint32_t floatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// --- ReplicaObject -------------------------------------------------------------

void ReplicaObject::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doInt(value);
    // The packet's float calls take doubles, so the position is widened for transfer and narrowed
    // back only when reading; writing leaves x and y untouched.
    double wideX = x, wideY = y;
    packet.doFloat(wideX);
    packet.doFloat(wideY);
    packet.doInt(state);
    packet.doInt(stateGoto);
    if (!packet.bWriting) {
        x = float(wideX);
        y = float(wideY);
    }
}

void ReplicaObject::moveTo(double newX, double newY)
{
    // Clients-only: the server keeps its own copy itself.
    x = float(newX);
    y = float(newY);
    // Server and clients both narrow the same double with float(), so all of them hold the same
    // float bits, which worldDigest compares.
    ReplicaMoveCall call;
    call.target = this;
    call.x = newX;
    call.y = newY;
    call.callRemote();
}

void ReplicaObject::local_moveTo(double newX, double newY)
{
    x = float(newX);
    y = float(newY);
}

// --- ReplicaRoot ------------------------------------------------------------------

void ReplicaRoot::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    NetRole* role = NetRole::current();
    // Without a current role the counter is written as 0, and a reader with no role rejects the
    // packet below.
    uint32_t next = role ? uint32_t(role->nextObjectUID) : 0;
    uint32_t hash = logHash;
    int32_t count = logCount;
    // The request tally lives in the state number, which the engine's state
    // broadcast sets alone: both numbers travel, so a newcomer matches.
    int32_t tally = state;
    int32_t tallyGoto = stateGoto;
    packet.doUInt(next);
    packet.doRaw(hash);
    packet.doInt(count);
    packet.doInt(tally);
    packet.doInt(tallyGoto);
    if (packet.bWriting)
        return;
    // The counter hands out 2 and up, and must not run past the largest UID.
    if (!role || next < 2 || next >= uint32_t(std::numeric_limits<int32_t>::max()))
        packet.setError();
    // Nothing is applied unless every read and the check above succeeded, so a bad packet leaves
    // the root and the role's counter as they were.
    if (packet.hasError())
        return;
    role->nextObjectUID = int32_t(next);
    logHash = hash;
    logCount = count;
    state = tally;
    stateGoto = tallyGoto;
}

void ReplicaRoot::server_playerConnected(Node&)
{
    // The seed puts the second draw 16 bits up and ORs in the first: for example first 0x0012 and
    // second 0x0034 give 0x00340012.
    uint32_t first = globalRandomDraw();
    uint32_t second = globalRandomDraw();
    NetRandomSeedCall call;
    call.target = this;
    call.seed = second << 16 | first;
    call.callRemote();
    // A client that joins after the last step (its ACCEPT may have been lost
    // for a while) still hears the final checkpoint.
    if (bFinalSent)
        checkpoint(true);
}

void ReplicaRoot::tick(double time, double dt)
{
    NetRoleState::tick(time, dt);
    NetRole* role = NetRole::current();
    // The script needs a script, a current role and a tick on which the role reports bTicked, so
    // the frame rate does not change its pace.
    if (!script || !role || !role->bTicked)
        return;
    if (role->bIsServer)
        runServerScript(*role);
    else
        runClientScript(*role);
}

void ReplicaRoot::makeMovers(NetRole& role)
{
    for (int i = 0; i < script->movingObjects; ++i) {
        // Made outside any lockstep record: announced with SPAWNOBJ.
        auto* mover = new ReplicaObject;
        role.registerObject(mover);
        mover->rpcNetPostReplicate();
        mover->rpcNetOnInitialState();
        rpcAddChild(mover);
        moverUIDs.push_back(uint32_t(mover->objectUID));
    }
}

void ReplicaRoot::runServerScript(NetRole& role)
{
    if (bFinalSent)
        return;
    // Movers are made once, on the first tick the server script runs, before any client need have
    // joined.
    if (!bMoversMade) {
        makeMovers(role);
        bMoversMade = true;
    }
    // Step calls may delete movers: only those still registered move.
    for (size_t i = 0; i < moverUIDs.size(); ++i) {
        // Each mover runs on an ellipse of radii 300 and 200, one radian ahead of the previous
        // mover. At tick 10, mover 2 has angle 3.0, giving about (-297.0, 28.2).
        double angle = role.tickCount * 0.1 + double(i);
        if (auto* mover = dynamic_cast<ReplicaObject*>(role.findObject(moverUIDs[i])))
            mover->moveTo(300.0 * std::cos(angle), 200.0 * std::sin(angle));
    }
    // The calls start once every client has joined, and go on for those
    // still there when one drops.
    bEveryoneJoined = bEveryoneJoined || role.getNumNodes() >= script->clientsToWaitFor;
    if (!bEveryoneJoined)
        return;
    // Credit carries fractional rates: at 0.25 a tick a step goes out every fourth tick; at 2.5
    // the ticks alternate two and three steps. Step numbers start at 1.
    stepCredit += script->stepCallsPerTick;
    while (stepCredit >= 1.0 && stepsMade < script->stepCalls) {
        step(++stepsMade);
        stepCredit -= 1.0;
    }
    // The final checkpoint goes out on the same tick as the last step, and bFinalSent then stops
    // the script. Periodic checkpoints fall on ticks whose count divides by checkpointEvery.
    if (stepsMade >= script->stepCalls) {
        checkpoint(true);
        bFinalSent = true;
    } else if (script->checkpointEvery > 0 && role.tickCount % script->checkpointEvery == 0) {
        checkpoint(false);
    }
}

void ReplicaRoot::runClientScript(NetRole& role)
{
    // Requests go out only while connected and before this client has executed the final
    // checkpoint.
    if (script->requestEvery > 0 && !bFinalReached && role.getNumNodes() > 0 &&
        role.tickCount % script->requestEvery == 0) {
        request(1);
        requestsSent++;
    }
}

// Walks draw modulo the child count links from the first child. With 5 children, draw 12 picks the
// third. It is null when there are no children or that child is not a ReplicaObject.
ReplicaObject* ReplicaRoot::childAt(uint32_t draw)
{
    int count = countChildren();
    if (count == 0)
        return nullptr;
    BasicLink* child = pFirstChild;
    for (uint32_t i = draw % uint32_t(count); i > 0; --i)
        child = child->pNext;
    return dynamic_cast<ReplicaObject*>(child);
}

void ReplicaRoot::step(int32_t number)
{
    ReplicaStepCall call;
    call.target = this;
    call.number = number;
    call.callRemote();
}

// Every machine runs this in the same stream order. All three draws happen before anything
// changes, so NetRandom advances the same way whatever the roll does. The log chains each step
// onto the previous hash.
void ReplicaRoot::local_step(int32_t number)
{
    NetRole& role = *NetRole::current();
    uint32_t roll = role.random.getI(1000);
    float fraction = role.random.getF(1.0f);
    uint32_t which = role.random.getI(uint32_t(countChildren()));
    Fnv log;
    log.hash = logHash;
    log.add(uint32_t(number));
    log.add(roll);
    log.addFloat(fraction);
    log.add(which);
    logHash = log.hash;
    logCount++;

    ReplicaObject* picked = childAt(which);
    // Rolls 0..349 make an object, 350..599 delete the picked one, 600..799 set its state to roll
    // % 7, and 800..999 add the roll to its value. At 48 children a roll under 350 falls to the
    // delete branch. An odd roll with a picked child puts the new object under that child (roll
    // 123); an even one puts it under the root (roll 124).
    if (roll < 350 && countChildren() < kMaxStepChildren) {
        // Made inside the record on every machine: same UIDs, nothing sent.
        auto* made = new ReplicaObject;
        role.registerObject(made);
        made->value = int32_t(roll);
        made->x = fraction;
        made->rpcNetPostReplicate();
        made->rpcNetOnInitialState();
        KivBase* parent = (roll % 2 && picked) ? static_cast<KivBase*>(picked) : this;
        parent->rpcAddChild(made);
    } else if (roll < 600 && picked) {
        picked->destroy();  // the network delete, run alike everywhere
    } else if (roll < 800 && picked) {
        picked->rpcSetState(int32_t(roll % 7), 0.0);
    } else if (picked) {
        picked->value += int32_t(roll);
    }
}

void ReplicaRoot::request(int32_t amount)
{
    ReplicaRequestCall call;
    call.target = this;
    call.amount = amount;
    call.callRemote();
}

// The tally grows by amount from the current state: state 4 and amount 1 broadcast 5. Requests
// arriving after the final checkpoint change nothing.
void ReplicaRoot::local_request(int32_t amount)
{
    if (bFinalSent)
        return;
    // On the server inside a request: the broadcast goes to the clients too.
    SetStateNumberCall tally;
    tally.target = this;
    tally.newState = state + amount;
    tally.callRemote();
}

void ReplicaRoot::checkpoint(bool bFinal)
{
    ReplicaCheckpointCall call;
    call.target = this;
    // The digest is the sender's world at the moment of the call; local_checkpoint compares it
    // with the receiver's world when it executes the call.
    call.digest = worldDigest(*NetRole::current());
    call.bFinal = bFinal;
    call.callRemote();
}

void ReplicaRoot::local_checkpoint(uint32_t digest, bool bFinal)
{
    if (worldDigest(*NetRole::current()) == digest) {
        checkpointsPassed++;
    } else if (checkpointsFailed++ == 0) {
        firstFailedCheckpoint = checkpointsPassed + 1;
        firstFailedAfterSteps = logCount;
    }
    if (bFinal)
        bFinalReached = true;
}

// --- Calls --------------------------------------------------------------------------

namespace {

// A received call is accepted only if it targets this role's root and that root is a ReplicaRoot,
// which the static_casts in the execute methods rely on.
bool targetsTheRoot(const RPC& record, NetRole& role)
{
    return record.target && record.target == role.root && dynamic_cast<ReplicaRoot*>(record.target);
}

}  // namespace

void ReplicaStepCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doInt(number);
}

void ReplicaStepCall::execute()
{
    static_cast<ReplicaRoot*>(target)->local_step(number);
}

bool ReplicaStepCall::acceptsReceived(NetRole& role) const
{
    return targetsTheRoot(*this, role);
}

// The target object goes through doPointer instead of the base serializer. On reading, the
// resolved object is stored back into target.
void ReplicaMoveCall::serializeArgs(Packet& packet)
{
    ReplicaObject* object = static_cast<ReplicaObject*>(target);
    packet.doPointer(object);
    target = object;
    packet.doFloat(x);
    packet.doFloat(y);
}

void ReplicaMoveCall::execute()
{
    static_cast<ReplicaObject*>(target)->local_moveTo(x, y);
}

void ReplicaRequestCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doInt(amount);
}

void ReplicaRequestCall::execute()
{
    static_cast<ReplicaRoot*>(target)->local_request(amount);
}

bool ReplicaRequestCall::acceptsReceived(NetRole& role) const
{
    // Requests are also bounded: an amount of 1 to 100.
    return targetsTheRoot(*this, role) && amount > 0 && amount <= kMaxRequestAmount;
}

void ReplicaCheckpointCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doRaw(digest);
    packet.doBool(bFinal);
}

void ReplicaCheckpointCall::execute()
{
    static_cast<ReplicaRoot*>(target)->local_checkpoint(digest, bFinal);
}

bool ReplicaCheckpointCall::acceptsReceived(NetRole& role) const
{
    return targetsTheRoot(*this, role);
}

// --- Roles ---------------------------------------------------------------------------

ReplicaServer::ReplicaServer(int32_t maxClients, const ReplicaScript* script)
    : Server(GAME_LOCAL, maxClients, kReplicaGameId, kReplicaVersion, u"server", kReplicaTickPeriod), script(script)
{
}

NetRoleState* ReplicaServer::createRootObject()
{
    auto* made = new ReplicaRoot;
    made->script = script;
    return made;
}

ReplicaRoot* ReplicaServer::getReplicaRoot() const
{
    return static_cast<ReplicaRoot*>(root);
}

ReplicaClient::ReplicaClient(const ReplicaScript* script, int32_t gameType)
    : Client(gameType, kReplicaGameId, kReplicaVersion, u"client", kReplicaTickPeriod), script(script)
{
}

// The root may be created by this payload, so it is handed the script after every payload.
void ReplicaClient::processPayload(Packet& packet)
{
    Client::processPayload(packet);
    if (ReplicaRoot* worldRoot = getReplicaRoot())
        worldRoot->script = script;
}

void ReplicaClient::onConnect(Node& node)
{
    Client::onConnect(node);
    bEverConnected = true;
}

// The drop time is taken before the base handling. It counts as a time-out only when now is past
// the last receipt plus the time-out.
void ReplicaClient::onDisconnect(Node& node)
{
    droppedAt = now();
    bTimedOut = *droppedAt > node.lastReceiveTime + timeout;
    Client::onDisconnect(node);
}

ReplicaRoot* ReplicaClient::getReplicaRoot() const
{
    return dynamic_cast<ReplicaRoot*>(root);
}

namespace {

template <class... Args>
std::string lineOf(const char* format, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Expects a node. judgeClient reaches this only after checking that the node list is not empty.
ClientVerdict stalledVerdict(ReplicaClient& client, const ReplicaRoot* root)
{
    const Node& server = *client.nodes.front();
    size_t waiting = server.inQarrived.size() + server.inQcontiguous.size();
    return {ClientVerdict::STALLED,
            lineOf("STALLED: connection alive, %s not reached; %zu datagrams wait to be put in order, oldest "
                   "missing sequence %d, nothing taken in order for %.2f s",
                   root ? "final checkpoint" : "initial state", waiting, server.sequenceIn + 1,
                   client.now() - server.lastReceiveTime)};
}

}  // namespace

// Verdicts in priority order: a failed checkpoint, a drop, never connected, no final checkpoint
// yet, and then, given the server, a comparison of the whole world and the call log.
ClientVerdict judgeClient(ReplicaClient& client, NetRole* server, double startTime)
{
    ReplicaRoot* root = client.getReplicaRoot();
    if (root && root->checkpointsFailed > 0)
        return {ClientVerdict::DIVERGED, lineOf("DIVERGED: checkpoint %d (after step %d) differs, %d of %d failed",
                                                root->firstFailedCheckpoint, root->firstFailedAfterSteps,
                                                root->checkpointsFailed,
                                                root->checkpointsFailed + root->checkpointsPassed)};
    if (client.droppedAt) {
        std::string how = client.bTimedOut      ? "timed out"
                          : client.refusal.empty() ? "disconnected by the server"
                                                   : "refused the server: " + wideToUtf8(client.refusal);
        return {ClientVerdict::DROPPED, lineOf("DROPPED at %.2f s: %s (\"%s\")", *client.droppedAt - startTime,
                                               how.c_str(), wideToUtf8(client.getQuitReasonText()).c_str())};
    }
    if (!client.bEverConnected || client.nodes.empty())
        return {ClientVerdict::NEVER_CONNECTED, "NEVER CONNECTED: no ACCEPT came"};
    if (!root || !root->bFinalReached)
        return stalledVerdict(client, root);
    if (server) {
        auto* serverRoot = dynamic_cast<ReplicaRoot*>(server->root);
        if (worldDigest(client) != worldDigest(*server))
            return {ClientVerdict::DIVERGED, "DIVERGED: every checkpoint passed, but the world differs at the end"};
        if (!serverRoot || root->logHash != serverRoot->logHash || root->logCount != serverRoot->logCount)
            return {ClientVerdict::DIVERGED, "DIVERGED: every checkpoint passed, but the call log differs"};
    }
    return {ClientVerdict::EQUAL, "equal"};
}

// UIDs are sorted so the digest does not depend on the map's iteration order. A parent that is the
// role itself hashes as 0xFFFFFFFF, no parent as 0, and children in their list order, so reordered
// siblings change the digest.
uint32_t worldDigest(NetRole& role)
{
    Fnv digest;
    digest.add(uint32_t(role.nextObjectUID));
    std::vector<uint32_t> uids;
    for (const auto& entry : role.objectMap)
        uids.push_back(entry.first);
    std::sort(uids.begin(), uids.end());
    for (uint32_t uid : uids) {
        KivBase* object = role.objectMap[uid];
        digest.add(uid);
        digest.add(uint32_t(object->getRuntimeClass()->index));
        auto* parent = dynamic_cast<KivBase*>(object->pParent);
        digest.add(parent == &role ? 0xFFFFFFFFu : parent ? uint32_t(parent->objectUID) : 0u);
        for (BasicLink* child = object->pFirstChild; child; child = child->pNext)
            digest.add(uint32_t(static_cast<KivBase*>(child)->objectUID));
        digest.add(uint32_t(object->state));
        digest.add(uint32_t(object->stateGoto));
        if (auto* replica = dynamic_cast<ReplicaObject*>(object)) {
            digest.add(uint32_t(replica->value));
            digest.add(floatBits(replica->x));
            digest.add(floatBits(replica->y));
        }
        if (auto* replicaRoot = dynamic_cast<ReplicaRoot*>(object)) {
            digest.add(replicaRoot->logHash);
            digest.add(uint32_t(replicaRoot->logCount));
        }
    }
    // The generator's full state goes in too, so a machine that drew once more than the others
    // differs even when its objects match.
    std::array<uint8_t, NetRandom::kImageBytes> image{};
    role.random.writeImage(image);
    for (uint8_t byte : image)
        digest.addByte(byte);
    return digest.hash;
}

// --- Session -------------------------------------------------------------------------

ReplicationSession::ReplicationSession(int clientCount, const ReplicaScript& script, Conditions conditions)
    : script(script)
{
    // Server and clients point at the session's own copy of the script, not at the constructor's
    // argument, so the copy lives as long as the session.
    server = std::make_unique<ReplicaServer>(clientCount, &this->script);
    std::vector<Client*> started;
    for (int i = 0; i < clientCount; ++i) {
        clients.push_back(std::make_unique<ReplicaClient>(&this->script));
        started.push_back(clients.back().get());
    }
    startOverLoopback(*server, started, conditions);
}

ReplicationSession::~ReplicationSession()
{
    clients.clear();
    server.reset();
}

// Every role sees the same clock reading with dt 0; the server goes first.
void ReplicationSession::frame(double time)
{
    server->tick(time, 0.0);
    for (auto& client : clients)
        client->tick(time, 0.0);
}

// Connected means the server holds one node per client and each client exactly one.
bool ReplicationSession::allConnected() const
{
    return server->getNumNodes() == int32_t(clients.size()) &&
           std::all_of(clients.begin(), clients.end(), [](const auto& client) { return client->getNumNodes() == 1; });
}

// False until the server has sent the final checkpoint. Each client must then have reached the
// final checkpoint, failed none, and match the server's digest now.
bool ReplicationSession::allAgree()
{
    ReplicaRoot* serverRoot = server->getReplicaRoot();
    if (!serverRoot || !serverRoot->bFinalSent)
        return false;
    uint32_t serverDigest = worldDigest(*server);
    for (auto& client : clients) {
        ReplicaRoot* clientRoot = client->getReplicaRoot();
        if (!clientRoot || !clientRoot->bFinalReached || clientRoot->checkpointsFailed > 0 ||
            worldDigest(*client) != serverDigest)
            return false;
    }
    return true;
}
