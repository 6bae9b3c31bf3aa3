// The master-server datagrams byte for byte, what is read from the master
// server (bounded, one bad field drops the datagram), and the network
// manager's exchange with a master-server double on 127.0.0.1: heartbeats,
// retries, an error reply, a registration and a match; waiting for a match
// until STARTANYWAY is offered, hosting at once, a host that never answers
// and a full host.
#include "shell/MasterServerExchange.h"

#include "app/GameConfiguration.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Utf8.h"
#include "media/ProgressBar.h"
#include "shell/ContextNetManager.h"
#include "net/NetConnection.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "shell/MenuItemButton.h"
#include "shell/MessageViewer.h"

#include "support/MenuDriver.h"
#include "support/PacketBytes.h"
#include "support/ShellServicesScope.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

Bytes bytesWrittenBy(const std::function<void(Packet&)>& write)
{
    Packet packet;
    write(packet);
    return usedBytes(packet);
}

TEST(MasterServerExchangeTest, HeartbeatFieldsAndTheSharedFlagByte)
{
    MasterServerExchange::Heartbeat h;
    h.bHosting = false;
    h.bReplyRequested = true;
    h.bDoNotMatch = true;
    h.bFriendsGame = true;
    h.language = 5;
    h.gameName = u"QZ7";
    h.version = 3.79;
    h.authorizationCode = u"AB-12";
    h.location[0] = 1.0f;
    h.location[1] = 0.5f;
    h.location[2] = -2.0f;
    h.searchRange = 2;
    h.players = 0;
    h.maxPlayers = 70;
    h.keyword = u"";
    const Bytes expected{
        0xFB, 0xFC, 0xFD, 0xFE,              // magic
        0x01,                                // type 1
        0x0E,                                // reply requested, do not match, friends (bit 3)
        0x05,                                // language
        0x03, 0x6C, 0x67, 0x0A,              // "QZ7" masked with 0x3D
        0x5C, 0x8F, 0x72, 0x40,              // 3.79 as a single
        0x05, 0x7C, 0x7F, 0x10, 0x0C, 0x0F,  // "AB-12"
        0x00, 0x3C, 0x00, 0x38, 0x00, 0xC0,  // 1, 0.5, -2 as halves
        0x02, 0x00,                          // search range, players
        0x86, 0x01,                          // 70: low six bits 6 with "more", then 1
        0x00,                                // empty keyword
    };
    EXPECT_EQ(bytesWrittenBy([&](Packet& p) { MasterServerExchange::writeHeartbeat(p, h); }), expected);

    h.bHosting = true;
    h.bReplyRequested = false;
    h.bDoNotMatch = false;
    h.bFriendsGame = false;
    h.language = -1;
    Bytes hosting = bytesWrittenBy([&](Packet& p) { MasterServerExchange::writeHeartbeat(p, h); });
    EXPECT_EQ(hosting[5], 0x01) << "hosting alone";
    EXPECT_EQ(hosting[6], 0x00) << "a negative language is sent as 0";
}

