/*
 * Tests how NetRole registers and names objects, and how it writes and accepts world state. It
 * also covers ticking on a fixed grid, counting calls, drawing its statistics panel and refusing
 * commands that would damage a client's world. Each test builds its roles by hand, either through
 * makeClientWorld and makeServerWorld or through a ReplicationSession. Commands are written with
 * CommandWriter, and feed runs them under RoleScope and returns the refusal text. worldDigest and
 * the object-map size show whether a refused payload changed anything. Tests that set kivCore
 * clear it again before the engine they point to is destroyed.
 */
#include "net/NetRole.h"

#include "RoleWorld.h"
#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/ObjectLink.h"
#include "net/AddChildCall.h"
#include "net/DestroyChildrenCall.h"
#include "net/NetDeleteCall.h"
#include "net/RemoveChildCall.h"
#include "net/StatsLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the ticks it gets.
class RoleTickCounter : public KivBase {
public:
    void tick(double time, double dt) override
    {
        // The base tick runs first, so children still tick; the count is of calls only.
        KivBase::tick(time, dt);
        ticks++;
    }
    int ticks = 0;
};

// A line printed by the C library, for panel lines that hold run-time values.
template <class... Args>
std::u16string printed(const char* format, Args... args)
{
    char text[256];
    // Text longer than 255 characters is cut off. Each byte is widened to one UTF-16 unit, so only
    // ASCII text comes through unchanged.
    std::snprintf(text, sizeof text, format, args...);
    return std::u16string(text, text + std::strlen(text));
}

// Keeps the lines the statistics panel draws, with their heights.
class PanelLines : public StatsLabel {
public:
    void drawLine(float x, float y, float z, const std::u16string& text) override
    {
        // Every printStats call below passes x 5 and z 0.5. Only y varies, and it is kept so the
        // line spacing can be checked.
        EXPECT_EQ(x, 5.0f);
        EXPECT_EQ(z, 0.5f);
        lines.push_back({y, text});
    }
    void drawGraph(const StatsGraph& graph) override { graphs.push_back(graph); }
    // Graphs are anchored to this bottom edge: each one runs from -240 up to -192.
    float screenBottom() const override { return -240.0f; }
    struct Line {
        float y;
        std::u16string text;
        // Defaulted equality lets the whole list of lines be compared in one assertion.
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;
    std::vector<StatsGraph> graphs;
};

// UIDs of the small world a client holds in the refusal tests: the root with
// two objects, and a detached object with a child of its own.
enum WorldUid : uint32_t { kRoot = 1, kA = 10, kB = 11, kDetached = 12, kDetachedChild = 13, kFree = 14 };

// A copy of the root that leaves its children alone and sets the next UID.
void copyRootWithCounter(CommandWriter& w, uint32_t nextUid)
{
    // Writes the fields in the order the root's copy reads them. A hasChildren bit of 0 leaves the
    // child list alone, so only the UID counter and the zero fields change.
    w.code(NetRole::COPYOBJ).uint(kRoot);
    uint8_t hasChildren = 0;
    w.packet.doBit(hasChildren, 0);
    uint32_t logHash = 0;
    w.uint(nextUid);
    w.packet.doRaw(logHash);
    w.intArg(0).intArg(0).intArg(0);
}

class NetRoleTest : public testing::Test {
protected:
    // A client holding the small world above, registered by hand.
    std::unique_ptr<ReplicaClient> makeClientWorld()
    {
        auto client = std::make_unique<ReplicaClient>();
        // Registration needs a running role, so the client is made current while the world is
        // built.
        RoleScope running(*client);
        client->registerObject(new ReplicaRoot, kRoot);
        for (uint32_t uid : {kA, kB, kDetached, kDetachedChild, kFree})
            client->registerObject(new ReplicaObject, int32_t(uid));
        // kDetached and its child stay outside the root's tree, and kFree has no parent at all.
        // This gives the refusal cases both a loop to attempt and a free object to attach.
        client->root->addChild(client->findObject(kA));
        client->root->addChild(client->findObject(kB));
        client->findObject(kDetached)->addChild(client->findObject(kDetachedChild));
        // The first SPAWNOBJ this client accepts therefore gets UID 20, which the honest case
        // checks.
        client->nextObjectUID = 20;
        return client;
    }

    std::unique_ptr<ReplicaServer> makeServerWorld()
    {
        auto server = std::make_unique<ReplicaServer>();
        RoleScope running(*server);
        server->registerObject(new ReplicaRoot, kRoot);
        // Clears what registering the root wrote, so a test sees only the commands it sends
        // itself.
        server->outgoing->resetForWriting();
        return server;
    }

