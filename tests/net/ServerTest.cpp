/*
 * Tests the server role through whole sessions. ReplicationSession holds a server and its clients,
 * and runUntil moves the host world's clock one kFrame step at a time, running one session frame
 * per step until a condition holds or the time runs out. The cases cover a joining client
 * receiving the world, a full server refusing a connection, lockstep worlds agreeing over clean
 * and bad lines, hostile clients being dropped while the honest ones play on, a refused peer
 * leaving only after its payloads have been walked, and the same lockstep game over real sockets.
 */
#include "net/Server.h"

#include "RoleWorld.h"
#include "net/AddChildCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Ten milliseconds per frame, so a 3.0-second limit allows about 300 frames.
constexpr double kFrame = 0.01;

class ServerTest : public testing::Test {
protected:
    // Frames of kFrame until done answers true or seconds have passed; answers done.
    bool runUntil(ReplicationSession& session, const std::function<bool()>& done, double seconds)
    {
        // done is checked before every frame and once more after the last one, so a condition that
        // already holds costs no frame.
        for (double spent = 0.0; spent < seconds; spent += kFrame) {
            if (done())
                return true;
            world.clock.advance(kFrame);
            // The time given to the session is read from the network service after the clock has
            // moved.
            session.frame(world.network.getTime());
        }
        return done();
    }

    HostWorld world;
};

TEST_F(ServerTest, JoiningClientReceivesTheWholeWorldAndHearsOfItOnce)
{
    ReplicaScript idle;
    ReplicationSession session(1, idle);
    {
        RoleScope running(*session.server);
        for (int32_t uid : {2, 7}) {
            auto* object = new ReplicaObject;
            // Each object's value is its UID times 11 (22 and 77), so every client copy can be
            // matched to its server object.
            object->value = uid * 11;
            session.server->registerObject(object, uid);
            session.server->root->addChild(object);
        }
        // Setup may write to the server's packet; emptying it leaves only what the join itself
        // sends.
        session.server->outgoing->resetForWriting();
    }
    // The client's root appears once the initial state has arrived.
    ASSERT_TRUE(runUntil(session, [&] { return session.clients[0]->root != nullptr; }, 3.0));
    ReplicaClient& client = *session.clients[0];
    EXPECT_EQ(worldDigest(client), worldDigest(*session.server));
    EXPECT_EQ(client.nextObjectUID, session.server->nextObjectUID);
    for (uint32_t uid : {2u, 7u}) {
        auto* object = dynamic_cast<ReplicaObject*>(client.findObject(uid));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->value, int32_t(uid) * 11);
        // Each object copied in the initial state hears of it exactly once.
        EXPECT_EQ(object->initialStateNotices, 1);
    }
    EXPECT_FALSE(client.bAwaitingInitialState);

    // Later payloads spawn, but the notice came once.
    {
        RoleScope running(*session.server);
        auto* later = new ReplicaObject;
        // With no UID given, registerObject assigns one; rpcAddChild then sends the new link to
        // the client.
        session.server->registerObject(later);
        session.server->root->rpcAddChild(later);
    }
    // Waiting for the client's map to grow lets the later object arrive before its notice count is
    // read again.
    ASSERT_TRUE(runUntil(session, [&] { return client.objectMap.size() == 4; }, 3.0));
    EXPECT_EQ(static_cast<ReplicaObject*>(client.findObject(2))->initialStateNotices, 1);
    EXPECT_EQ(worldDigest(client), worldDigest(*session.server));
}

TEST_F(ServerTest, FullServerTurnsAwayTheNextClient)
{
    ReplicaScript idle;
    ReplicationSession session(2, idle);
    session.server->maxConnections = 1;
    // The condition never holds, so this simply runs 1.5 seconds of frames, enough for both
    // clients to try to connect.
    runUntil(session, [] { return false; }, 1.5);
    EXPECT_EQ(session.server->getNumNodes(), 1);
    // Only one of the two clients holds a node, with maxConnections at 1.
    EXPECT_EQ(session.clients[0]->getNumNodes() + session.clients[1]->getNumNodes(), 1);

    // The refusal tells the player why, in the player's language.
    RecordingHost refused(false, u"Al");
    refused.open();
    refused.sendConnect(session.server->connection->address);
    ASSERT_TRUE(runUntil(
        session,
        [&] {
            // runUntil drives only the session, so the refused host must be updated inside the
            // condition to read the server's answer.
            refused.update();
            return !refused.failures.empty();
        },
        3.0));
    EXPECT_EQ(refused.failures, std::vector<std::u16string>{u"Server is full."});
}