TEST(MasterServerExchangeTest, ProbeAndUnregisterAreFourAndFiveBytes)
{
    EXPECT_EQ(bytesWrittenBy(MasterServerExchange::writeProbe), (Bytes{0xFB, 0xFC, 0xFD, 0xFE}));
    EXPECT_EQ(bytesWrittenBy(MasterServerExchange::writeUnregister), (Bytes{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
}

TEST(MasterServerExchangeTest, RepliesAreReadFieldByField)
{
    MasterServerExchange::Reply reply;
    // MATCH: host here; 10.1.2.3 port 23006 (0x59DE); location 1, 0.5, -2.
    Bytes match{0x03, 0x01, 0x03, 0x02, 0x01, 0x0A, 0xDE, 0x59, 0x00, 0x3C, 0x00, 0x38, 0x00, 0xC0};
    ASSERT_TRUE(MasterServerExchange::readReply(*packetOf(match), reply));
    EXPECT_EQ(reply.type, MasterServerExchange::MASTER_MATCH);
    EXPECT_TRUE(reply.bHostLocally);
    EXPECT_EQ(reply.peer.toString(), u"10.1.2.3:23006");
    EXPECT_EQ(reply.location[0], 1.0f);
    EXPECT_EQ(reply.location[2], -2.0f);

    // REGISTERED: 120 seconds.
    ASSERT_TRUE(MasterServerExchange::readReply(*packetOf({0x02, 0x00, 0x00, 0xF0, 0x42}), reply));
    EXPECT_EQ(reply.heartbeatInterval, 120.0);

    // ERROR: a text with a line break and a bell, made one plain line.
    Bytes error{0x00, 0x05};
    for (char c : std::string("ab\n\acd").substr(0, 5))
        error.push_back(uint8_t(c) ^ 0x3D);
    ASSERT_TRUE(MasterServerExchange::readReply(*packetOf(error), reply));
    EXPECT_EQ(reply.errorText, u"ab  c");
}

TEST(MasterServerExchangeTest, DamagedOrUnknownRepliesCountForNothing)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"a type of ours", {0x01}},
        {"an unknown type", {0x09, 0x00}},
        {"a match cut in its address", {0x03, 0x01, 0x03, 0x02}},
        {"a match without its location", {0x03, 0x01, 0x03, 0x02, 0x01, 0x0A, 0xDE, 0x59}},
        {"an interval cut short", {0x02, 0x00, 0x00}},
        {"an interval that is not a number", {0x02, 0x00, 0x00, 0xC0, 0x7F}},
        {"an interval of zero", {0x02, 0x00, 0x00, 0x00, 0x00}},
        {"a negative interval", {0x02, 0x00, 0x00, 0xF0, 0xC2}},
        {"an error text longer than its datagram", {0x00, 0x40, 0x41}},
        {"an error text past the string limit", {0x00, 0x80, 0x08}},
    };
    for (const Case& c : cases) {
        MasterServerExchange::Reply reply;
        EXPECT_FALSE(MasterServerExchange::readReply(*packetOf(c.bytes), reply)) << c.what;
    }
}

// --- The network manager against a master-server double ------------------------------

// A master server on 127.0.0.1 that records what arrives and answers what
// the test tells it to.
class MasterServerDouble {
public:
    MasterServerDouble()
    {
        socket.open();
        socket.bind(SocketAddress{NetAddress::kLocalhostIP, 0});
        SocketAddress bound;
        socket.getLocalAddress(bound);
        address = NetAddress::fromSockAddr(bound);
    }
    // Every datagram waiting now, with where it came from.
    void collect()
    {
        std::vector<uint8_t> buffer(65536);
        for (;;) {
            ReceiveResult result = socket.receiveFrom(buffer);
            if (!result.hasDatagram())
                return;
            received.emplace_back(buffer.begin(), buffer.begin() + result.length);
            senders.push_back(NetAddress::fromSockAddr(result.from));
        }
    }
    void sendTo(const NetAddress& to, const Bytes& bytes) { socket.sendTo(bytes, to.getSockAddr()); }

    UdpSocket socket;
    NetAddress address;
    std::vector<Bytes> received;
    std::vector<NetAddress> senders;
};

