// LAN games in a network namespace of their own (ctest runs this suite
// through tools/in_network_namespace.sh; anywhere else it skips itself):
// the search by broadcast finds a server on the game's port; nobody
// answering makes this computer the server, which a player then finds by
// broadcast; a game port that another program holds stops the search with
// the port and its holder on the screen instead of ending the game.
#include "shell/ContextNetManager.h"

#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "shell/MenuItemButton.h"
#include "shell/MessageViewer.h"

#include "support/NetManagerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class ContextNetManagerLanTest : public NetManagerFixture {
protected:
    void SetUp() override
    {
        const char* inNamespace = std::getenv("QZ7_NETNS");
        if (!inNamespace || std::string(inNamespace) != "1")
            GTEST_SKIP() << "broadcasts only inside its own network namespace: "
                            "ctest -R ContextNetManagerLanTest.InItsOwnNetworkNamespace";
    }
    // Frames of the stack, each followed by one of the roles the test runs.
    bool runWithRoles(const std::function<bool()>& done, int frames = 2000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.frame();
            for (NetRole* role : others)
                role->tick(manager->time, HeadlessEngine::kFramePeriod);
        }
        return done();
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const std::u16string& line : manager->statusViewer->lines)
            out.push_back(wideToUtf8(line));
        return out;
    }
    std::vector<NetRole*> others;
};

TEST_F(ContextNetManagerLanTest, TheSearchFindsAServerOnTheGamePort)
{
    GameServer host(NetRole::GAME_LAN, 4, u"QZ7", 3.79, u"Host");
    host.connection = new NetConnection(NetAddress(0, ContextNetManager::GAME_PORT));
    host.bOwnsConnection = true;
    host.start();
    others.push_back(&host);
    open(NetRole::GAME_LAN);
    ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...",
                                                 "Waiting for our local client to connect...", "Play!"}));
    EXPECT_FALSE(manager->bHostLocally);
    EXPECT_EQ(manager->client->connection, manager->masterConnection.get()) << "the search socket is the client's";
    EXPECT_EQ(host.getNumNodes(), 1);
    manager->reset();
}

TEST_F(ContextNetManagerLanTest, NobodyAnsweringMakesThisComputerTheServerThatAPlayerFinds)
{
    open(NetRole::GAME_LAN);
    ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_REMOTE; }, 700));
    EXPECT_TRUE(manager->bHostLocally);
    ASSERT_TRUE(manager->server);
    EXPECT_EQ(manager->server->connection->address.getPort(), ContextNetManager::GAME_PORT);
    EXPECT_FALSE(manager->tryAgainButton->bHidden) << "a LAN host may search again";
    EXPECT_EQ(manager->countdown, 0.0) << "a LAN host waits without a time-out";

    // A player on the network searches and finds us.
    GameClient player(NetRole::GAME_LAN, u"QZ7", 3.79, u"Guest");
    player.connection = new NetConnection(NetAddress());
    player.bOwnsConnection = true;
    player.start(NetAddress(KivNetwork::kBroadcastIP, ContextNetManager::GAME_PORT));
    others.push_back(&player);
    ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }))
        << ::testing::PrintToString(lines()) << " guest nodes " << player.getNumNodes() << " host nodes "
        << manager->server->getNumNodes();
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Creating local client...", "Waiting for our local client to connect...",
                           "No replies. Creating server...", "Waiting for remote client...",
                           "Creating local client...", "Waiting for our local client to connect...", "Play!"}));
    EXPECT_EQ(manager->server->getNumNodes(), 2) << "the guest joined first, then our own player";
    EXPECT_EQ(player.getNumNodes(), 1);
    others.clear();
    manager->reset();
}

TEST_F(ContextNetManagerLanTest, AGamePortHeldByAnotherProgramStopsTheSearchWithItsReason)
{
    UdpSocket holder;
    ASSERT_EQ(holder.open(), SocketError::kNone);
    ASSERT_EQ(holder.bind(SocketAddress{0, ContextNetManager::GAME_PORT}), SocketError::kNone);
    open(NetRole::GAME_LAN);
    ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 700));
    const std::vector<std::string> shown = lines();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2], "No replies. Creating server...");
    EXPECT_EQ(shown[3], "Port 23006 is in use by another program.");
    const std::vector<std::string> logged = log();
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& line) { return line.find("WSAEADDRINUSE") != std::string::npos; }),
              logged.end())
        << "the socket's error is in the log";
    EXPECT_EQ(shown[4], "Stop.");
    EXPECT_FALSE(manager->server);
    EXPECT_EQ(ContextNetManager::current(), manager) << "the screen stays with TRYAGAIN and CANCEL";
    EXPECT_FALSE(manager->tryAgainButton->bHidden);
}

}  // namespace
