// Datagrams from the master server's address, which anyone can forge as fast
// as his line allows: of each kind of line the network manager writes of
// them, one goes a second, and the log counts the rest. Players who leave an
// internet game again and again are invited for at most once a second.
#include "shell/ContextNetManager.h"

#include "app/GameConfiguration.h"
#include "core/Packet.h"
#include "net/NetConnection.h"
#include "platform/UdpSocket.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "world/MyRootObject.h"

#include "support/LogLineCounts.h"
#include "support/NetManagerStage.h"
#include "support/PacketBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The head of a MATCH, all that a host reads of one during a game: the type,
// the flag byte (bit 0: host here) and the peer's address.
Bytes matchHead(bool bHostHere, NetAddress peer)
{
    Packet address;
    address.doAddress(peer);
    Bytes match{0x03, uint8_t(bHostHere ? 0x01 : 0x00)};
    for (uint8_t byte : usedBytes(address))
        match.push_back(byte);
    return match;
}

class ContextNetManagerMasterLinesTest : public NetManagerFixture {
protected:
    uintmax_t logBytes() const { return std::filesystem::file_size(wideToUtf8(Logger::getLogPath())); }
    // The log's texts from the first'th on.
    std::vector<std::string> logFrom(size_t first)
    {
        std::vector<std::string> texts = log();
        return {texts.begin() + std::ptrdiff_t(std::min(first, texts.size())), texts.end()};
    }
    // Frames of the manager, each followed by a tick of the role.
    void frames(NetRole& role, int count)
    {
        for (int i = 0; i < count; ++i) {
            driver.frame();
            role.tick(manager->time, HeadlessEngine::kFramePeriod);
        }
    }
};

// A game's server hears datagrams from the master server's address while it
// plays: whatever they hold, a MATCH that names the other host or one that
// names us, each sent ten thousand times. A MATCH that names us is answered
// with a probe to the address it names: one a second, not one a MATCH.
TEST_F(ContextNetManagerMasterLinesTest, InGameDatagramsFromTheMasterServersAddressWriteALineASecondOfEachKind)
{
    NetConnection forger(NetAddress(0, u"localhost"));
    services.configuration->masterServerAddress = forger.address;
    open(NetRole::GAME_INTERNET);
    ASSERT_NE(manager->masterConnection, nullptr) << "a probe goes through the manager's connection";
    GameServer host(NetRole::GAME_INTERNET, 4, u"QZ7", 3.79, u"Host");
    host.connection = new NetConnection(NetAddress(0, u"localhost"));
    host.bOwnsConnection = true;
    host.start();

    struct Case {
        const char* what;
        Bytes datagram;
        const char* logged;
        const char* heldBack;
    };
    const Case cases[] = {
        {"anything", {0x09, 0x00}, "Got in-game packet", "in-game datagrams from the master server"},
        {"a match for the other host", matchHead(false, forger.address), "Duplicate packet?",
         "in-game matches for the other host"},
        {"a match for us", matchHead(true, forger.address), "Sent probe to", "probes sent"},
    };
    constexpr int kSent = 10000;
    constexpr int kBurst = 1000;
    for (const Case& c : cases) {
        const size_t firstLine = log().size();
        const uintmax_t before = logBytes();
        for (int sent = 0; sent < kSent; sent += kBurst) {
            for (int i = 0; i < kBurst; ++i)
                forger.sendRaw(*packetOf(c.datagram), host.connection->address);
            frames(host, 5);
        }
        // The count of the last second's lines goes a second later.
        frames(host, 110);
        const uintmax_t grew = logBytes() - before;
        EXPECT_LE(grew, 2048u) << c.what << ": a few lines, not ten thousand";
        const bool bProbed = c.datagram == matchHead(true, forger.address);
        const KindInLog inLog = kindInLog(logFrom(firstLine), c.logged, c.heldBack);
        EXPECT_GE(inLog.written, 1) << c.what;
        EXPECT_LE(inLog.written, 2) << c.what << ": one a second";
        if (bProbed) {
            // Every probe sent is logged or counted: some 1.6 s of frames,
            // a probe in each second at most.
            EXPECT_LE(inLog.written + inLog.leftOut, 2) << c.what << ": one probe a second to the address it names";
        } else {
            EXPECT_EQ(inLog.written + inLog.leftOut, kSent) << c.what << ": each one written or counted";
        }
        EXPECT_EQ(inLog.bCountLine, inLog.leftOut > 0) << c.what;
    }
}