class MasterServerExchangeUdpTest : public testing::Test {
protected:
    MasterServerExchangeUdpTest()
    {
        services.profiles->addProfile(u"Ace");
        GameConfiguration& c = *services.configuration;
        c.masterServerAddress = master.address;
        std::strcpy(c.authorizationCode, "ab-cd");
        std::strcpy(c.gameKeyword, "");
    }
    ContextNetManager* open(bool bDoNotMatch = false)
    {
        manager = driver.open(new ContextNetManager(NetRole::GAME_INTERNET, false, bDoNotMatch));
        driver.frame();
        return manager;
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const std::u16string& line : manager->statusViewer->lines)
            out.push_back(wideToUtf8(line));
        return out;
    }
    // Frames until the double holds count datagrams (the sockets are real:
    // the frames go on until the datagrams arrive, within a bound).
    bool collectUntil(size_t count, int frames = 2000)
    {
        for (int i = 0; i < frames && master.received.size() < count; ++i) {
            master.collect();
            if (master.received.size() < count)
                driver.frame();
        }
        return master.received.size() >= count;
    }
    bool runUntil(const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.frame();
        }
        return done();
    }
    NetAddress managerAddress() const
    {
        return NetAddress(NetAddress::kLocalhostIP, master.senders.front().getPort());
    }
    // REGISTERED (120 s), then a MATCH naming the peer and who hosts.
    void registerAndMatch(bool bHostHere, const NetAddress& peer)
    {
        ASSERT_TRUE(collectUntil(1));
        master.sendTo(managerAddress(), {0x02, 0x00, 0x00, 0xF0, 0x42});
        ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_MATCH; }, 200));
        master.sendTo(managerAddress(), matchBytes(bHostHere, peer));
    }
    static Bytes matchBytes(bool bHostHere, const NetAddress& peer)
    {
        Bytes match{0x03, uint8_t(bHostHere ? 0x01 : 0x00)};
        Packet address;
        NetAddress copy = peer;
        address.doAddress(copy);
        for (uint8_t byte : usedBytes(address))
            match.push_back(byte);
        for (uint8_t byte : Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0xBC})
            match.push_back(byte);
        return match;
    }
    // Frames, each followed by one of the role the test runs.
    bool runWith(NetRole& role, const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.frame();
            role.tick(manager->time, HeadlessEngine::kFramePeriod);
            master.collect();
        }
        return done();
    }
    // A role of the test on a real socket of its own.
    template <class Role>
    static void giveSocket(Role& role)
    {
        role.connection = new NetConnection(NetAddress());
        role.bOwnsConnection = true;
    }

    // Frames until done() holds, each followed by what reached the double,
    // with the running time at which it was taken.
    bool runCollecting(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.frame();
            master.collect();
            arrivals.resize(master.received.size(), manager->runningTime());
        }
        return done();
    }
    // The heartbeats among what reached the double from the given one on.
    std::vector<size_t> heartbeatsFrom(size_t first) const
    {
        std::vector<size_t> found;
        for (size_t i = first; i < master.received.size(); ++i)
            if (master.received[i].size() > 6 && master.received[i][4] == 0x01)
                found.push_back(i);
        return found;
    }
    // Registered, with the interval in seconds, and waiting for a match
    // until the wait has run out and STARTANYWAY is offered.
    void registerAndWaitOut(const Bytes& registered)
    {
        ASSERT_TRUE(collectUntil(1));
        master.sendTo(managerAddress(), registered);
        ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_MATCH; }, 200));
        waitStarted = manager->runningTime();
        ASSERT_TRUE(runCollecting([&] { return !manager->startAnywayButton->bHidden; }, 1200));
    }
    // With the default settings and no keyword, the heartbeat's last three
    // bytes are the players, the maximum and the empty keyword.
    static std::pair<int, int> playersOf(const Bytes& heartbeat)
    {
        return {heartbeat[heartbeat.size() - 3], heartbeat[heartbeat.size() - 2]};
    }

    bool inLog(const std::string& line)
    {
        std::vector<std::string> texts = logTexts(std::filesystem::path(wideToUtf8(Logger::getLogPath())));
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }

    MasterServerDouble master;
    std::vector<double> arrivals;
    double waitStarted = 0.0;
    MenuDriver driver;
    ShellServicesScope services;
    ContextNetManager* manager = nullptr;
};

