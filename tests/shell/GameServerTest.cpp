// The game's roles: datagrams from the master server's address go to the
// network manager while one exists and to the connection layer otherwise;
// failures reach the manager's status lines; the client's messages go to
// its hidden list (the log) and losing the server is quit reason 2.
#include "shell/GameServer.h"

#include "app/GameConfiguration.h"
#include "net/NetConnection.h"
#include "shell/ContextNetManager.h"
#include "shell/GameClient.h"
#include "shell/MessageViewer.h"

#include "support/NetManagerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A server and a client of the test over the emulated loopback, the client's
// endpoint standing where the master server is configured to be.
class RolePair {
public:
    explicit RolePair(GameConfiguration& configuration)
        : server(NetRole::GAME_INTERNET, 4, u"QZ7", 3.79, u"Host"), client(NetRole::GAME_INTERNET, u"QZ7", 3.79, u"Guest")
    {
        server.connection = new NetConnection(NetAddress(0, u"localhost"));
        server.bOwnsConnection = true;
        server.start();
        client.connection = new NetConnection(NetAddress(0, u"localhost"));
        client.bOwnsConnection = true;
        client.start(server.connection->address);
        configuration.masterServerAddress = client.connection->address;
    }
    void tick(double time)
    {
        server.tick(time, 0.01);
        client.tick(time, 0.01);
    }
    GameServer server;
    GameClient client;
};

class GameServerTest : public NetManagerFixture {
protected:
    bool logged(const std::string& text)
    {
        std::vector<std::string> lines = log();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(GameServerTest, WithoutANetworkManagerTheMasterServersAddressIsAnyPeers)
{
    RolePair pair(*services.configuration);
    for (int i = 0; i < 300 && pair.server.getNumNodes() == 0; ++i) {
        driver.frame();
        pair.tick(0.01 * (i + 1));
    }
    EXPECT_EQ(pair.server.getNumNodes(), 1);
}

TEST_F(GameServerTest, WithANetworkManagerTheMasterServersDatagramsNeverReachTheConnectionLayer)
{
    open(NetRole::GAME_LOCAL);
    RolePair pair(*services.configuration);
    for (int i = 0; i < 300; ++i) {
        driver.frame();
        pair.tick(0.01 * (i + 1));
    }
    EXPECT_EQ(pair.server.getNumNodes(), 0) << "the knocks went to the manager";
    EXPECT_TRUE(logged("ContextNetManager::onInGameMasterServerPacket(): Got in-game packet (t="));
    pair.server.onFailure(u"a test");
    EXPECT_EQ(wideToUtf8(manager->statusViewer->lines.back()), "SERVER failure: a test");
    pair.client.onFailure(u"another");
    EXPECT_EQ(wideToUtf8(manager->statusViewer->lines.back()), "CLIENT failure: another");
}

class GameClientTest : public GameServerTest {};

TEST_F(GameClientTest, ItsMessagesGoToTheLogAndLosingTheServerEndsTheGame)
{
    play(NetRole::GAME_LOCAL, 1);
    MessageViewer& viewer = *manager->client->messageViewer;
    EXPECT_TRUE(viewer.bViewerHidden);
    EXPECT_EQ(viewer.maxLines, 4u);
    EXPECT_EQ(viewer.lifetime, 4.0);
    EXPECT_EQ(viewer.alignment, 40);
    const std::string serverAt = wideToUtf8(manager->server->connection->address.toString());
    EXPECT_TRUE(logged("MessageViewer::addMessage(): > Connected to " + serverAt));
    EXPECT_GT(manager->client->nextConnectTime, 999999.0) << "no more knocks once accepted";
    // The server goes: it says goodbye, and the client quits with reason 2.
    manager->server.reset();
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP || manager->bFinished; }, 300));
    EXPECT_TRUE(logged("MessageViewer::addMessage(): > Disconnected from " + serverAt));
    EXPECT_TRUE(logged("MessageViewer::addMessage(): > Disconnected from server."));
}

}  // namespace