// The server and its clients hold identical worlds, call logs and generators
// after a few hundred lockstep calls, on a clean line and a bad one.
TEST_F(ServerTest, LockstepWorldsAgreeUnderLossLatencyAndJitter)
{
    struct Case {
        const char* name;
        LineConditions line;
    };
    // An empty LineConditions is the clean line.
    const Case cases[] = {
        {"clean", {}},
        {"lossy", {0.1, 0.05, 0.05}},
    };
    for (const Case& c : cases) {
        ReplicaScript script;
        script.movingObjects = 5;
        script.stepCalls = 300;
        script.stepCallsPerTick = 1.0;
        script.clientsToWaitFor = 2;
        script.requestEvery = 3;
        ReplicationSession session(2, script, c.line);
        ASSERT_TRUE(runUntil(session, [&] { return session.allAgree(); }, 60.0)) << c.name;
        ReplicaRoot* serverRoot = session.server->getReplicaRoot();
        // The server's log holds exactly the 300 step calls the script asked for.
        EXPECT_EQ(serverRoot->logCount, 300) << c.name;
        EXPECT_GT(serverRoot->state, 0) << c.name;  // requests arrived
        for (auto& client : session.clients) {
            ReplicaRoot* root = client->getReplicaRoot();
            EXPECT_EQ(root->logHash, serverRoot->logHash) << c.name;
            // Each client's generator must also end equal to the server's, not just its log hash.
            EXPECT_EQ(client->random, session.server->random) << c.name;
            EXPECT_GT(root->checkpointsPassed, 10) << c.name;
            EXPECT_EQ(root->checkpointsFailed, 0) << c.name;
        }
    }
}

// A client that connects properly and then sends what a client may not: the
// server drops it alone, and the honest clients keep the server's world.
TEST_F(ServerTest, HostileClientIsDroppedAndTheOthersPlayOn)
{
    const RuntimeClass* noFactory = classWithoutFactory();
    // The "class without a factory" row needs such a class, so the test stops here if none is
    // registered.
    ASSERT_NE(noFactory, nullptr);
    struct Case {
        const char* name;
        std::function<void(CommandWriter&)> write;
    };
    // Each row writes what a client may not send. Some are commands only a server sends; some name
    // a class index (5000) out of range, an unknown target (UID 4000) or a null one (0). "cut
    // short" ends a call after its class, with no target. The last row puts a refused call ahead
    // of two honest requests in one payload.
    const Case cases[] = {
        {"spawn", [](CommandWriter& w) { w.spawn(ReplicaObject::classRecord); }},
        {"named spawn", [](CommandWriter& w) { w.spawnNamed(ReplicaObject::classRecord, 900); }},
        {"copy", [](CommandWriter& w) { w.code(NetRole::COPYOBJ).uint(1).uint(0); }},
        {"both-sides call", [](CommandWriter& w) { w.call(ReplicaStepCall::classRecord, 1).intArg(5); }},
        {"tree call", [](CommandWriter& w) { w.call(AddChildCall::classRecord, 1).uint(1); }},
        {"class out of range", [](CommandWriter& w) { w.code(NetRole::RPCCALL).uint(5000).uint(1); }},
        {"class without a factory", [&](CommandWriter& w) { w.call(*noFactory, 1); }},
        {"call of an object class", [](CommandWriter& w) { w.call(ReplicaObject::classRecord, 1); }},
        {"unknown target", [](CommandWriter& w) { w.call(ReplicaRequestCall::classRecord, 4000).intArg(1); }},
        {"null target", [](CommandWriter& w) { w.call(ReplicaRequestCall::classRecord, 0).intArg(1); }},
        {"cut short", [](CommandWriter& w) { w.code(NetRole::RPCCALL).classOf(ReplicaRequestCall::classRecord); }},
        {"refused call before honest ones",
         [](CommandWriter& w) {
             w.call(ReplicaStepCall::classRecord, 1).intArg(5);
             w.call(ReplicaRequestCall::classRecord, 1).intArg(1);
             w.call(ReplicaRequestCall::classRecord, 1).intArg(1);
         }},
    };
    for (const Case& c : cases) {
        ReplicaScript script;
        script.movingObjects = 2;
        script.stepCalls = 40;
        script.clientsToWaitFor = 2;  // the honest ones play on without the third
        script.requestEvery = 2;
        ReplicationSession session(3, script);
        ReplicaClient& hostile = *session.clients[2];
        // Waiting for the hostile client's root makes sure it joined fully before it misbehaves.
        ASSERT_TRUE(runUntil(session, [&] { return session.allConnected() && hostile.root; }, 3.0)) << c.name;
        // Whatever the hostile client had queued is dropped, so only the written commands go out.
        hostile.outgoing->resetForWriting();
        CommandWriter commands(*hostile.outgoing);
        c.write(commands);
        // The server's peers drop from three to two once it refuses the hostile client.
        ASSERT_TRUE(runUntil(session, [&] { return session.server->getNumNodes() == 2; }, 3.0)) << c.name;
        EXPECT_EQ(hostile.quitReason, NetRole::QUIT_DISCONNECTED) << c.name;

        // The honest clients agree once the server has sent its final step, and each of them has
        // reached it with a world digest equal to the server's.
        auto honestAgree = [&] {
            ReplicaRoot* serverRoot = session.server->getReplicaRoot();
            if (!serverRoot->bFinalSent)
                return false;
            for (int i = 0; i < 2; ++i) {
                ReplicaRoot* root = session.clients[size_t(i)]->getReplicaRoot();
                if (!root->bFinalReached || worldDigest(*session.clients[size_t(i)]) != worldDigest(*session.server))
                    return false;
            }
            return true;
        };
        ASSERT_TRUE(runUntil(session, honestAgree, 20.0)) << c.name;
        for (int i = 0; i < 2; ++i) {
            // Each honest client still holds just its one node, the server.
            EXPECT_EQ(session.clients[size_t(i)]->getNumNodes(), 1) << c.name;
            EXPECT_EQ(session.clients[size_t(i)]->getReplicaRoot()->checkpointsFailed, 0) << c.name;
        }
    }
}