TEST_F(MasterServerExchangeUdpTest, ThreeHeartbeatsThreeSecondsApartThenStop)
{
    open();
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_REGISTERING);
    ASSERT_TRUE(collectUntil(1));
    // The default settings: location (0, 0, -1), range 2, four players, no keyword.
    const Bytes first{0xFB, 0xFC, 0xFD, 0xFE, 0x01, 0x02, 0x00, 0x03, 0x6C, 0x67, 0x0A, 0x5C, 0x8F, 0x72, 0x40,
                      0x05, 0x7C, 0x7F, 0x10, 0x7E, 0x79,  // "AB-CD": typed lower case, sent upper case
                      0x00, 0x00, 0x00, 0x00, 0x00, 0xBC, 0x02, 0x00, 0x04, 0x00};
    EXPECT_EQ(master.received.front(), first);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }));
    ASSERT_TRUE(collectUntil(4));
    EXPECT_EQ(master.received.size(), 4u) << "three heartbeats and the unregistering";
    EXPECT_EQ(master.received[1], first);
    EXPECT_EQ(master.received[3], (Bytes{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Registering...", "Attempt 1: No response.",
                                                 "Attempt 2: No response.", "Attempt 3: No response.",
                                                 "Try running the network wizard again.", "Stop."}));
    EXPECT_EQ(ContextNetManager::current(), manager) << "an internet game stays open after it stops";
    EXPECT_FALSE(manager->tryAgainButton->bHidden);

    // TRYAGAIN starts over with cleared lines and a new registration.
    manager->tryAgainButton->bClicked = true;
    driver.frame();
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_REGISTERING);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Registering..."}));
    ASSERT_TRUE(collectUntil(5));
    EXPECT_EQ(master.received[4], first);
    // CANCEL closes the screen, and the master server hears us leave.
    manager->cancelButton->bClicked = true;
    driver.frames(2);
    EXPECT_EQ(ContextNetManager::current(), nullptr);
    ASSERT_TRUE(collectUntil(6));
    EXPECT_EQ(master.received[5], (Bytes{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
}

TEST_F(MasterServerExchangeUdpTest, AnErrorReplyStopsButStrangersAreNotHeard)
{
    open();
    ASSERT_TRUE(collectUntil(1));
    MasterServerDouble stranger;
    Bytes error{0x00, 0x04};
    for (char c : std::string("full"))
        error.push_back(uint8_t(c) ^ 0x3D);
    stranger.sendTo(managerAddress(), error);
    master.sendTo(managerAddress(), {0x03, 0x01});  // a damaged match
    master.sendTo(managerAddress(), {0x03, 0x00, 0x03, 0x02, 0x01, 0x0A, 0xDE, 0x59, 0, 0, 0, 0, 0, 0});
    driver.frames(30);
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_REGISTERING)
        << "a stranger's error, a damaged datagram and a match while registering change nothing";
    master.sendTo(managerAddress(), error);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 200));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Registering...", "Received error: full", "Stop."}));
}

TEST_F(MasterServerExchangeUdpTest, RegisteredThenMatchedAsHost)
{
    open();
    ASSERT_TRUE(collectUntil(1));
    master.sendTo(managerAddress(), {0x02, 0x00, 0x00, 0xF0, 0x42});  // 120 s
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_MATCH; }, 200));
    EXPECT_EQ(manager->heartbeatInterval, 120.0);
    EXPECT_NEAR(manager->nextHeartbeatTime - manager->runningTime(), 120.0, 1.0);
    // Matched with a peer at the double's own address; this computer hosts.
    Bytes match{0x03, 0x01};
    Packet address;
    NetAddress peer = master.address;
    address.doAddress(peer);
    for (uint8_t byte : usedBytes(address))
        match.push_back(byte);
    for (uint8_t byte : Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0xBC})
        match.push_back(byte);
    master.sendTo(managerAddress(), match);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_REMOTE; }, 200));
    ASSERT_TRUE(manager->server);
    EXPECT_EQ(manager->server->connection, manager->masterConnection.get()) << "the host serves on its master socket";
    EXPECT_FALSE(manager->server->bOwnsConnection);
    EXPECT_NE(manager->locationMarker, nullptr);
    ASSERT_TRUE(collectUntil(2));
    EXPECT_EQ(master.received[1], (Bytes{0xFB, 0xFC, 0xFD, 0xFE})) << "the probe goes to the peer";
    const std::vector<std::string> shown = lines();
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::string>{"Registering...", "Successful registration!", "Waiting for match...",
                                        "Matched with: " + wideToUtf8(master.address.toString()),
                                        "Game will be hosted on this computer.", "Waiting for remote client..."}));
    // Nobody comes within five seconds.
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 700));
}

