#pragma once
// One machine's side of the replicated world. The role keeps its copy of the
// world under object UIDs, writes and executes the four replication commands
//
//   0 SPAWNOBJ    class              make an object and register it under the next UID
//   1 SPAWNNAMED  class, UID         make an object and register it under that UID
//   2 COPYOBJ     UID, state         read the object's replicated state
//   3 RPC         class, arguments   run a remote call
//
// each introduced by a 2-bit code (the bit packing runs on across commands),
// runs the fixed-rate network tick, and carries the execution flags and the
// NetRandom that remote calls need. The root object (UID 1) is the role's
// child; the role ticks and renders the world with itself as the running role.
//
// Everything a peer sends is a stranger's. A command that names a class of
// the wrong kind, without a factory or (for spawns) not opted in as part of
// the replicated world (SpawnableClasses), a UID that is taken, out of range or
// unknown, an argument that would break the tree, a command a client may not
// give (spawns, copies, calls that are not requests) ends the payload there,
// and the peer is dropped once the walk over what arrived has ended. The map
// and the tree stay whole.

#include "core/ObjectResolver.h"
#include "core/ReplicationRole.h"
#include "net/NetHost.h"
#include "net/NetRandom.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class NetPlayback;
class RoleKeyboard;
class RPC;
class StatsLabel;

class NetRole : public NetHost, public ObjectResolver, public ReplicationRole {
public:
    enum GameType : int32_t {
        GAME_LOCAL = 0,
        GAME_HOSTED = 1,
        GAME_LAN = 2,
        GAME_INTERNET = 3,
        GAME_PLAYBACK = 4,
    };
    enum Command : uint8_t { SPAWNOBJ = 0, SPAWNNAMED = 1, COPYOBJ = 2, RPCCALL = 3 };
    enum QuitReason : int32_t {
        QUIT_USER = 1,
        QUIT_DISCONNECTED = 2,
        QUIT_GAMEOVER = 3,
        QUIT_PLAYBACK_FINISHED = 4,
        QUIT_EMERGENCY = 7,
    };

    // The size of the per-class counters, and the limit on registered classes.
    static constexpr int32_t RPCCOUNT = 1024;
    // The most objects the map holds before a peer's spawns are refused.
    static constexpr size_t kMaxObjects = 65536;
    // Commands are written into the outgoing packet up to this fill; beyond
    // it the packet leaves early, so that no command is ever cut off.
    static constexpr int32_t kOutgoingFlushBytes = Packet::kDefaultCapacity * 3 / 4;
    // The debug level bit that shows the statistics panel.
    static constexpr int32_t kDebugNetStats = 0x200;
    // The statistics panel's graphs: their size and the distance between
    // their left edges.
    static constexpr float kGraphWidth = 98.0f;
    static constexpr float kGraphHeight = 48.0f;
    static constexpr float kGraphSpacing = 100.0f;

    // The role whose code is running now, or null.
    static NetRole* current();

    NetRole(int32_t gameType, bool bIsServer, std::u16string gameId, double version, std::u16string playerName,
            double tickPeriod);
    // Closes a playback, forgets the registered objects (deleting those that
    // never joined the tree), then lets the host say goodbye.
    ~NetRole() override;

    // Gives the object a UID (the next one for 0) and enters it in the map;
    // the server announces it with SPAWNOBJ outside lockstep records. UID 1
    // makes the root, the role's last child.
    void registerObject(KivBase* object, int32_t uid = 0);
    // A null object is ignored.
    void unregisterObject(KivBase* object);
    // The registered object, or null when there is none (UIDs come from peers).
    KivBase* findObject(uint32_t uid) override;
    void sendRPC(RPC& record);
    void writeSpawnObject(KivBase* object);
    // SPAWNNAMED for every registered object in ascending UID order, then
    // COPYOBJ for each in the same order; into outgoing when packet is null.
    void writeInitialState(Packet* packet);
    void notifyInitialState();