    // Feeds the payload to the role; answers the refusal ("" when accepted).
    std::u16string feed(NetRole& role, const CommandWriter& commands)
    {
        RoleScope running(role);
        // Clearing first keeps a refusal from an earlier payload from being reported as this
        // one's.
        role.refusal.clear();
        role.processPayload(*commands.payload());
        return role.refusal;
    }

    HostWorld world;
};

TEST_F(NetRoleTest, RegisteringCountsUidsAndTheServerAnnouncesOutsideLockstep)
{
    ReplicaServer server;
    RoleScope running(server);
    // The counter does not start at 1, and it lies between 2 and 257.
    int32_t first = server.nextObjectUID;
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 257);
    auto* a = new ReplicaObject;
    auto* b = new ReplicaObject;
    // Each registration outside lockstep takes the next UID and writes a SPAWNOBJ into outgoing.
    server.registerObject(a);
    server.registerObject(b);
    EXPECT_EQ(a->objectUID, first);
    EXPECT_EQ(b->objectUID, first + 1);
    EXPECT_EQ(server.findObject(uint32_t(first)), a);

    // Two SPAWNOBJ of the object class.
    auto written = Packet::fromBytes(server.outgoing->data(), server.outgoing->usedLength());
    for (int i = 0; i < 2; ++i) {
        uint8_t code = 0;
        const RuntimeClass* record = nullptr;
        // Each command starts with a two-bit code, and a SPAWNOBJ carries only the class, not the
        // UID.
        written->doBits(code, 2);
        written->doClassID(record);
        EXPECT_EQ(code, NetRole::SPAWNOBJ);
        EXPECT_EQ(record, &ReplicaObject::classRecord);
    }
    EXPECT_FALSE(written->hasError());

    // A client spawning from those commands gets the same UIDs.
    ReplicaClient client;
    // UIDs are never sent with a SPAWNOBJ, so the client must start from the same counter to give
    // the same objects the same numbers.
    client.nextObjectUID = first;
    EXPECT_EQ(feed(client, CommandWriter().spawn(ReplicaObject::classRecord).spawn(ReplicaObject::classRecord)),
              u"");
    EXPECT_NE(dynamic_cast<ReplicaObject*>(client.findObject(uint32_t(first))), nullptr);
    EXPECT_NE(dynamic_cast<ReplicaObject*>(client.findObject(uint32_t(first + 1))), nullptr);

    // Inside a lockstep record every machine registers by itself: nothing is written.
    RoleScope serverAgain(server);
    int32_t used = server.outgoing->usedLength();
    // With both flags set, every machine runs this code itself. The UID is still taken, but
    // nothing is announced.
    server.bExecutesOnServer = server.bExecutesOnClient = true;
    auto* c = new ReplicaObject;
    server.registerObject(c);
    server.bExecutesOnServer = server.bExecutesOnClient = false;
    EXPECT_EQ(c->objectUID, first + 2);
    EXPECT_EQ(server.outgoing->usedLength(), used);

    // Unregistering resets objectUID to -1 and removes the map entry. A null pointer is accepted
    // and does nothing.
    server.unregisterObject(c);
    EXPECT_EQ(c->objectUID, -1);
    EXPECT_EQ(server.findObject(uint32_t(first + 2)), nullptr);
    server.unregisterObject(nullptr);
    server.unregisterObject(a);
    server.unregisterObject(b);
    // Objects are deleted only after they are unregistered; deleting a registered object while a
    // role runs ends the game.
    delete c;
    delete a;
    delete b;
}