TEST_F(MasterServerExchangeUdpTest, MatchedAsGuestJoinsTheHostsServer)
{
    GameServer host(NetRole::GAME_INTERNET, 4, u"QZ7", 3.79, u"Host");
    giveSocket(host);
    host.start();
    const NetAddress hostAddress(NetAddress::kLocalhostIP, host.connection->address.getPort());
    open();
    registerAndMatch(false, hostAddress);
    ASSERT_TRUE(runWith(host, [&] { return manager->state == ContextNetManager::NETSTATE_CONTACT_HOST; }, 200));
    EXPECT_EQ(manager->countdownTotal, 3.0) << "three seconds for the host to start";
    ASSERT_TRUE(runWith(host, [&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }));
    EXPECT_FALSE(manager->server);
    EXPECT_EQ(manager->client->connection, manager->masterConnection.get()) << "the guest plays on its master socket";
    EXPECT_EQ(host.getNumNodes(), 1);
    const std::vector<std::string> shown = lines();
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 3, shown.end()),
              (std::vector<std::string>{"Matched with: " + wideToUtf8(hostAddress.toString()),
                                        "Game is hosted remotely.", "Creating local client...",
                                        "Waiting for our local client to connect...", "Play!"}));
    manager->reset();
}

TEST_F(MasterServerExchangeUdpTest, AHostKeepsReportingItsPlayersAndProbesNewOnes)
{
    open();
    registerAndMatch(true, master.address);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_REMOTE; }, 200));
    // The matched player arrives at the host's master socket.
    GameClient guest(NetRole::GAME_INTERNET, u"QZ7", 3.79, u"Guest");
    giveSocket(guest);
    guest.start(NetAddress(NetAddress::kLocalhostIP, manager->masterConnection->address.getPort()));
    ASSERT_TRUE(runWith(guest, [&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }));
    EXPECT_EQ(manager->server->getNumNodes(), 2) << "the guest first, then our own player";
    // A player joined: the next heartbeat follows within a second and
    // carries the count, hosting, without asking for a reply.
    const size_t before = master.received.size();
    auto hostingHeartbeat = [&] {
        for (size_t i = before; i < master.received.size(); ++i)
            if (master.received[i].size() > 6 && master.received[i][4] == 0x01)
                return true;
        return false;
    };
    ASSERT_TRUE(runWith(guest, hostingHeartbeat, 300));
    Bytes heartbeat;
    for (size_t i = before; i < master.received.size(); ++i)
        if (master.received[i].size() > 6 && master.received[i][4] == 0x01)
            heartbeat = master.received[i];
    EXPECT_EQ(heartbeat[5], 0x01) << "hosting, no reply requested";
    const size_t players = heartbeat.size() - 3;  // players, max players, empty keyword
    EXPECT_EQ(heartbeat[players], 0x02);
    EXPECT_EQ(heartbeat[players + 1], 0x04);

    // A match during the game: the host probes the new player.
    MasterServerDouble newcomer;
    master.sendTo(managerAddress(), matchBytes(false, newcomer.address));
    master.sendTo(managerAddress(), matchBytes(true, newcomer.address));
    for (int i = 0; i < 300 && newcomer.received.empty(); ++i) {
        driver.frame();
        guest.tick(manager->time, HeadlessEngine::kFramePeriod);
        newcomer.collect();
    }
    ASSERT_EQ(newcomer.received.size(), 1u) << "one probe: the match without hosting is a duplicate";
    EXPECT_EQ(newcomer.received[0], (Bytes{0xFB, 0xFC, 0xFD, 0xFE}));
    EXPECT_NEAR(manager->nextHeartbeatTime - manager->runningTime(), 5.0, 0.5) << "the heartbeat waits five seconds";
    EXPECT_TRUE(inLog("ContextNetManager::onInGameMasterServerPacket(): Duplicate packet?"));
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    manager->reset();
}

// --- Waiting for a match ------------------------------------------------------------

const Bytes kRegisteredFourSeconds{0x02, 0x00, 0x00, 0x80, 0x40};
const Bytes kRegisteredTwoMinutes{0x02, 0x00, 0x00, 0xF0, 0x42};
const std::vector<std::string> kNoGamesLines{"No suitable games found.",
                                             "You can either wait here for another player,",
                                             "or start playing anyway and be joined later."};