    // Executes every command of a whole payload.
    void processPayload(Packet& packet) override;
    // The debug panel of the role's traffic, world and calls, one line at a
    // time through label, down from (x, y, z); only while the engine's debug
    // level has kDebugNetStats.
    virtual void printStats(float x, float y, float z, StatsLabel& label);
    // Executes one command; false when it is refused (refusal tells why).
    virtual bool processCommand(Packet& packet, uint8_t code);

    // The role's clock, one network tick when due (at most one per call),
    // the world's tick, then what was written goes out. The arguments are not
    // used: the clock steps with the engine's frames (without an engine, with
    // the network service's time).
    void tick(double time, double dt) override;
    void render() override;
    void flushOutgoing() override;

    // Opens a recorded game and takes its header: host id, tick period and
    // generator. The role's network tick then plays one due payload a tick.
    void startPlayback(const std::u16string& fileName);
    std::u16string getQuitReasonText() const;
    bool isClient() const { return !bIsServer; }

    // Drops a peer with a line in the log. While what arrived is being
    // walked the peer is only marked, and leaves when the walk has ended.
    void kickPeer(uint32_t nodeUID, const std::u16string& why);

    // Server-only work inside a body that runs on every machine (a loot drop
    // in a blast) waits until the outermost such body has returned: an object
    // the server alone registered there would take a UID ahead of the objects
    // every machine registers later in the same body, and the UIDs would
    // drift apart. Outside such a body the work runs at once.
    void runWhenBodyEnds(std::function<void()> work);
    // RPC::executeLocally counts the lockstep bodies it runs; the last one to
    // end runs the waiting work.
    void enterLockstepBody() { lockstepBodies++; }
    void leaveLockstepBody();

    // What the object tree asks of the running role.
    bool isServerRole() const override { return bIsServer; }
    void destroyRegistered(KivBase* object) override;
    void callDestroyChildren(KivBase* target) override;
    void callAddChild(KivBase* target, KivBase* child) override;
    void callRemoveChild(KivBase* target, KivBase* child) override;
    void callNetPostReplicate(KivBase* target) override;
    void callNetOnInitialState(KivBase* target) override;
    void callSetState(KivBase* target, int32_t newState, double delay) override;

    KivBase* root = nullptr;
    NetRandom random;
    int32_t nextObjectUID;
    bool bHostedGame = false;
    int32_t quitReason = 0;
    std::unordered_map<uint32_t, KivBase*> objectMap;
    std::unique_ptr<NetPlayback> netPlayback;
    std::unique_ptr<Packet> outgoing;
    bool bTicked = false;
    int32_t tickCount = 0;
    double totalTime = 0.0;
    double lastDt = 0.0;
    double nextTickTime = 0.0;
    double tickPeriod;
    std::array<int32_t, RPCCOUNT> rpcCounts{};
    std::array<int32_t, RPCCOUNT> rpcCountsPrevious{};
    // The keys the role reads: the network service's when the role is made;
    // none held when null. Not owned.
    RoleKeyboard* pKeyboard = nullptr;
    // Why the last command was refused.
    std::u16string refusal;
    // Spawns from a peer stop at this many objects in the map.
    size_t maxObjects = kMaxObjects;

protected:
    // The step of the role's clock for this call.
    double clockStep();
    // Receives and executes what arrived (or the due playback payload).
    void receiveIncoming();
    void sendOutgoing();
    // Refusal with a reason; always false.
    bool refuse(const char16_t* why);

private:
    bool spawn(Packet& packet, uint8_t code);
    bool copy(Packet& packet);
    bool call(Packet& packet);
    bool isFreeUID(uint64_t uid) const;
    void countCommand(uint8_t code);
    void flushIfFull();
    void kickPendingPeers();
    bool isBeingKicked(uint32_t nodeUID) const;
    void endPlaybackOnBadPayload();

    double lastClockTime;
    bool bInCommandWalk = false;
    int32_t lockstepBodies = 0;
    std::vector<std::function<void()>> afterBodies;
    std::vector<uint32_t> pendingKicks;
};