TEST_F(NetRoleTest, InitialStateNamesEveryObjectInUidOrderThenCopiesThem)
{
    ReplicaServer server;
    RoleScope running(server);
    auto* five = new ReplicaObject;
    auto* three = new ReplicaObject;
    five->value = 55;
    three->value = 33;
    // Objects are registered out of UID order, as 5, 1, 3, to show that the initial state sorts
    // them.
    server.registerObject(five, 5);
    auto* rootObject = new ReplicaRoot;
    server.registerObject(rootObject, 1);
    server.registerObject(three, 3);
    rootObject->addChild(three);
    rootObject->addChild(five);
    // Registering a ReplicaRoot under UID 1 makes it the role's root and last child.
    EXPECT_EQ(server.root, rootObject);
    EXPECT_EQ(server.getLastChild(), rootObject);

    Packet initial;
    server.writeInitialState(&initial);
    // Read by hand into a scratch client: names first, then the copies.
    ReplicaClient scratch;
    RoleScope scratchRunning(scratch);
    auto reading = Packet::fromBytes(initial.data(), initial.usedLength());
    reading->setObjectResolver(&scratch);
    const RuntimeClass* expectedClasses[] = {&ReplicaRoot::classRecord, &ReplicaObject::classRecord,
                                             &ReplicaObject::classRecord};
    const uint32_t order[] = {1, 3, 5};
    // All SPAWNNAMED commands come before any COPYOBJ, so every UID a copy refers to already
    // exists when it is read.
    for (int i = 0; i < 3; ++i) {
        uint8_t code = 0;
        const RuntimeClass* record = nullptr;
        uint32_t uid = 0;
        reading->doBits(code, 2);
        reading->doClassID(record);
        reading->doUInt(uid);
        EXPECT_EQ(code, NetRole::SPAWNNAMED);
        ASSERT_EQ(record, expectedClasses[i]);
        EXPECT_EQ(uid, order[i]);
        // The scratch client creates each object from its class record, as a receiving client
        // would.
        scratch.registerObject(static_cast<KivBase*>(record->createObject()), int32_t(uid));
    }
    for (uint32_t expected : order) {
        uint8_t code = 0;
        uint32_t uid = 0;
        reading->doBits(code, 2);
        reading->doUInt(uid);
        EXPECT_EQ(code, NetRole::COPYOBJ);
        ASSERT_EQ(uid, expected);
        scratch.findObject(uid)->netReplicate(*reading);
    }
    EXPECT_FALSE(reading->hasError());
    // atEnd shows the initial state holds nothing beyond the three names and three copies.
    EXPECT_TRUE(reading->atEnd());
    EXPECT_EQ(worldDigest(scratch), worldDigest(server));

    // A client that takes it holds the same world.
    ReplicaClient client;
    {
        RoleScope clientRunning(client);
        client.processPayload(*Packet::fromBytes(initial.data(), initial.usedLength()));
    }
    EXPECT_EQ(client.refusal, u"");
    EXPECT_EQ(client.root, client.findObject(1));
    EXPECT_EQ(client.getLastChild(), client.root);
    EXPECT_EQ(worldDigest(client), worldDigest(server));
    EXPECT_EQ(static_cast<ReplicaObject*>(client.findObject(5))->value, 55);
}

TEST_F(NetRoleTest, TickGridRunsAtMostOneNetworkTickPerCallAndSkipsMissedPeriods)
{
    ReplicaClient role;
    auto* counter = new RoleTickCounter;
    role.addChild(counter);
    const double period = role.tickPeriod;

    // Frames of 0.01 s: a network tick every fifth call.
    std::vector<int> ticked;
    // Each call moves the clock by 0.01 s. The role ticks its children every call, but it runs a
    // network tick only when the next grid time is due.
    for (int call = 0; call < 40; ++call) {
        world.clock.advance(0.01);
        role.tick(0.0, 0.0);
        if (role.bTicked)
            ticked.push_back(call);
        // The role is current only during its own tick.
        EXPECT_EQ(NetRole::current(), nullptr);
    }
    // The first call ticks at once (due at 0); then the grid is 0.05, 0.10,
    // ..., which sums of 0.01 meet at every fifth call, give or take one call
    // of rounding.
    ASSERT_GE(ticked.size(), 8u);
    EXPECT_LE(ticked.size(), 9u);
    EXPECT_EQ(ticked.front(), 0);
    // Gaps of 4 to 6 calls allow for floating-point sums of 0.01 landing just before or after a
    // grid point.
    for (size_t i = 1; i < ticked.size(); ++i) {
        EXPECT_GE(ticked[i] - ticked[i - 1], 4) << i;
        EXPECT_LE(ticked[i] - ticked[i - 1], 6) << i;
    }
    EXPECT_EQ(counter->ticks, 40);  // the world ticks on every call
    EXPECT_EQ(role.tickCount, int(ticked.size()));

    // Frames of 0.12 s: a tick on every call, the due time stays on the grid.
    for (int call = 0; call < 5; ++call) {
        // Each frame of 0.12 s spans more than two periods, but only one network tick runs per
        // call. nextTickTime then skips to the first grid point after totalTime. For example, with
        // a period of 0.05 and a totalTime of 0.52, it becomes 0.55.
        world.clock.advance(0.12);
        role.tick(0.0, 0.0);
        EXPECT_TRUE(role.bTicked);
        EXPECT_GT(role.nextTickTime, role.totalTime);
        EXPECT_LE(role.nextTickTime, role.totalTime + period + 1e-9);
        double periods = role.nextTickTime / period;
        EXPECT_NEAR(periods, std::round(periods), 1e-6);
    }
    EXPECT_NEAR(role.lastDt, 0.12, 1e-9);

    // One step of 10 s (more than 100 periods): one tick, then anew from now.
    int before = role.tickCount;
    world.clock.advance(10.0);
    // After a gap of 10 s the grid is dropped. The next tick falls exactly one period after now,
    // not on the old grid.
    role.tick(0.0, 0.0);
    EXPECT_EQ(role.tickCount, before + 1);
    EXPECT_DOUBLE_EQ(role.nextTickTime, role.totalTime + period);
    world.clock.advance(0.01);
    role.tick(0.0, 0.0);
    EXPECT_FALSE(role.bTicked);
}