// No match within ten seconds: the three lines and STARTANYWAY, once; the
// player stays registered, heartbeating at the master server's interval,
// and a match that comes later still leads to the game.
TEST_F(MasterServerExchangeUdpTest, NoMatchInTenSecondsOffersStartAnywayAndTheSearchGoesOn)
{
    open();
    registerAndWaitOut(kRegisteredFourSeconds);
    EXPECT_NEAR(manager->runningTime() - waitStarted, 10.0, 0.03);
    std::vector<std::string> expected{"Registering...", "Successful registration!", "Waiting for match..."};
    expected.insert(expected.end(), kNoGamesLines.begin(), kNoGamesLines.end());
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_WAIT_MATCH);
    EXPECT_FALSE(manager->startAnywayButton->bDisabled);
    EXPECT_TRUE(manager->tryAgainButton->bHidden);

    // Ten seconds more: no further lines, the bar gone, the heartbeats on.
    const double outAt = manager->runningTime();
    runCollecting([&] { return manager->runningTime() - outAt >= 10.0; }, 1100);
    EXPECT_EQ(lines(), expected) << "the wait runs out once";
    EXPECT_TRUE(manager->progressBar->bHidden);
    const std::vector<size_t> beats = heartbeatsFrom(1);
    ASSERT_GE(beats.size(), 4u) << "a heartbeat every four seconds through twenty";
    Bytes waiting = master.received.front();
    waiting[5] = 0x00;  // neither hosting nor asking for a reply
    for (size_t i = 0; i < beats.size(); ++i) {
        EXPECT_EQ(master.received[beats[i]], waiting) << "heartbeat " << i;
        const double previous = i == 0 ? waitStarted : arrivals[beats[i - 1]];
        EXPECT_NEAR(arrivals[beats[i]] - previous, 4.0, 0.05) << "heartbeat " << i;
    }

    // The match arrives at last: the game is hosted by the peer.
    MasterServerDouble host;
    master.sendTo(managerAddress(), matchBytes(false, host.address));
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_CONTACT_HOST; }, 200));
    EXPECT_TRUE(manager->startAnywayButton->bHidden);
    EXPECT_EQ(lines().back(), "Game is hosted remotely.");
}

// STARTANYWAY: this computer hosts at once, on the socket the master server
// knows, with its own player on a socket of its own; the host tells the
// master server it has room, and the player matched with it later joins.
TEST_F(MasterServerExchangeUdpTest, StartAnywayHostsAndAPlayerMatchedLaterJoins)
{
    open();
    registerAndWaitOut(kRegisteredTwoMinutes);
    manager->startAnywayButton->bClicked = true;
    ASSERT_TRUE(runCollecting([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }, 300));
    ASSERT_TRUE(manager->server && manager->client);
    EXPECT_TRUE(manager->bHostLocally);
    EXPECT_EQ(manager->server->connection, manager->masterConnection.get());
    EXPECT_FALSE(manager->server->bOwnsConnection);
    EXPECT_NE(manager->client->connection, manager->masterConnection.get());
    std::vector<std::string> expected{"Registering...", "Successful registration!", "Waiting for match..."};
    expected.insert(expected.end(), kNoGamesLines.begin(), kNoGamesLines.end());
    expected.insert(expected.end(), {"Creating local client...", "Waiting for our local client to connect...", "Play!"});
    EXPECT_EQ(lines(), expected) << "no wait for a remote client: the host plays alone";

    // Its own player connected: a hosting heartbeat within a second, one
    // player of four.
    const size_t before = master.received.size();
    const double playing = manager->runningTime();
    ASSERT_TRUE(runCollecting([&] { return !heartbeatsFrom(before).empty(); }, 200));
    const Bytes& hosting = master.received[heartbeatsFrom(before).front()];
    EXPECT_EQ(hosting[5], 0x01) << "hosting, no reply requested";
    EXPECT_EQ(playersOf(hosting), std::make_pair(1, 4));
    EXPECT_LE(arrivals[heartbeatsFrom(before).front()] - playing, 1.05);

    // The master server matches a newcomer with this host: the host probes
    // it, and it joins the host's game.
    MasterServerDouble newcomer;
    master.sendTo(managerAddress(), matchBytes(true, newcomer.address));
    ASSERT_TRUE(runUntil([&] {
        newcomer.collect();
        return !newcomer.received.empty();
    }, 200));
    EXPECT_EQ(newcomer.received.front(), (Bytes{0xFB, 0xFC, 0xFD, 0xFE}));
    GameClient guest(NetRole::GAME_INTERNET, u"QZ7", 3.79, u"Guest");
    giveSocket(guest);
    guest.start(NetAddress(NetAddress::kLocalhostIP, manager->masterConnection->address.getPort()));
    ASSERT_TRUE(runWith(guest, [&] { return manager->server->getNumNodes() == 2 && guest.getNumNodes() == 1; }));
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    manager->reset();
}