// While the manager registers, every datagram from the master server's
// address is read as its reply: a damaged one each frame for four seconds.
TEST_F(ContextNetManagerMasterLinesTest, DamagedRepliesWriteALineASecond)
{
    UdpSocket forger;
    ASSERT_EQ(forger.open(), SocketError::kNone);
    ASSERT_EQ(forger.bind(SocketAddress{NetAddress::kLocalhostIP, 0}), SocketError::kNone);
    SocketAddress bound;
    forger.getLocalAddress(bound);
    services.configuration->masterServerAddress = NetAddress::fromSockAddr(bound);
    open(NetRole::GAME_INTERNET);
    ASSERT_EQ(manager->state, ContextNetManager::NETSTATE_REGISTERING);
    const NetAddress managerAddress(NetAddress::kLocalhostIP, manager->masterConnection->address.getPort());

    const size_t firstLine = log().size();
    const uintmax_t before = logBytes();
    constexpr int kSent = 400;
    const Bytes damaged{0x09, 0x00};
    for (int sent = 0; sent < kSent; ++sent) {
        ASSERT_EQ(forger.sendTo(damaged, managerAddress.getSockAddr()), SocketError::kNone);
        driver.frame();
    }
    for (int i = 0; i < 110; ++i)
        driver.frame();
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_REGISTERING) << "still waiting for the real reply";
    EXPECT_LE(logBytes() - before, 2048u);
    const KindInLog inLog =
        kindInLog(logFrom(firstLine), "Dropped a damaged datagram", "damaged datagrams from the master server");
    EXPECT_GE(inLog.written, 1);
    EXPECT_LE(inLog.written, 6) << "one a second";
    EXPECT_EQ(inLog.written + inLog.leftOut, kSent) << "each one written or counted";
    EXPECT_TRUE(inLog.bCountLine);
}

// An internet game's server invites more players each time one leaves, on
// every machine's message list (and so in its log). A guest who joins and
// leaves, from a fresh port each time, as fast as he can.
TEST_F(ContextNetManagerMasterLinesTest, PlayersWhoLeaveAgainAndAgainAreInvitedForAtMostOnceASecond)
{
    open(NetRole::GAME_LOCAL);
    GameServer host(NetRole::GAME_INTERNET, 4, u"QZ7", 3.79, u"Host");
    host.connection = new NetConnection(NetAddress(0, u"localhost"));
    host.bOwnsConnection = true;
    host.start();
    auto* root = dynamic_cast<MyRootObject*>(host.root);
    ASSERT_NE(root, nullptr);
    const auto join = [&](GameClient& player) {
        player.connection = new NetConnection(NetAddress(0, u"localhost"));
        player.bOwnsConnection = true;
        player.start(host.connection->address);
    };
    std::vector<NetRole*> roles{&host};
    const auto runUntilPlayers = [&](int32_t players) {
        for (int i = 0; i < 500 && root->countPlayers() != players; ++i) {
            driver.frame();
            for (NetRole* role : roles)
                role->tick(manager->time, HeadlessEngine::kFramePeriod);
        }
        return root->countPlayers() == players;
    };
    GameClient stays(NetRole::GAME_INTERNET, u"QZ7", 3.79, u"Stays");
    join(stays);
    roles.push_back(&stays);
    ASSERT_TRUE(runUntilPlayers(1));

    const size_t firstLine = log().size();
    const double start = manager->time;
    constexpr int kLeaves = 100;
    for (int round = 0; round < kLeaves; ++round) {
        GameClient guest(NetRole::GAME_INTERNET, u"QZ7", 3.79, u"Guest");
        join(guest);
        roles.push_back(&guest);
        ASSERT_TRUE(runUntilPlayers(2)) << round;
        guest.removeNode(*guest.nodes.front(), true);
        ASSERT_TRUE(runUntilPlayers(1)) << round;
        roles.pop_back();
    }
    const double seconds = manager->time - start;
    ASSERT_LT(seconds, kLeaves / 4.0) << "he leaves several times a second";
    for (int i = 0; i < 110; ++i) {
        driver.frame();
        for (NetRole* role : roles)
            role->tick(manager->time, HeadlessEngine::kFramePeriod);
    }
    const std::vector<std::string> texts = logFrom(firstLine);
    const auto invitations = std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("> Inviting more players...") != std::string::npos;
    });
    EXPECT_GE(invitations, 2);
    EXPECT_LE(invitations, int(seconds) + 1) << "one a second";
}

}  // namespace