TEST_F(NetRoleTest, InTheEngineTheRoleStepsWithTheFrameNotWithTheTimeSinceItWasMade)
{
    ReplicaClient role;
    // The game loads for a long while between making the role and its first frame.
    world.clock.advance(30.0);
    KivCore engine;
    // With an engine present, the role takes its step from the engine's frame timer, 40.02 minus
    // 40.0. The 30 s of clock time since the role was made are ignored.
    kivCore = &engine;
    engine.timer.previousTime = 40.0;
    engine.timer.currentTime = 40.02;
    role.tick(0.0, 0.0);
    // kivCore is cleared before the local engine goes out of scope, so no later test sees a
    // dangling pointer.
    kivCore = nullptr;
    EXPECT_NEAR(role.lastDt, 0.02, 1e-9);
    EXPECT_NEAR(role.totalTime, 0.02, 1e-9);
}

TEST_F(NetRoleTest, CallCountersMoveToThePreviousTickWhenItEnds)
{
    std::unique_ptr<ReplicaServer> server = makeServerWorld();
    // Call counts are kept per class index of the call.
    int32_t index = ReplicaCheckpointCall::classRecord.index;
    {
        RoleScope running(*server);
        ReplicaCheckpointCall call;
        call.target = server->root;
        server->sendRPC(call);
        server->sendRPC(call);
    }
    EXPECT_EQ(server->rpcCounts[size_t(index)], 2);
    world.clock.advance(0.01);
    // The tick moves this tick's counts into rpcCountsPrevious, zeroes the current ones and leaves
    // outgoing empty.
    server->tick(0.0, 0.0);
    ASSERT_TRUE(server->bTicked);
    EXPECT_EQ(server->rpcCountsPrevious[size_t(index)], 2);
    EXPECT_EQ(server->rpcCounts[size_t(index)], 0);
    EXPECT_EQ(server->outgoing->usedLength(), 0);
}

TEST_F(NetRoleTest, QuitReasonTexts)
{
    struct Case {
        int32_t reason;
        const char16_t* text;
    };
    // Reasons 1 to 4 and 7 have their own texts. 0, 5 and 6 fall back to the unknown-reason text.
    const Case cases[] = {
        {1, u"User requested exit."},     {2, u"Disconnected from server."},
        {3, u"Game over."},               {4, u"Playback finished."},
        {5, u"Quit for an unknown reason."}, {6, u"Quit for an unknown reason."},
        {7, u"Emergency exit requested."}, {0, u"Quit for an unknown reason."},
    };
    ReplicaClient role;
    for (const Case& c : cases) {
        role.quitReason = c.reason;
        EXPECT_EQ(role.getQuitReasonText(), c.text) << c.reason;
    }
}