// Notes, after the walk of each payload that holds commands, whether its
// sender is still a peer.
class WatchingServer : public ReplicaServer {
public:
    void processPayload(Packet& packet) override
    {
        // Emptiness is read before the walk, which consumes the packet, so payloads without
        // commands are not recorded.
        bool bEmpty = packet.atEnd();
        ReplicaServer::processPayload(packet);
        if (!bEmpty)
            senderStillThere.push_back(findNodeByUID(packet.senderHostUID) != nullptr);
    }
    std::vector<bool> senderStillThere;
};

// A peer refused in the middle of what arrived leaves only once the walk
// over all of it has ended, and nothing more of its is run meanwhile.
TEST_F(ServerTest, PeerRefusedDuringTheWalkLeavesWhenTheWalkEnds)
{
    // The server is built by hand rather than in a session so that this subclass's processPayload
    // is the one called.
    WatchingServer server;
    // Port 0 on the loopback network lets the connection take any free port; the server's address
    // is then read from it.
    server.connection = openLoopbackConnection(0, {});
    server.bOwnsConnection = true;
    server.start();
    NetAddress serverAddress(NetAddress::kLocalhostIP, server.connection->address.getPort());
    ReplicaClient hostile, honest;
    for (ReplicaClient* client : {&hostile, &honest}) {
        client->connection = openLoopbackConnection(0, {});
        client->bOwnsConnection = true;
        client->start(serverAddress);
    }
    auto frame = [&] {
        world.clock.advance(kFrame);
        double time = world.network.getTime();
        server.tick(time, 0.0);
        hostile.tick(time, 0.0);
        honest.tick(time, 0.0);
    };
    // At most 100 frames for both clients to receive the world.
    for (int i = 0; i < 100 && !(hostile.root && honest.root); ++i)
        frame();
    ASSERT_EQ(server.getNumNodes(), 2);

    // Two payloads from the hostile client, one from the honest one, all in
    // the same network tick of the server.
    {
        RoleScope running(hostile);
        // The first payload holds only a both-sides call, which the server refuses; the flush
        // between the calls makes the request a second payload.
        CommandWriter(*hostile.outgoing).call(ReplicaStepCall::classRecord, 1).intArg(5);
        hostile.flushOutgoing();
        hostile.getReplicaRoot()->request(1);
        hostile.flushOutgoing();
    }
    {
        RoleScope running(honest);
        honest.getReplicaRoot()->request(1);
        honest.flushOutgoing();
    }
    server.senderStillThere.clear();
    uint32_t hostileId = hostile.hostUID;
    // Up to ten frames, stopping as soon as the server is down to one peer.
    for (int i = 0; i < 10 && server.getNumNodes() == 2; ++i)
        frame();
    EXPECT_EQ(server.findNodeByUID(hostileId), nullptr);
    EXPECT_EQ(server.getNumNodes(), 1);
    // All three payloads, the hostile client's two among them, end their walk with the sender
    // still a peer: the refused client goes only after the walk.
    EXPECT_EQ(server.senderStillThere, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(server.root->state, 1);  // the honest request alone
}

// The same lockstep game over real UDP sockets on 127.0.0.1.
class ServerUdpTest : public ServerTest {};

TEST_F(ServerUdpTest, LockstepWorldsAgreeOverRealSockets)
{
    // With localhost emulation off, the session's connections use real UDP sockets.
    world.network.bEmulateLocalhost = false;
    ReplicaScript script;
    script.movingObjects = 3;
    script.stepCalls = 100;
    script.stepCallsPerTick = 2.0;
    script.clientsToWaitFor = 2;
    script.requestEvery = 3;
    ReplicationSession session(2, script, {0.1, 0.02, 0.03});
    // A non-zero port shows the socket was really bound to a port.
    EXPECT_NE(session.server->connection->address.getPort(), 0);
    ASSERT_TRUE(runUntil(session, [&] { return session.allAgree(); }, 30.0));
}

}  // namespace
