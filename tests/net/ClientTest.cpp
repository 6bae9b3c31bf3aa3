/*
 * Drives ReplicaClient over the emulated loopback of a HostWorld and counts the datagrams waiting
 * for an address, to check when the client knocks at a server, when it gives up, and when the
 * emergency key ends it. Clients are started towards localhost port kNobody, where nothing
 * answers, so every knock stays queued and can be counted. The keyboard tests put a HeldKeys in
 * place of the real one, either on the client directly or through the network service.
 */
#include "net/Client.h"

#include "RoleWorld.h"
#include "net/RoleKeyboard.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Keys the test holds.
class HeldKeys : public RoleKeyboard {
public:
    bool isKeyDown(int key) const override { return down.contains(key); }
    bool wasKeyPressed(int key) const override { return pressed.contains(key); }
    int getModifiers() const override { return modifiers; }

    std::set<int> down;
    std::set<int> pressed;
    int modifiers = 0;
};

class ClientTest : public testing::Test {
protected:
    // Datagrams waiting on the emulated loopback for the given port.
    int waitingFor(uint16_t port) const
    {
        int count = 0;
        // Counts only datagrams addressed to this port; their sender is not checked.
        for (const auto& datagram : world.network.emulatedPackets)
            count += datagram->to.getPort() == port ? 1 : 0;
        return count;
    }

    std::unique_ptr<ReplicaClient> startedClient(int32_t gameType)
    {
        auto client = std::make_unique<ReplicaClient>(nullptr, gameType);
        client->connection = openLoopbackConnection(0, {});
        client->bOwnsConnection = true;
        // Nothing listens on kNobody, so each knock stays on the emulated loopback until it is
        // taken or expires.
        client->start(NetAddress(NetAddress::kLocalhostIP, kNobody));
        return client;
    }

    static constexpr uint16_t kNobody = 999;
    HostWorld world;
};

TEST_F(ClientTest, KnocksAtStartAndThenOnceASecondFromItsFirstTick)
{
    std::unique_ptr<ReplicaClient> client = startedClient(NetRole::GAME_LOCAL);
    EXPECT_EQ(waitingFor(kNobody), 1);
    struct Step {
        double time;
        int knocksSoFar;
    };
    // The start already sent one knock; the next is not sent by the tick at 1.01 but by the one at
    // 1.02, and the third comes at 2.03. The times passed to tick are the ones the client measures
    // by.
    const Step steps[] = {{0.01, 1}, {0.5, 1}, {1.01, 1}, {1.02, 2}, {1.9, 2}, {2.03, 3}};
    for (const Step& step : steps) {
        client->tick(step.time, 0.0);
        EXPECT_EQ(waitingFor(kNobody), step.knocksSoFar) << step.time;
    }
}

TEST_F(ClientTest, PlaybackNeverKnocks)
{
    std::unique_ptr<ReplicaClient> client = startedClient(NetRole::GAME_PLAYBACK);
    for (double time : {0.01, 1.5, 3.0})
        client->tick(time, 0.0);
    EXPECT_EQ(waitingFor(kNobody), 0);
}

TEST_F(ClientTest, SilentServerTimesOutAndTheClientStopsKnocking)
{
    ReplicaScript idle;
    ReplicationSession session(1, idle);
    ReplicaClient& client = *session.clients[0];
    // Runs session frames, 0.01 s apart and at most 50, until the client holds a root, which shows
    // the server accepted it.
    for (int frame = 0; frame < 50 && !client.root; ++frame) {
        world.clock.advance(0.01);
        session.frame(world.network.getTime());
    }
    ASSERT_NE(client.root, nullptr);
    EXPECT_EQ(client.quitReason, 0);
    // The server falls silent; the client waits out its time-out.
    double time = world.network.getTime();
    // Only the client is ticked from here on, so the server sends nothing, and the loop runs 0.2 s
    // past the default time-out.
    for (double waited = 0.0; waited < NetHost::kDefaultTimeout + 0.2; waited += 0.05) {
        world.clock.advance(0.05);
        time += 0.05;
        client.tick(time, 0.0);
    }
    EXPECT_EQ(client.getNumNodes(), 0);
    EXPECT_EQ(client.quitReason, NetRole::QUIT_DISCONNECTED);
    uint16_t serverPort = session.server->connection->address.getPort();
    int before = waitingFor(serverPort);
    // After a disconnect the client has no knocks left to send, even two seconds later.
    client.tick(time + 2.0, 0.0);
    EXPECT_EQ(waitingFor(serverPort), before);  // accepted once: no more knocks
}

TEST_F(ClientTest, CtrlAltXIsTheEmergencyExit)
{
    struct Case {
        const char* name;
        bool bPressed;
        int modifiers;
        int32_t quitReason;
    };
    // Only a newly pressed X with the first case's modifiers sets QUIT_EMERGENCY; a held X or
    // other modifiers leave quitReason at 0.
    const Case cases[] = {
        {"Ctrl+Alt+X", true, 4, NetRole::QUIT_EMERGENCY},
        {"Ctrl+X", true, 2, 0},
        {"Ctrl+Alt, X held from before", false, 4, 0},
        {"Alt+X", true, 3, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ReplicaClient> client = startedClient(NetRole::GAME_LOCAL);
        HeldKeys keys;
        keys.down.insert(RoleKeyboard::kKeyX);
        if (c.bPressed)
            keys.pressed.insert(RoleKeyboard::kKeyX);
        keys.modifiers = c.modifiers;
        client->pKeyboard = &keys;
        client->tick(0.01, 0.0);
        EXPECT_EQ(client->quitReason, c.quitReason) << c.name;
        // keys is declared after client and so is destroyed first; clearing the pointer keeps the
        // client from holding an address that is gone.
        client->pKeyboard = nullptr;
    }
}

TEST_F(ClientTest, EveryRoleReadsTheKeyboardTheNetworkServiceHolds)
{
    auto keys = std::make_unique<HeldKeys>();
    keys->down.insert(RoleKeyboard::kKeyX);
    keys->pressed.insert(RoleKeyboard::kKeyX);
    keys->modifiers = RoleKeyboard::kModifiersCtrlAlt;
    RoleKeyboard* installed = keys.get();
    // The network service takes ownership of the keyboard, and client and server constructed
    // afterwards read their pointer from it.
    world.network.roleKeyboard = std::move(keys);
    std::unique_ptr<ReplicaClient> client = startedClient(NetRole::GAME_LOCAL);
    ReplicaServer server;
    EXPECT_EQ(client->pKeyboard, installed);
    EXPECT_EQ(server.pKeyboard, installed);
    client->tick(0.01, 0.0);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_EMERGENCY);
}

}  // namespace