TEST_F(NetRoleTest, StatsPanelShowsTrafficWorldNodesAndLastTicksCalls)
{
    std::unique_ptr<ReplicaServer> server = makeServerWorld();
    {
        RoleScope running(*server);
        ReplicaCheckpointCall checkpoint;
        checkpoint.target = server->root;
        ReplicaStepCall step;
        step.target = server->root;
        // The step call is sent first, yet the panel lists the checkpoint first, because calls are
        // listed by class index.
        server->sendRPC(step);
        server->sendRPC(checkpoint);
        server->sendRPC(checkpoint);
    }
    world.clock.advance(0.01);
    server->tick(0.0, 0.0);
    ASSERT_TRUE(server->bTicked);

    // Clears kivCore in its destructor, so the pointer is reset even when an assertion below
    // returns early.
    struct EngineFlags {
        EngineFlags() { kivCore = &engine; }
        ~EngineFlags() { kivCore = nullptr; }
        KivCore engine;
    } flags;
    KivCore& engine = flags.engine;
    PanelLines hidden;
    server->printStats(5.0f, 100.0f, 0.5f, hidden);
    // Without the stats debug bit, printStats draws nothing.
    EXPECT_TRUE(hidden.lines.empty());  // only with the panel's debug bit

    engine.debugLevel = NetRole::kDebugNetStats;
    PanelLines panel;
    // The panel shows the counts of the tick that just ended, from rpcCountsPrevious.
    server->printStats(5.0f, 100.0f, 0.5f, panel);
    // Lines 10 apart, going down, and 20 before each group; no connection
    // counts nothing, and calls are listed by class index.
    const std::vector<PanelLines::Line> expected = {
        {100, printed("hostUID: %08x", server->hostUID)},
        {80, u"STATS (in/out)"},
        {70, u"packets:        0        0"},
        {60, u"bytes:          0        0"},
        {50, u"packetsLost: 0"},
        {40, u"resendRequests: 0"},
        {30, u"resends: 0"},
        {20, u"outOfOrder: 0"},
        {0, u"STATE: 0"},
        {-20, u"--- SERVER objectMap (1) ---"},
        {-40, u"--- PACKET CONTENTS ---"},
        {-50, u"SPAWNOBJ: 0 "},
        {-60, u"SPAWNNAMED: 0 "},
        {-70, u"COPYOBJ: 0 "},
        {-80, u"RPC: 0 "},
        {-90, u"  -- inQsimulated 0"},
        {-110, u"--- 0 NODES ---"},
        {-130, u"  -- inQready 0"},
        {-150, u"OUTGOING RPCs"},
        {-160, u"2 x ReplicaCheckpointCall"},
        {-170, u"1 x ReplicaStepCall"},
    };
    EXPECT_EQ(panel.lines, expected);

    // A connected client shows its traffic and its server's node.
    ReplicaScript idle;
    ReplicationSession session(1, idle);
    ReplicaClient& client = *session.clients[0];
    // Frames are run until the joining client has received its root, up to 100 frames of 0.01 s.
    for (int frame = 0; frame < 100 && !client.root; ++frame) {
        world.clock.advance(0.01);
        // The roles step with the engine's frames.
        engine.timer.previousTime = engine.timer.currentTime;
        engine.timer.currentTime = world.network.getTime();
        session.frame(world.network.getTime());
    }
    ASSERT_EQ(client.getNumNodes(), 1);
    PanelLines clientPanel;
    client.printStats(5.0f, 0.0f, 0.5f, clientPanel);
    // Returns an empty line for a missing index, so a short panel fails the comparison rather than
    // reading past the end.
    auto lineAt = [&](size_t index) { return index < clientPanel.lines.size() ? clientPanel.lines[index].text : u""; };
    const Node& server0 = *client.nodes.front();
    const ConnectionStats& stats = *client.connection->getStats();
    EXPECT_EQ(lineAt(2), printed("packets: %8d %8d", stats.packetsIn, stats.packetsOut));
    EXPECT_GT(stats.packetsIn, 0);
    EXPECT_EQ(lineAt(9), u"--- CLIENT objectMap (1) ---");
    EXPECT_EQ(lineAt(15), u"  -- inQsimulated 0");
    EXPECT_EQ(lineAt(16), u"--- 1 NODES ---");
    EXPECT_TRUE(lineAt(17).starts_with(
        printed("nodeUID: %08x (127.0.0.1:%d) ping: ", server0.nodeUID, int(server0.address.getPort()))));
    EXPECT_EQ(lineAt(18), printed("  -- sequenceIn %d", server0.sequenceIn));
    EXPECT_EQ(lineAt(21), u"  -- inQcontiguous 0");
    EXPECT_EQ(lineAt(22), u"  -- inQready 0");
    // The inQready line comes 20 below the line before it, the gap placed before a new group.
    EXPECT_EQ(clientPanel.lines[22].y, clientPanel.lines[21].y - 20.0f);

    // With two seconds of history, three graphs stand along the bottom edge,
    // 98 wide, 48 high and 100 apart from the panel's left edge.
    world.clock.advance(1.5);
    // Calling getStats after 1.5 s adds history buckets, so the panel has enough history to draw
    // graphs.
    client.connection->getStats();
    ASSERT_GE(client.connection->statsHistory.size(), 2u);
    PanelLines withGraphs;
    client.printStats(5.0f, 0.0f, 0.5f, withGraphs);
    ASSERT_EQ(withGraphs.graphs.size(), 3u);
    const char16_t* captions[] = {u"bytes in", u"bytes out", u"resends"};
    // The graphs are 98 wide and start 100 apart from the panel's left edge at 5, which gives
    // lefts of 5, 105 and 205.
    const float lefts[] = {5.0f, 105.0f, 205.0f};
    for (size_t i = 0; i < 3; ++i) {
        const StatsGraph& graph = withGraphs.graphs[i];
        EXPECT_EQ(graph.x0, lefts[i]);
        EXPECT_EQ(graph.x1, lefts[i] + 98.0f);
        EXPECT_EQ(graph.y0, -192.0f);
        EXPECT_EQ(graph.y1, -240.0f);
        EXPECT_EQ(graph.z, 0.5f);
        ASSERT_EQ(graph.texts.size(), 3u);
        EXPECT_EQ(graph.texts[2].text, captions[i]);
        // A graph has one point per history bucket.
        EXPECT_EQ(graph.points.size(), client.connection->statsHistory.size());
    }
    // The first bucket saw the traffic of the join.
    EXPECT_GT(withGraphs.graphs[0].points.front().y, -240.0f);

    // A playback has one pretend peer and no node.
    ReplicaClient playback(nullptr, NetRole::GAME_PLAYBACK);
    PanelLines playbackPanel;
    playback.printStats(5.0f, 0.0f, 0.5f, playbackPanel);
    ASSERT_GT(playbackPanel.lines.size(), 17u);
    EXPECT_EQ(playbackPanel.lines[16].text, u"--- 1 NODES ---");
    EXPECT_EQ(playbackPanel.lines[17].text, u"  -- inQready 0");
}

