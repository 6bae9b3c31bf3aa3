// A player who leaves and joins again as fast as his machine can, from a
// fresh port each time: the host lets his address join at most once a
// second, so the server's log and every player's message list get at most
// one join line and one leave line of his a second.
#include "world/MyRootObject.h"

#include "core/Logger.h"

#include "support/HandshakeDatagrams.h"
#include "support/LockstepWorld.h"
#include "support/NormalDatagrams.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// His machine, somewhere on the network: not a peer inside the program.
constexpr uint32_t kRejoinersIP = 0x0A000001;

TEST(MyRootObjectJoinLinesTest, APlayerWhoRejoinsAgainAndAgainGetsALineASecondOfEachOnEveryMachine)
{
    TemporaryFolder folder;
    const std::filesystem::path logPath = folder.path() / "joins.log";
    Logger logger{logPath.u16string()};
    LockstepWorld world(1, NetRole::GAME_LAN);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    world.server->maxConnections = 2;
    const NetAddress server = world.server->connection->address;
    KivNetwork& network = world.host.network;
    // Takes what the server sends him off the line; the secret of an ACCEPT.
    std::optional<uint64_t> secret;
    const auto hear = [&] {
        std::erase_if(network.emulatedPackets, [&](const std::unique_ptr<EmulatedPacket>& packet) {
            if (packet->to.getIP() != kRejoinersIP)
                return false;
            if (std::optional<AcceptWords> accept = readAccept(packet->data))
                secret = accept->secret;
            return true;
        });
    };
    const double start = network.getTime();
    constexpr int kRejoins = 12;
    for (int round = 0; round < kRejoins; ++round) {
        const NetAddress from(kRejoinersIP, uint16_t(30000 + round));
        secret.reset();
        // He knocks, and sends his proof every frame until he is a player,
        // as a client does; then says goodbye.
        network.queueEmulatedPacket(connectDatagram(u"QZ7 lockstep", 3.79, u"Rejoiner"), from, server);
        ASSERT_TRUE(world.runUntil([&] {
            hear();
            if (secret)
                network.queueEmulatedPacket(normalDatagram(*secret, 1, false, 0, {}), from, server);
            return world.serverRoot()->countPlayers() == 2;
        }, 5.0)) << round;
        network.queueEmulatedPacket(disconnectDatagram(*secret), from, server);
        ASSERT_TRUE(world.runUntil([&] {
            hear();
            return world.serverRoot()->countPlayers() == 1;
        }, 5.0)) << round;
    }
    const double seconds = network.getTime() - start;

    struct Kind {
        const char* logged;
        const char16_t* shown;
    };
    const Kind kinds[] = {
        {"Player 'Rejoiner' joined.", u"Player 'Rejoiner' joined."},
        {"Player 'Rejoiner' left.", u"Player 'Rejoiner' has left the game."},
    };
    const std::vector<std::string> texts = logTexts(logPath);
    const std::vector<std::u16string> shown = world.presentation.of(world.hostOf(0), u"message");
    for (const Kind& kind : kinds) {
        const auto written = std::count_if(texts.begin(), texts.end(),
                                           [&](const std::string& text) { return text.find(kind.logged) != std::string::npos; });
        EXPECT_EQ(written, kRejoins) << kind.logged << ": each of his joins is a player's";
        EXPECT_LE(written, int(seconds) + 1) << kind.logged << ": one a second";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kind.shown), kRejoins)
            << kind.logged << ": the other player reads each";
    }
}

}  // namespace
