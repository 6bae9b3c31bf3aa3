#pragma once
// A small replicated world for the tests of the network roles, the network
// simulator and the fuzz targets: a root, one object class and a few remote
// calls of each kind, with a script that makes the server (and the clients)
// play with it, and a digest of everything that must agree between machines.
//
//   ReplicaStepCall        both sides: draws NetRandom, logs the draws, makes,
//                          deletes, re-states and changes objects in lockstep
//   ReplicaMoveCall        clients only: an object's position, set by the server
//   ReplicaRequestCall     a client's request: the server counts it into the
//                          root's state through the engine's state broadcast
//   ReplicaCheckpointCall  both sides: the server's digest at that point of
//                          the stream; every machine compares its own

#include "core/KivBase.h"
#include "headless/LoopbackLine.h"
#include "net/Client.h"
#include "net/NetRoleState.h"
#include "net/RPC.h"
#include "net/Server.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr char16_t kReplicaGameId[] = u"QZ7 replica";
inline constexpr double kReplicaVersion = 3.79;
inline constexpr double kReplicaTickPeriod = 0.05;

// What the scripts of one run do. Server fields drive the server; the client
// fields every client.
struct ReplicaScript {
    // Server: objects that move every network tick, made on its first tick.
    int movingObjects = 0;
    // Server: lockstep step calls to make, at this many a network tick, once
    // this many clients have connected; a final checkpoint follows them.
    int stepCalls = 0;
    double stepCallsPerTick = 1.0;
    int clientsToWaitFor = 0;
    // Server: network ticks between checkpoints.
    int checkpointEvery = 10;
    // Client: a request every this many network ticks; 0 for none.
    int requestEvery = 0;
};

class ReplicaObject : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // Children, value, position, state number and target state.
    void netReplicate(Packet& packet) override;
    // Server: moves the object here and on every client.
    void moveTo(double newX, double newY);
    void local_moveTo(double newX, double newY);
    void netOnInitialState() override { initialStateNotices++; }

    int32_t value = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Not replicated: how often this machine told it its world was complete.
    int32_t initialStateNotices = 0;
};

class ReplicaRoot : public NetRoleState {
public:
    KIV_DECLARE_CLASS()

    // Children, the role's next UID (so a newcomer counts on from the
    // server's), the call log and the request tally.
    void netReplicate(Packet& packet) override;
    // Reseeds everyone's NetRandom for the newcomer, as the game's root does;
    // after the last step it repeats the final checkpoint for a late joiner.
    void server_playerConnected(Node& node) override;
    // Runs the script on network ticks.
    void tick(double time, double dt) override;

    void step(int32_t number);
    void local_step(int32_t number);
    void request(int32_t amount);
    void local_request(int32_t amount);
    void checkpoint(bool bFinal);
    void local_checkpoint(uint32_t digest, bool bFinal);

    // Replicated: a hash over every step's number and draws, and their count.
    uint32_t logHash = 2166136261u;
    int32_t logCount = 0;

    // Not replicated: the script and what it has done on this machine.
    const ReplicaScript* script = nullptr;
    int32_t stepsMade = 0;
    double stepCredit = 0.0;
    bool bFinalSent = false;
    bool bMoversMade = false;
    bool bEveryoneJoined = false;
    // By UID: step calls may delete movers.
    std::vector<uint32_t> moverUIDs;
    int32_t checkpointsPassed = 0;
    int32_t checkpointsFailed = 0;
    // The first checkpoint this machine failed: its number among those it
    // executed, and the steps logged by then (0 and -1 while none failed).
    int32_t firstFailedCheckpoint = 0;
    int32_t firstFailedAfterSteps = -1;
    bool bFinalReached = false;
    int32_t requestsSent = 0;

private:
    void runServerScript(NetRole& role);
    void runClientScript(NetRole& role);
    void makeMovers(NetRole& role);
    ReplicaObject* childAt(uint32_t draw);
};

class ReplicaStepCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ReplicaStepCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t number = 0;
};

class ReplicaMoveCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ReplicaMoveCall() : RPC(false, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    double x = 0.0;
    double y = 0.0;
};

class ReplicaRequestCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ReplicaRequestCall() : RPC(true, false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t amount = 0;
};

class ReplicaCheckpointCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    ReplicaCheckpointCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    uint32_t digest = 0;
    bool bFinal = false;
};

class ReplicaServer : public Server {
public:
    explicit ReplicaServer(int32_t maxClients = 8, const ReplicaScript* script = nullptr);
    NetRoleState* createRootObject() override;
    ReplicaRoot* getReplicaRoot() const;

    const ReplicaScript* script;
};

class ReplicaClient : public Client {
public:
    explicit ReplicaClient(const ReplicaScript* script = nullptr, int32_t gameType = GAME_LOCAL);
    // Hands the script to the root once the world has arrived.
    void processPayload(Packet& packet) override;
    void onConnect(Node& node) override;
    // Notes when and how the server went: silent past the time-out, or gone
    // by a DISCONNECT or a refused payload.
    void onDisconnect(Node& node) override;
    ReplicaRoot* getReplicaRoot() const;

    const ReplicaScript* script;
    bool bEverConnected = false;
    std::optional<double> droppedAt;
    bool bTimedOut = false;
};

// Why a client ended as it did, for the simulator's report.
struct ClientVerdict {
    enum Kind { EQUAL, DIVERGED, STALLED, DROPPED, NEVER_CONNECTED };
    Kind kind = EQUAL;
    // One line: what went wrong and where; "equal" for an equal client.
    std::string text;
};

// A client against the server's world (null when the server is elsewhere and
// only the checkpoints tell). startTime is the clock reading at the start of
// the run, for the time of a drop.
ClientVerdict judgeClient(ReplicaClient& client, NetRole* server, double startTime);

// FNV-1a over everything that must agree between the machines: the next UID,
// every registered object in UID order (class, parent, child order, state
// number and fields), the root's log and the NetRandom state.
uint32_t worldDigest(NetRole& role);

// A server and its clients, each on its own connection at 127.0.0.1 (emulated
// or real UDP, as the network service decides), all with the same simulated
// loss, latency and jitter. The caller moves the clock; frame() ticks the
// server, then every client.
class ReplicationSession {
public:
    using Conditions = LineConditions;

    ReplicationSession(int clients, const ReplicaScript& script, Conditions conditions = {});
    ~ReplicationSession();

    void frame(double time);
    bool allConnected() const;
    // Every client has executed the final checkpoint, passed every one, and
    // holds the server's world now.
    bool allAgree();

    ReplicaScript script;
    std::unique_ptr<ReplicaServer> server;
    std::vector<std::unique_ptr<ReplicaClient>> clients;
};