// What a hostile server can send a client: each is refused, and the client's
// map and tree stay as they were.
TEST_F(NetRoleTest, ClientRefusesCommandsThatWouldBreakItsWorld)
{
    // The class-without-factory case uses this helper's class, which must exist.
    const RuntimeClass* noFactory = classWithoutFactory();
    ASSERT_NE(noFactory, nullptr);
    // Classes of the layer beside this one, which can be made but are no part
    // of a replicated world; a font has no factory at all.
    const RuntimeClass* camera = RuntimeClassManager::getInstance().findByName(u"Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->pfnCreateObject, nullptr);
    const RuntimeClass* font = RuntimeClassManager::getInstance().findByName(u"FontQuad");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pfnCreateObject, nullptr);
    const RuntimeClass& object = ReplicaObject::classRecord;
    struct Case {
        const char* name;
        std::function<void(CommandWriter&)> write;
    };
    const Case cases[] = {
        {"class index out of range", [](CommandWriter& w) { w.code(NetRole::SPAWNOBJ).uint(100000); }},
        {"class without a factory", [&](CommandWriter& w) { w.spawn(*noFactory); }},
        {"class with a factory that is no part of the world", [&](CommandWriter& w) { w.spawn(*camera); }},
        {"named spawn of a class that is no part of the world",
         [&](CommandWriter& w) { w.spawnNamed(*camera, kFree + 1); }},
        {"spawn of a font", [&](CommandWriter& w) { w.spawn(*font); }},
        {"spawn of a remote-call class", [](CommandWriter& w) { w.spawn(AddChildCall::classRecord); }},
        {"second root", [](CommandWriter& w) { w.spawnNamed(ReplicaRoot::classRecord, 1); }},
        {"named spawn with UID 0", [&](CommandWriter& w) { w.spawnNamed(object, 0); }},
        {"named spawn out of range", [&](CommandWriter& w) { w.spawnNamed(object, 0x80000000u); }},
        {"named spawn of a UID in use", [&](CommandWriter& w) { w.spawnNamed(object, kA); }},
        {"copy of an unknown UID", [](CommandWriter& w) { w.code(NetRole::COPYOBJ).uint(99); }},
        {"call of an object class", [&](CommandWriter& w) { w.call(object, kRoot); }},
        {"call without a factory", [&](CommandWriter& w) { w.call(*noFactory, kRoot); }},
        {"call on an unknown UID", [](CommandWriter& w) { w.call(AddChildCall::classRecord, 77).uint(kFree); }},
        {"null target", [](CommandWriter& w) { w.call(AddChildCall::classRecord, 0).uint(kFree); }},
        {"null child", [](CommandWriter& w) { w.call(AddChildCall::classRecord, kRoot).uint(0); }},
        {"typed pointer of another class",
         [](CommandWriter& w) {
             // ReplicaMoveCall's target is typed for another class than the root's, so resolving
             // kRoot into it is refused.
             w.call(ReplicaMoveCall::classRecord, kRoot);
             double x = 1.0, y = 2.0;
             w.packet.doFloat(x);
             w.packet.doFloat(y);
         }},
        {"child that is its target's ancestor",
         [](CommandWriter& w) { w.call(AddChildCall::classRecord, kDetachedChild).uint(kDetached); }},
        {"child to itself", [](CommandWriter& w) { w.call(AddChildCall::classRecord, kFree).uint(kFree); }},
        {"re-parenting", [](CommandWriter& w) { w.call(AddChildCall::classRecord, kB).uint(kA); }},
        {"removing a non-child", [](CommandWriter& w) { w.call(RemoveChildCall::classRecord, kA).uint(kB); }},
        {"network delete of the root",
         [](CommandWriter& w) { w.call(NetDeleteCall::classRecord, kRoot).uint(kRoot); }},
        {"network delete not on the root", [](CommandWriter& w) { w.call(NetDeleteCall::classRecord, kA).uint(kB); }},
        {"copy whose child list closes a loop",
         [](CommandWriter& w) {
             // Gives kDetachedChild its own parent kDetached as a child, and the 0 ends the list.
             // Accepting this would close a loop.
             w.code(NetRole::COPYOBJ).uint(kDetachedChild);
             uint8_t hasChildren = 1;
             w.packet.doBit(hasChildren, 0);
             w.uint(kDetached).uint(0);
         }},
        {"root copy with a UID counter past the largest UID",
         [](CommandWriter& w) { copyRootWithCounter(w, 0x7FFFFFFFu); }},
        {"root copy with a UID counter below 2", [](CommandWriter& w) { copyRootWithCounter(w, 1); }},
        {"payload cut short", [](CommandWriter& w) { w.code(NetRole::SPAWNNAMED).classOf(ReplicaObject::classRecord); }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so a refusal cannot hide behind a change made by an
        // earlier case.
        std::unique_ptr<ReplicaClient> client = makeClientWorld();
        uint32_t digest = worldDigest(*client);
        size_t objects = client->objectMap.size();
        CommandWriter commands;
        c.write(commands);
        // A refusal must leave both the map size and the digest unchanged, so the client rejects
        // the payload before any part of it changes the world.
        EXPECT_NE(feed(*client, commands), u"") << c.name;
        EXPECT_EQ(client->objectMap.size(), objects) << c.name;
        EXPECT_EQ(worldDigest(*client), digest) << c.name;
    }

    // The same world takes honest commands of each kind.
    std::unique_ptr<ReplicaClient> client = makeClientWorld();
    CommandWriter honest;
    // The unnamed spawn takes UID 20 from the counter set by makeClientWorld, and the named one
    // takes 40.
    honest.spawn(object).spawnNamed(object, 40);
    honest.call(AddChildCall::classRecord, kA).uint(kFree);
    honest.call(RemoveChildCall::classRecord, kRoot).uint(kB);
    // Deleting kDetached through the network also removes kDetachedChild, which sits under it.
    honest.call(NetDeleteCall::classRecord, kRoot).uint(kDetached);
    // The root copy comes last, so the counter ends at 50 whatever the spawns took before it.
    copyRootWithCounter(honest, 50);
    EXPECT_EQ(feed(*client, honest), u"");
    EXPECT_EQ(client->nextObjectUID, 50);
    EXPECT_NE(client->findObject(20), nullptr);
    EXPECT_NE(client->findObject(40), nullptr);
    EXPECT_EQ(client->findObject(kFree)->getParent(), client->findObject(kA));
    EXPECT_EQ(client->findObject(kB)->pParent, nullptr);
    EXPECT_EQ(client->findObject(kDetached), nullptr);
    EXPECT_EQ(client->findObject(kDetachedChild), nullptr);  // deleted with its parent
}

TEST_F(NetRoleTest, ObjectFloodIsCapped)
{
    std::unique_ptr<ReplicaClient> client = makeClientWorld();
    // With room for three more objects, the first three of the ten spawns are accepted. The fourth
    // is refused, which leaves the map exactly at the cap.
    client->maxObjects = client->objectMap.size() + 3;
    CommandWriter flood;
    for (int i = 0; i < 10; ++i)
        flood.spawn(ReplicaObject::classRecord);
    EXPECT_NE(feed(*client, flood), u"");
    EXPECT_EQ(client->objectMap.size(), client->maxObjects);
    // The unparented ones die with the role (the leak check of the sanitizer build sees it).
}

// A client may ask, never order: the server runs only requests from it.
TEST_F(NetRoleTest, ServerRunsOnlyRequestsFromClients)
{
    struct Case {
        const char* name;
        std::function<void(CommandWriter&)> write;
        bool bAccepted;
    };
    // Every case is refused except ReplicaRequestCall with an argument in range. That one sets the
    // root's state to 2, and a refusal leaves it at 0.
    const Case cases[] = {
        {"spawn", [](CommandWriter& w) { w.spawn(ReplicaObject::classRecord); }, false},
        {"named spawn", [](CommandWriter& w) { w.spawnNamed(ReplicaObject::classRecord, 50); }, false},
        {"copy", [](CommandWriter& w) { w.code(NetRole::COPYOBJ).uint(kRoot).uint(0); }, false},
        {"both-sides call", [](CommandWriter& w) { w.call(ReplicaStepCall::classRecord, kRoot).intArg(1); }, false},
        {"engine call", [](CommandWriter& w) { w.call(DestroyChildrenCall::classRecord, kRoot); }, false},
        {"request out of range",
         [](CommandWriter& w) { w.call(ReplicaRequestCall::classRecord, kRoot).intArg(1000); }, false},
        {"request", [](CommandWriter& w) { w.call(ReplicaRequestCall::classRecord, kRoot).intArg(2); }, true},
    };
    for (const Case& c : cases) {
        // A fresh server for each case keeps an earlier accepted request from showing in a later
        // case's state.
        std::unique_ptr<ReplicaServer> server = makeServerWorld();
        size_t objects = server->objectMap.size();
        CommandWriter commands;
        c.write(commands);
        std::u16string refusal = feed(*server, commands);
        EXPECT_EQ(refusal.empty(), c.bAccepted) << c.name;
        EXPECT_EQ(server->objectMap.size(), objects) << c.name;
        EXPECT_EQ(server->root->state, c.bAccepted ? 2 : 0) << c.name;
    }
}

}  // namespace