// Registered "do not match": no waiting, the game is hosted here at once.
TEST_F(MasterServerExchangeUdpTest, ADoNotMatchRegistrationHostsAtOnce)
{
    open(true);
    ASSERT_TRUE(collectUntil(1));
    EXPECT_EQ(master.received.front()[5], 0x06) << "asking for a reply, not to be matched";
    master.sendTo(managerAddress(), kRegisteredTwoMinutes);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }, 300));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Registering...", "Successful registration!",
                                                 "Creating local client...",
                                                 "Waiting for our local client to connect...", "Play!"}));
    EXPECT_EQ(manager->server->connection, manager->masterConnection.get());
    EXPECT_FALSE(inLog("ContextNetManager::onStateChange(): State=2")) << "never waits for a match";
    manager->reset();
}

// Matched as a guest with a host that never answers: three seconds for the
// host to start, five for the connection, then Stop with TRYAGAIN.
TEST_F(MasterServerExchangeUdpTest, AGuestWhoseHostNeverAnswersStops)
{
    MasterServerDouble silentHost;
    open();
    registerAndMatch(false, silentHost.address);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_CONTACT_HOST; }, 200));
    const double matched = manager->runningTime();
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 1000));
    EXPECT_NEAR(manager->runningTime() - matched, 3.0 + 5.0, 0.05);
    const std::vector<std::string> shown = lines();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 5, shown.end()),
              (std::vector<std::string>{"Matched with: " + wideToUtf8(silentHost.address.toString()),
                                        "Game is hosted remotely.", "Creating local client...",
                                        "Waiting for our local client to connect...", "Stop."}));
    EXPECT_FALSE(manager->tryAgainButton->bHidden);
    EXPECT_FALSE(manager->client) << "the roles are gone";
    silentHost.collect();
    ASSERT_GE(silentHost.received.size(), 2u) << "the probe, then the guest's knocks";
    EXPECT_EQ(silentHost.received.front(), (Bytes{0xFB, 0xFC, 0xFD, 0xFE}));
    EXPECT_EQ(ContextNetManager::current(), manager) << "an internet game stays open after it stops";
}

// A host whose server is full holds its heartbeat back, however long it is
// due, until a player leaves; then it tells the master server of the room.
TEST_F(MasterServerExchangeUdpTest, AFullServerHoldsItsHeartbeatUntilAPlayerLeaves)
{
    services.configuration->maxPlayers = 2;
    open();
    registerAndMatch(true, master.address);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_REMOTE; }, 200));
    auto guest = std::make_unique<GameClient>(NetRole::GAME_INTERNET, u"QZ7", 3.79, u"Guest");
    giveSocket(*guest);
    guest->start(NetAddress(NetAddress::kLocalhostIP, manager->masterConnection->address.getPort()));
    ASSERT_TRUE(runWith(*guest, [&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }));
    ASSERT_TRUE(runWith(*guest, [&] { return manager->server->getNumNodes() == 2; }));
    ASSERT_TRUE(manager->server->isFull());
    const size_t before = master.received.size();
    const double full = manager->runningTime();
    ASSERT_TRUE(runWith(*guest, [&] { return manager->runningTime() - full >= 3.0; }, 400));
    EXPECT_GT(manager->runningTime(), manager->nextHeartbeatTime) << "the heartbeat is due";
    EXPECT_TRUE(heartbeatsFrom(before).empty()) << "but held back while the server is full";

    guest.reset();  // the guest leaves, telling the host
    ASSERT_TRUE(runCollecting([&] { return !heartbeatsFrom(before).empty(); }, 300));
    const Bytes& hosting = master.received[heartbeatsFrom(before).front()];
    EXPECT_EQ(hosting[5], 0x01);
    EXPECT_EQ(playersOf(hosting), std::make_pair(1, 2));
    manager->reset();
}

}  // namespace