// A registered object leaves through the network delete: gone on the server,
// and, through the call the server sends, on every client.
TEST_F(NetRoleTest, DestroyingARegisteredObjectDeletesItEverywhere)
{
    std::unique_ptr<ReplicaServer> server = makeServerWorld();
    std::unique_ptr<ReplicaClient> client = makeClientWorld();
    {
        RoleScope running(*server);
        auto* doomed = new ReplicaObject;
        server->registerObject(doomed, kA);
        server->root->addChild(doomed);
        // Clears the SPAWNOBJ or naming output, so outgoing holds only what destroy sends.
        server->outgoing->resetForWriting();
        // destroy unregisters the object, detaches it from the root and writes the network delete
        // that the client runs below.
        doomed->destroy();
        EXPECT_EQ(server->findObject(kA), nullptr);
        EXPECT_EQ(server->root->getFirstChild(), nullptr);
    }
    std::unique_ptr<Packet> sent = Packet::fromBytes(server->outgoing->data(), server->outgoing->usedLength());
    {
        RoleScope running(*client);
        client->processPayload(*sent);
    }
    EXPECT_EQ(client->refusal, u"");
    EXPECT_EQ(client->findObject(kA), nullptr);
    // The client held kA and kB under its root, so after the delete kB is left as the first child.
    EXPECT_EQ(client->root->getFirstChild(), client->findObject(kB)) << "only the deleted object went";
}

// The root is known to no other machine as an object that can leave: it is
// unregistered and deleted here only.
TEST_F(NetRoleTest, DestroyingTheRootDeletesItOnThisMachineOnly)
{
    std::unique_ptr<ReplicaServer> server = makeServerWorld();
    RoleScope running(*server);
    size_t before = server->outgoing->usedLength();
    // Destroying the root unregisters and deletes it without writing any call.
    server->root->destroy();
    EXPECT_EQ(server->findObject(kRoot), nullptr);
    EXPECT_EQ(server->outgoing->usedLength(), before) << "nothing is sent";
}

TEST_F(NetRoleTest, DeletingARegisteredObjectWhileARoleRunsEndsTheGame)
{
    // The expected message is a regular expression, so the parentheses and the full stop are
    // escaped.
    EXPECT_EXIT(
        {
            std::unique_ptr<ReplicaServer> server = makeServerWorld();
            RoleScope running(*server);
            auto* object = new ReplicaObject;
            server->registerObject(object, kA);
            delete object;
        },
        testing::ExitedWithCode(255),
        "Error: Deletion of registered object 10 is not allowed \\(use NETDELETE instead\\)\\.\n Function: "
        "KivBase::~KivBase\\(\\)");
}

namespace {

// An object that ends its partner as it goes, as a ship ends its exhaust,
// following it by a link as the world's objects do.
class EndsItsPartner : public KivBase {
public:
    EndsItsPartner() { alive++; }
    // The destructor deletes the partner through the link, which makes the role's teardown meet
    // objects that other objects' destructors remove.
    ~EndsItsPartner() override
    {
        alive--;
        if (KivBase* partner = partnerLink.pTarget)
            delete partner;
    }
    ObjectLink partnerLink;
    // Counts live instances. It returns to zero only if every object is destroyed once and none is
    // missed.
    static int alive;
};
int EndsItsPartner::alive = 0;

TEST_F(NetRoleTest, ObjectsOutsideTheTreeThatEndEachOtherDieOnceWithTheRole)
{
    {
        auto client = std::make_unique<ReplicaClient>();
        RoleScope running(*client);
        // Enough pairs that the map's order puts a partner before its owner.
        for (int pair = 0; pair < 64; ++pair) {
            auto* owner = new EndsItsPartner;
            auto* partner = new EndsItsPartner;
            owner->partnerLink.setTarget(partner);
            client->registerObject(owner);
            client->registerObject(partner);
        }
        EXPECT_EQ(EndsItsPartner::alive, 128);
    }
    // Destroying the role must delete each of the 128 objects once, even when an owner has already
    // deleted its partner during the same teardown.
    EXPECT_EQ(EndsItsPartner::alive, 0);
}

}  // namespace
