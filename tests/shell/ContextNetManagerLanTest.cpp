// LAN games in a network namespace of their own (ctest runs this suite
// through tools/in_network_namespace.sh; anywhere else it skips itself):
// the search by broadcast finds a server on the game's port; nobody
// answering makes this computer the server, which a player then finds by
// broadcast; a game port that another program holds stops the search with
// the port and its holder on the screen instead of ending the game. A flood
// of joins from forged addresses takes no place while a player joins, nor
// holds back what our own player sends our server, and forged answers to the
// joined players' CONNECTs change nothing.
#include "shell/ContextNetManager.h"

#include "core/ChildIterator.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "net/Node.h"
#include "net/PendingJoins.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "shell/MenuItemButton.h"
#include "shell/MessageViewer.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"

#include "support/ForgedUdp.h"
#include "support/HandshakeDatagrams.h"
#include "support/NetManagerStage.h"
#include "support/NormalDatagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A server on the game's port that reads its socket only when the test
// ticks it.
class QuietServer {
public:
    QuietServer() : role(NetRole::GAME_LAN, 4, u"QZ7", 3.79, u"Host")
    {
        role.connection = new NetConnection(NetAddress(0, ContextNetManager::GAME_PORT));
        role.bOwnsConnection = true;
        role.start();
    }
    GameServer role;
};

// Forged sources are 127.100.x.y, all on one port where the test hears the
// answers sent to them.
constexpr uint16_t kForgedPort = 23999;
constexpr uint32_t kForgedNet = 0x7F640000;

NetAddress gamePortHere()
{
    return NetAddress(NetAddress::kLocalhostIP, ContextNetManager::GAME_PORT);
}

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
    // This computer hosts a LAN game, which the player finds by broadcast
    // and joins while every frame also sends what send() makes.
    void hostAndJoin(GameClient& player, const std::function<void()>& send)
    {
        open(NetRole::GAME_LAN);
        ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_WAIT_REMOTE; }, 700));
        player.connection = new NetConnection(NetAddress());
        player.bOwnsConnection = true;
        player.start(NetAddress(KivNetwork::kBroadcastIP, ContextNetManager::GAME_PORT));
        others.push_back(&player);
        ASSERT_TRUE(runWithRoles([&] {
            send();
            return manager->state == ContextNetManager::NETSTATE_PLAY && manager->client->getNumNodes() == 1 &&
                   !manager->client->bAwaitingInitialState && !player.bAwaitingInitialState;
        })) << ::testing::PrintToString(lines());
    }
    bool logHas(const std::string& text)
    {
        const std::vector<std::string> logged = log();
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // The search finds a server that answers only after four seconds, when
    // the knocks of every second wait in its socket, and then reads nothing
    // until the five seconds the search waits are over. True when the ACCEPT
    // came in and the join still waits then; acceptedAt is when it came in.
    bool answerLate(QuietServer& host, double& acceptedAt)
    {
        open(NetRole::GAME_LAN);
        if (!runWithRoles([&] { return manager->time >= 4.0; }, 700))
            return false;
        host.role.tick(manager->time, HeadlessEngine::kFramePeriod);
        if (!runWithRoles([&] { return manager->client && manager->client->getNumNodes() == 1; }, 50))
            return false;
        acceptedAt = manager->time;
        return runWithRoles([&] { return manager->time >= 6.0; }, 300) &&
               manager->state == ContextNetManager::NETSTATE_WAIT_LOCAL_CONNECT;
    }
    // A peer at an address of its own (a forged source, on the port where the
    // ear hears its answers) sends a CONNECT, and the ACCEPT it reads comes
    // back; the server reads its socket on the frames this runs.
    std::optional<AcceptWords> knock(ForgedUdp& forger, ForgedSourcesEar& ear, const NetAddress& from,
                                     const Bytes& connect)
    {
        if (!forger.send(from, NetAddress(NetAddress::kLocalhostIP, ContextNetManager::GAME_PORT), connect))
            return std::nullopt;
        ForgedSourcesEar::Heard heard;
        std::optional<AcceptWords> accept;
        runWithRoles([&] {
            while (!accept && ear.next(heard))
                if (heard.to == from.getIP())
                    accept = readAccept(heard.bytes);
            return accept.has_value();
        }, 200);
        return accept;
    }
    // This computer hosts a LAN game that a guest has joined, while an
    // attacker can send from any address and hears the answers to his forged
    // sources on kForgedPort.
    struct Attacked {
        ForgedUdp forger;
        ForgedSourcesEar ear{kForgedPort};
        GameClient guest{NetRole::GAME_LAN, u"QZ7", 3.79, u"Guest"};
    };
    void hostUnderAttack(Attacked& game)
    {
        ASSERT_TRUE(game.forger.isOpen() && game.ear.isOpen()) << "the network namespace gives the test raw sockets";
        hostAndJoin(game.guest, [] {});
    }
    // Frames of the host with the guest's ticks between them.
    void playFrames(Attacked& game, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            driver.frame();
            game.guest.tick(manager->time, HeadlessEngine::kFramePeriod);
        }
    }
    uintmax_t logBytes() const { return std::filesystem::file_size(wideToUtf8(Logger::getLogPath())); }
    // Sends count datagrams that make(i) forges, a burst of 500 a frame of
    // the host's and the guest's, then lets a second of play go by; answers
    // the bytes the host's log grew by. A LAN carries far more a second: the
    // log's limit is a line a second of each kind, whatever the rate.
    uintmax_t logGrowthOf(Attacked& game, int count,
                          const std::function<std::pair<NetAddress, Bytes>(int)>& make)
    {
        const uintmax_t before = logBytes();
        for (int sent = 0; sent < count; ++sent) {
            const auto [from, datagram] = make(sent);
            EXPECT_TRUE(game.forger.send(from, gamePortHere(), datagram));
            if (sent % 500 == 499)
                playFrames(game, 1);
        }
        playFrames(game, 100);
        return logBytes() - before;
    }
    // Both players still play: nobody left, nobody was dropped.
    void expectBothStillPlay(Attacked& game)
    {
        EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
        EXPECT_EQ(manager->client->quitReason, 0);
        EXPECT_EQ(game.guest.quitReason, 0);
        EXPECT_EQ(manager->server->getNumNodes(), 2);
        EXPECT_EQ(dynamic_cast<MyRootObject*>(manager->server->root)->countPlayers(), 2);
        EXPECT_FALSE(logHas("has left the game."));
    }
    std::vector<NetRole*> others;
};

constexpr int kForgedSources = 400;
constexpr int kForgedPerFrame = 50;

// A CONNECT whose name is the given bytes, masked as names travel: a peer
// of another build may send bytes that are no UTF-8 at all.
Bytes connectNamedInBytes(const std::string& nameBytes)
{
    return specialDatagram(NetHost::CONNECT, [&](Packet& p) {
        std::u16string gameId = u"QZ7";
        double version = 3.79;
        p.doUString(gameId);
        p.doFloat(version);
        uint32_t length = uint32_t(nameBytes.size());
        p.doUInt(length);
        for (char byte : nameBytes) {
            uint8_t masked = uint8_t(uint8_t(byte) ^ Packet::kStringMask);
            p.doByte(masked);
        }
    });
}

// The public id of a player other than the client's own, as the players'
// state the client received names him; 0 when it knows none.
uint32_t otherPlayersId(GameClient& client)
{
    auto* root = dynamic_cast<MyRootObject*>(client.root);
    if (!root || !root->playerInfoList)
        return 0;
    for (ChildIterator walk(root->playerInfoList); !walk.done(); walk.next())
        if (auto* player = dynamic_cast<PlayerInfo*>(walk.current()); player && player->hostID != client.hostUID)
            return player->hostID;
    return 0;
}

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

// On a lossy line the server's first datagram in order may come after the
// five seconds the search waits, while the server already counts the player
// as joined: once the ACCEPT is in, the join goes on, and only the link's
// own silence rule ends it, with the reason on the screen. (Stopping at the
// five seconds left the server a ghost of the player, and a search again
// found the server full.)
TEST_F(ContextNetManagerLanTest, AServerThatAnsweredIsWaitedForPastTheFiveSeconds)
{
    QuietServer host;
    double acceptedAt = 0.0;
    ASSERT_TRUE(answerLate(host, acceptedAt)) << ::testing::PrintToString(lines());
    others.push_back(&host.role);
    ASSERT_TRUE(runWithRoles([&] { return manager->state != ContextNetManager::NETSTATE_WAIT_LOCAL_CONNECT; }));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...", "Waiting for our local client to connect...",
                                                 "Play!"}));
    EXPECT_EQ(host.role.getNumNodes(), 1);
    others.clear();
    manager->reset();
}

TEST_F(ContextNetManagerLanTest, AServerThatFallsSilentAfterItsAnswerStopsTheJoinWithTheReason)
{
    QuietServer host;
    double acceptedAt = 0.0;
    ASSERT_TRUE(answerLate(host, acceptedAt)) << ::testing::PrintToString(lines());
    ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 1000));
    EXPECT_GE(manager->time, acceptedAt + 5.0) << "the link's silence rule ended it";
    EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...", "Waiting for our local client to connect...",
                                                 "Disconnected from server.", "Stop."}));
}

// 5,000 CONNECTs a second that the game would take, from 400 forged sources
// (a dozen a second each), while this computer hosts and a player joins: the
// player and our own player join under their names, no forged source becomes
// a player or is announced, each forged source hears at most two short ACCEPTs
// a second and nothing else, and the log grows by little.
TEST_F(ContextNetManagerLanTest, AFloodOfForgedJoinsTakesNoPlaceWhileAPlayerJoins)
{
    ForgedUdp forger;
    ForgedSourcesEar ear(kForgedPort);
    ASSERT_TRUE(forger.isOpen() && ear.isOpen()) << "the network namespace gives the test raw sockets";
    const Bytes knock = connectDatagram(u"QZ7", 3.79, u"Ghost");
    const std::filesystem::path logPath(wideToUtf8(Logger::getLogPath()));
    uintmax_t logBefore = 0;
    double floodStart = 0.0;
    int sent = 0;
    std::map<uint32_t, int> answersTo;
    auto flood = [&] {
        if (sent == 0) {
            logBefore = std::filesystem::file_size(logPath);
            floodStart = KivNetwork::active()->getTime();
        }
        for (int i = 0; i < kForgedPerFrame; ++i, ++sent)
            ASSERT_TRUE(forger.send(NetAddress(kForgedNet + uint32_t(sent % kForgedSources), kForgedPort),
                                    gamePortHere(), knock));
        ForgedSourcesEar::Heard heard;
        while (ear.next(heard)) {
            answersTo[heard.to]++;
            EXPECT_EQ(heard.bytes.at(4), NetHost::ACCEPT) << "nothing but the ACCEPT goes to a source";
            EXPECT_LE(heard.bytes.size(), 64u);
        }
    };
    GameClient player(NetRole::GAME_LAN, u"QZ7", 3.79, u"Guest");
    hostAndJoin(player, flood);
    if (HasFatalFailure())
        return;
    // The flood goes on for three more seconds.
    for (int frame = 0; frame < 300; ++frame) {
        flood();
        driver.frame();
        player.tick(manager->time, HeadlessEngine::kFramePeriod);
    }
    const double floodSeconds = KivNetwork::active()->getTime() - floodStart;

    ASSERT_EQ(manager->server->getNumNodes(), 2);
    for (const auto& node : manager->server->nodes)
        EXPECT_NE(node->address.getIP() & 0xFFFF0000, kForgedNet) << wideToUtf8(node->address.toString());
    EXPECT_EQ(dynamic_cast<MyRootObject*>(manager->server->root)->countPlayers(), 2);
    EXPECT_TRUE(logHas("Player 'Guest' joined."));
    EXPECT_FALSE(logHas("Player 'Ghost")) << "no forged source is announced";
    EXPECT_EQ(player.getNumNodes(), 1);

    ASSERT_FALSE(answersTo.empty()) << "the CONNECTs were answered";
    for (const auto& [to, count] : answersTo)
        EXPECT_LE(count, int(floodSeconds / PendingJoins::kReplyInterval) + 1)
            << wideToUtf8(NetAddress(to, kForgedPort).toString());
    const double logBytesPerSecond = double(std::filesystem::file_size(logPath) - logBefore) / floodSeconds;
    EXPECT_LT(logBytesPerSecond, 1500.0);
    std::printf("flood: %d forged CONNECTs in %.1f s, at most %d answers to a source, %.0f log bytes a second\n", sent,
                floodSeconds,
                std::max_element(answersTo.begin(), answersTo.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; })
                    ->second,
                logBytesPerSecond);
    others.clear();
    manager->reset();
}

// Thousands of forged CONNECTs waiting in the game port's socket, many more
// than a network tick read before, hold back neither player: our own reaches
// our server inside the program, and one tick reads whatever waited in the
// socket, the guest's datagrams among it.
TEST_F(ContextNetManagerLanTest, ABacklogOfForgedJoinsHoldsBackNeitherPlayer)
{
    ForgedUdp forger;
    ASSERT_TRUE(forger.isOpen()) << "the network namespace gives the test raw sockets";
    GameClient player(NetRole::GAME_LAN, u"QZ7", 3.79, u"Guest");
    hostAndJoin(player, [] {});
    if (HasFatalFailure())
        return;
    const Bytes knock = connectDatagram(u"QZ7", 3.79, u"Ghost");
    constexpr int kWaiting = 8000;
    for (int sent = 0; sent < kWaiting; ++sent)
        ASSERT_TRUE(forger.send(NetAddress(kForgedNet + uint32_t(sent % kForgedSources), kForgedPort),
                                gamePortHere(), knock));
    const auto nodeAt = [&](uint16_t port, bool bThere) -> const Node& {
        for (const auto& node : manager->server->nodes)
            if ((node->address.getPort() == port) == bThere)
                return *node;
        return *manager->server->nodes.front();
    };
    ASSERT_EQ(manager->server->getNumNodes(), 2);
    const uint16_t guestPort = player.connection->address.getPort();
    const Node& guest = nodeAt(guestPort, true);
    const Node& own = nodeAt(guestPort, false);
    double ownSilence = 0.0;
    double guestSilence = 0.0;
    for (int frame = 0; frame < 100; ++frame) {
        driver.frame();
        player.tick(manager->time, HeadlessEngine::kFramePeriod);
        const double now = KivNetwork::active()->getTime();
        ownSilence = std::max(ownSilence, now - own.lastReceiveTime);
        guestSilence = std::max(guestSilence, now - guest.lastReceiveTime);
    }
    EXPECT_LE(ownSilence, 2 * GameServer::kNetworkPeriod + 1e-6);
    EXPECT_LE(guestSilence, 2 * GameServer::kNetworkPeriod + 1e-6);
    EXPECT_EQ(manager->server->getNumNodes(), 2);
    std::printf("our player unheard for at most %.2f s, the guest for %.2f s, behind %d forged CONNECTs\n",
                ownSilence, guestSilence, kWaiting);
    others.clear();
    manager->reset();
}

// Once joined, a player's client heeds no FULL, ACCEPT or DISCONNECT forged
// with the server's address and the game's form, made with what a stranger
// reads in the ACCEPT to one CONNECT of his own (the server's id among it):
// both players keep playing, and nothing of it reaches their message lines.
TEST_F(ContextNetManagerLanTest, ForgedAnswersToAJoinedPlayerChangeNothing)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const std::optional<AcceptWords> accept =
        knock(game.forger, game.ear, NetAddress(kForgedNet + 1, kForgedPort), connectDatagram(u"QZ7", 3.79, u"Eve"));
    ASSERT_TRUE(accept) << "the stranger's CONNECT was answered";
    const size_t statusLines = manager->statusViewer->lines.size();
    const size_t playerLines = game.guest.messageViewer->lines.size();
    const size_t ownLines = manager->client->messageViewer->lines.size();
    const uint32_t playerId = game.guest.hostUID;
    const int32_t heard = game.guest.nodes.front()->sequenceIn;
    const std::vector<Bytes> forged = {
        fullDatagram(u"You have been banned, visit evil.example"),
        acceptDatagram(u"QZ7", 3.79, *accept),
        disconnectDatagram(accept->serverId),
        disconnectDatagram(accept->secret),
        fullDatagram(u"Server is full."),
    };
    // The host's own player talks to its server inside the program, with no
    // socket a stranger could reach; the guest's socket takes the forgeries.
    EXPECT_TRUE(manager->client->connection->bEmulated);
    const NetAddress to(NetAddress::kLocalhostIP, game.guest.connection->address.getPort());
    for (int burst = 0; burst < 30; ++burst)
        for (const Bytes& datagram : forged)
            ASSERT_TRUE(game.forger.send(gamePortHere(), to, datagram));
    for (int frame = 0; frame < 100; ++frame) {
        driver.frame();
        game.guest.tick(manager->time, HeadlessEngine::kFramePeriod);
    }
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    EXPECT_EQ(game.guest.quitReason, 0);
    EXPECT_EQ(manager->client->quitReason, 0);
    ASSERT_EQ(game.guest.getNumNodes(), 1);
    EXPECT_EQ(game.guest.hostUID, playerId);
    EXPECT_GT(game.guest.nodes.front()->sequenceIn, heard) << "the server is still heard";
    EXPECT_EQ(manager->server->getNumNodes(), 2);
    EXPECT_EQ(manager->statusViewer->lines.size(), statusLines);
    EXPECT_EQ(game.guest.messageViewer->lines.size(), playerLines);
    EXPECT_EQ(manager->client->messageViewer->lines.size(), ownLines);
    EXPECT_FALSE(logHas("evil.example")) << "a forged text is not even logged";
    EXPECT_TRUE(logHas("ignored a FULL from 127.0.0.1:23006, which answers nothing of ours"));
    EXPECT_TRUE(logHas("ignored a DISCONNECT from 127.0.0.1:23006, which is no peer of ours"));
    others.clear();
    manager->reset();
}

// Names that hold control characters, a line break, a direction override,
// bytes that are no UTF-8, more characters than a name holds, invisible
// characters, a line separator, lone surrogates or a tower of accents, each
// in a real CONNECT from an address that then proves itself: the peer joins
// under its name made harmless, which the players' message lists and the
// log show on one line, and a name that then reads as another player's gets
// a suffix; its own goodbye then ends its place at once.
TEST_F(ContextNetManagerLanTest, HostileNamesJoinMadeHarmless)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const std::u16string hostsPlayer = manager->server->findNodeByUID(manager->client->hostUID)->name;
    // U+0301 sixteen times, as the game's UTF-8 codes it.
    std::string accents;
    for (int mark = 0; mark < 16; ++mark)
        accents += "\xcc\x81";
    struct Case {
        const char* what;
        std::string sent;  // the name's bytes
        std::u16string taken;
    };
    const Case cases[] = {
        {"bell, backspace and a terminal's colour", "Bel\aBk\bEsc\x1b[31mRed", u"BelBkEsc[31mRed"},
        {"a line break", "Eve\r\nPlayer 'Admin' joined.", u"EvePlayer 'Admin"},
        {"a direction override", "\xe2\x80\xae" "evil.exe", u"evil.exe"},
        {"C1 controls", "\xc2\x85" "NEL\xc2\x9b" "CSI", u"NELCSI"},
        {"bytes that are no UTF-8", "A\xff\xfe" "B", u"A\ufffd\ufffdB"},
        {"more than sixteen characters", "Abcdefghijklmnopqrstuvwxyz", u"Abcdefghijklmnop"},
        {"the host's player's name and a zero-width space", wideToUtf8(hostsPlayer + u"\u200b"), hostsPlayer + u"-1"},
        {"sixteen stacked accents", accents, u"Anonymous"},
        {"a tower of accents on a name", "Eve" + accents, u"Eve\u0301\u0301"},
        {"a line separator", "Line\xe2\x80\xa8" "Break", u"LineBreak"},
        {"a lone high surrogate", "Ann\xed\xa0\xbd" "e", u"Anne"},
        {"a lone low surrogate", "\xed\xb8\x80" "Bob", u"Bob"},
        {"a pair cut in half at sixteen characters", "Abcdefghijklmno\xed\xa0\xbd\xed\xb8\x80", u"Abcdefghijklmno"},
    };
    uint32_t source = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NetAddress from(kForgedNet + source++, kForgedPort);
        const std::optional<AcceptWords> accept = knock(game.forger, game.ear, from, connectNamedInBytes(c.sent));
        ASSERT_TRUE(accept) << "every name is answered";
        ASSERT_TRUE(game.forger.send(from, gamePortHere(), normalDatagram(accept->secret, 1, false, 0, {})));
        ASSERT_TRUE(runWithRoles([&] { return manager->server->findNodeByAddress(from) != nullptr; }, 200));
        EXPECT_EQ(manager->server->findNodeByAddress(from)->name, c.taken);
        const std::u16string joined = u"Player '" + c.taken + u"' joined.";
        const auto reads = [&](GameClient& client) {
            const auto& seen = client.messageViewer->lines;
            return std::find(seen.begin(), seen.end(), joined) != seen.end();
        };
        EXPECT_TRUE(runWithRoles([&] { return reads(game.guest) && reads(*manager->client); }, 200))
            << "the guest and the host's player read it";
        for (GameClient* client : {&game.guest, manager->client.get()}) {
            // Each machine cleans the names of the players' state again.
            std::vector<std::u16string> names;
            auto* root = dynamic_cast<MyRootObject*>(client->root);
            ASSERT_TRUE(root && root->playerInfoList);
            for (ChildIterator walk(root->playerInfoList); !walk.done(); walk.next())
                if (auto* player = dynamic_cast<PlayerInfo*>(walk.current()))
                    names.push_back(player->name);
            std::sort(names.begin(), names.end());
            EXPECT_TRUE(std::binary_search(names.begin(), names.end(), c.taken)) << "the players' state names it";
            EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "no two players share a name";
        }
        EXPECT_TRUE(logHas(wideToUtf8(joined)));
        ASSERT_TRUE(game.forger.send(from, gamePortHere(), disconnectDatagram(accept->secret)));
        ASSERT_TRUE(runWithRoles([&] { return manager->server->findNodeByAddress(from) == nullptr; }, 200))
            << "its own goodbye ends its place";
    }
    const std::vector<std::string> logged = log();
    for (const std::string& line : logged) {
        for (unsigned char byte : line)
            ASSERT_TRUE(byte >= 0x20 || byte == '\t') << "a control character in the log: " << line;
        for (const char* hidden : {"\xe2\x80\xae", "\xe2\x80\x8b", "\xe2\x80\xa8", "\xed\xa0\xbd", "\xed\xb8\x80"})
            EXPECT_EQ(line.find(hidden), std::string::npos) << "a direction override, an invisible character, a line "
                                                               "separator or a lone surrogate in the log: "
                                                            << line;
    }
    others.clear();
    manager->reset();
}

// A joined player reads the other player's id from the players' state he
// receives, and sends the server a DISCONNECT under it, and a datagram under
// it, from that player's address and from another port of that host: the
// other player stays, where he is, and the log says what was ignored.
TEST_F(ContextNetManagerLanTest, APlayerCannotEndOrMoveAnotherPlayersConnection)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const uint32_t victimId = otherPlayersId(game.guest);
    ASSERT_NE(victimId, 0u) << "the guest sees the host's player";
    const NetAddress victimAt(NetAddress::kLocalhostIP, manager->client->connection->address.getPort());
    const NetAddress victimOtherPort(victimAt.getIP(), uint16_t(victimAt.getPort() + 1));
    ASSERT_NE(manager->server->findNodeByAddress(victimAt), nullptr);
    const int32_t heard = manager->client->nodes.front()->sequenceIn;
    const Bytes forged[] = {
        disconnectDatagram(victimId),
        normalDatagram(victimId, 1u << 20, false, 0, {}),
    };
    for (int burst = 0; burst < 30; ++burst)
        for (const NetAddress& from : {victimAt, victimOtherPort})
            for (const Bytes& datagram : forged)
                ASSERT_TRUE(game.forger.send(from, gamePortHere(), datagram));
    for (int frame = 0; frame < 100; ++frame) {
        driver.frame();
        game.guest.tick(manager->time, HeadlessEngine::kFramePeriod);
    }
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    EXPECT_EQ(manager->client->quitReason, 0);
    ASSERT_EQ(manager->server->getNumNodes(), 2);
    EXPECT_NE(manager->server->findNodeByAddress(victimAt), nullptr) << "the host's player was not moved";
    EXPECT_GT(manager->client->nodes.front()->sequenceIn, heard) << "the host's player still hears the server";
    EXPECT_EQ(dynamic_cast<MyRootObject*>(manager->server->root)->countPlayers(), 2);
    EXPECT_TRUE(logHas("ignored a DISCONNECT from 127.0.0.1:"));
    EXPECT_TRUE(logHas("ignored a datagram from 127.0.0.1:"));
    others.clear();
    manager->reset();
}

// Ten thousand CONNECTs from port 0, and as many from addresses this host has
// no route to (the namespace has its loopback only), while a guest plays:
// nothing goes to port 0, the ACCEPTs that fail are few, the log grows by a
// line a second of each kind, and nobody leaves.
TEST_F(ContextNetManagerLanTest, StrangersNothingCanReachCostTheHostALineASecond)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const Bytes knock = connectDatagram(u"QZ7", 3.79, u"Ghost");
    const struct {
        const char* what;
        std::function<NetAddress(int)> source;
    } strangers[] = {
        {"port 0", [](int i) { return NetAddress(kForgedNet + uint32_t(i % 4000), 0); }},
        {"no route", [](int i) { return NetAddress(0x0A000000u + uint32_t(i), 5000); }},
    };
    for (const auto& stranger : strangers) {
        SCOPED_TRACE(stranger.what);
        const uintmax_t grew = logGrowthOf(game, 10000, [&](int i) { return std::pair{stranger.source(i), knock}; });
        std::printf("CONNECTs from %s: %ju log bytes for 10,000\n", stranger.what, grew);
        EXPECT_LT(grew, 4096u);
    }
    EXPECT_TRUE(logHas("where nothing can be sent"));
    EXPECT_FALSE(logHas("WSAEINVAL")) << "nothing is even tried to port 0";
    expectBothStillPlay(game);
    others.clear();
    manager->reset();
}

// The guest's own address and secret under datagrams whose data fails its
// check, and under new datagrams from two other ports of his host in turn,
// ten thousand of each: a line a second of each kind, and both players play
// on (his next datagram brings his connection back to his port).
TEST_F(ContextNetManagerLanTest, AJoinedPlayersBadChecksAndPortFlipsCostTheHostALineASecond)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const NetAddress guestAt(NetAddress::kLocalhostIP, game.guest.connection->address.getPort());
    const Node* guest = manager->server->findNodeByAddress(guestAt);
    ASSERT_NE(guest, nullptr);
    const uint64_t secret = game.guest.nodes.front()->secret;
    // Within the receive window, acknowledging what the server sent him.
    const auto next = [&] { return uint32_t(guest->sequenceIn + 1); };
    const auto acked = [&] { return uint32_t(guest->sequenceAcked); };
    const uintmax_t badChecks = logGrowthOf(game, 10000, [&](int) {
        return std::pair{guestAt, normalDatagram(secret, next(), false, acked(), {dataMessage({1, 2, 3}, true)})};
    });
    const uintmax_t portFlips = logGrowthOf(game, 10000, [&](int i) {
        const NetAddress from(guestAt.getIP(), uint16_t(guestAt.getPort() + 1 + i % 2));
        return std::pair{from, normalDatagram(secret, next(), false, acked(), {})};
    });
    std::printf("a joined player's datagrams: %ju log bytes for 10,000 that fail their check, %ju for 10,000 port "
                "flips\n",
                badChecks, portFlips);
    EXPECT_LT(badChecks, 4096u);
    EXPECT_LT(portFlips, 4096u);
    EXPECT_TRUE(logHas("received corrupt packet contents"));
    EXPECT_TRUE(logHas("more data messages that failed their check dropped left out of the log"));
    EXPECT_TRUE(logHas("now sends from port"));
    EXPECT_EQ(guest->address, guestAt) << "back at his own port";
    expectBothStillPlay(game);
    others.clear();
    manager->reset();
}

// A FULL sent to the server from a player's address and port (anyone on the
// LAN reads both from that player's broadcast CONNECT) answers nothing a
// server asks: nothing shows, and its text is not even logged.
TEST_F(ContextNetManagerLanTest, AFullSentToTheServerShowsNothing)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const NetAddress guestAt(NetAddress::kLocalhostIP, game.guest.connection->address.getPort());
    const size_t statusLines = manager->statusViewer->lines.size();
    for (int burst = 0; burst < 30; ++burst)
        ASSERT_TRUE(game.forger.send(guestAt, gamePortHere(), fullDatagram(u"Server is full. See evil.example")));
    playFrames(game, 100);
    EXPECT_EQ(manager->statusViewer->lines.size(), statusLines);
    EXPECT_FALSE(logHas("SERVER failure"));
    EXPECT_FALSE(logHas("evil.example"));
    EXPECT_TRUE(logHas("ignored a FULL from " + wideToUtf8(guestAt.toString())));
    expectBothStillPlay(game);
    others.clear();
    manager->reset();
}

// While this computer searches by broadcast, a stranger who heard its
// CONNECT answers first with a FULL from the game's port of his own address;
// the real server answers after him. The search takes the server's ACCEPT
// and plays, and shows no refusal.
TEST_F(ContextNetManagerLanTest, AFullRacingTheServersAcceptDuringTheSearchPinsNothing)
{
    ForgedUdp forger;
    ASSERT_TRUE(forger.isOpen()) << "the network namespace gives the test raw sockets";
    QuietServer host;
    open(NetRole::GAME_LAN);
    ASSERT_TRUE(runWithRoles([&] { return manager->client && manager->time >= 1.5; }, 300));
    const NetAddress searcher(NetAddress::kLocalhostIP, manager->client->connection->address.getPort());
    const NetAddress stranger(0x7F000005, ContextNetManager::GAME_PORT);
    ASSERT_TRUE(forger.send(stranger, searcher, fullDatagram(u"Server is full.")));
    // The loopback delivers at once: the search reads the FULL at its next frames.
    runWithRoles([] { return false; }, 10);
    EXPECT_TRUE(logHas("kept a FULL from " + wideToUtf8(stranger.toString())));
    others.push_back(&host.role);
    ASSERT_TRUE(runWithRoles([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }, 700))
        << ::testing::PrintToString(lines());
    EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...", "Waiting for our local client to connect...",
                                                 "Play!"}));
    EXPECT_EQ(host.role.getNumNodes(), 1);
    EXPECT_FALSE(manager->bHostLocally);
    others.clear();
    manager->reset();
}

// A player who leaves and knocks again from the same address and port,
// three times within a few seconds, is given a fresh secret each time and
// joins each time, at most once a second; the join lines stay within the
// log's limit.
TEST_F(ContextNetManagerLanTest, APlayerWhoLeavesAndKnocksAgainJoinsAfreshAtMostOnceASecond)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const NetAddress from(kForgedNet + 77, kForgedPort);
    const Bytes connect = connectDatagram(u"QZ7", 3.79, u"Rejoiner");
    std::set<uint64_t> secrets;
    std::vector<double> joinedAt;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::optional<AcceptWords> accept;
        for (int tries = 0; !accept && tries < 5; ++tries)
            accept = knock(game.forger, game.ear, from, connect);
        ASSERT_TRUE(accept);
        secrets.insert(accept->secret);
        // As a client does, the proof goes again until the server takes it.
        int frame = 0;
        ASSERT_TRUE(runWithRoles([&] {
            if (frame++ % 10 == 0) {
                EXPECT_TRUE(game.forger.send(from, gamePortHere(), normalDatagram(accept->secret, 1, false, 0, {})));
            }
            return manager->server->findNodeByAddress(from) != nullptr;
        }, 300));
        joinedAt.push_back(manager->time);
        ASSERT_TRUE(game.forger.send(from, gamePortHere(), disconnectDatagram(accept->secret)));
        ASSERT_TRUE(runWithRoles([&] { return manager->server->findNodeByAddress(from) == nullptr; }, 100));
    }
    EXPECT_EQ(secrets.size(), 3u) << "a fresh secret for each join";
    for (size_t i = 1; i < joinedAt.size(); ++i)
        EXPECT_GE(joinedAt[i] - joinedAt[i - 1], 1.0 - HeadlessEngine::kFramePeriod);
    EXPECT_TRUE(logHas("its address joined within the last second"));
    EXPECT_EQ(manager->server->getNumNodes(), 2);
    others.clear();
    manager->reset();
}

// A joined player who never acknowledges anything and asks, with every
// datagram, for the six oldest datagrams he has heard: what the host sends
// him stays within three times the game's own traffic to him.
TEST_F(ContextNetManagerLanTest, APlayerWhoAsksForEverythingAgainGetsLittleMoreThanTheGame)
{
    Attacked game;
    hostUnderAttack(game);
    if (HasFatalFailure())
        return;
    const NetAddress from(kForgedNet + 88, kForgedPort);
    const std::optional<AcceptWords> accept =
        knock(game.forger, game.ear, from, connectDatagram(u"QZ7", 3.79, u"Greedy"));
    ASSERT_TRUE(accept);
    ASSERT_TRUE(game.forger.send(from, gamePortHere(), normalDatagram(accept->secret, 1, false, 0, {})));
    ASSERT_TRUE(runWithRoles([&] { return manager->server->findNodeByAddress(from) != nullptr; }, 100));
    std::map<uint32_t, size_t> firstCopies;  // the sequences heard, with their size
    size_t heardBytes = 0;
    for (int frame = 0; frame < 300; ++frame) {
        ForgedSourcesEar::Heard heard;
        while (game.ear.next(heard)) {
            if (heard.to != from.getIP() || heard.bytes.size() < 9)
                continue;
            heardBytes += heard.bytes.size();
            auto packet = packetOf(heard.bytes);
            uint64_t secret = 0;
            uint32_t sequence = 0;
            NetHost::doSecret(*packet, secret);
            packet->doUInt(sequence);
            firstCopies.emplace(sequence, heard.bytes.size());
        }
        std::vector<Message> requests;
        for (auto known = firstCopies.begin(); known != firstCopies.end() && requests.size() < 6; ++known)
            requests.push_back(resendMessage(known->first));
        ASSERT_TRUE(game.forger.send(from, gamePortHere(), normalDatagram(accept->secret, 1, false, 0, requests)));
        driver.frame();
        game.guest.tick(manager->time, HeadlessEngine::kFramePeriod);
    }
    size_t gameBytes = 0;
    for (const auto& [sequence, size] : firstCopies)
        gameBytes += size;
    std::printf("a player who asks for everything again: %zu bytes sent him for %zu bytes of the game's own\n",
                heardBytes, gameBytes);
    ASSERT_GT(gameBytes, 0u);
    EXPECT_LE(heardBytes, 3 * gameBytes + 1024);
    others.clear();
    manager->reset();
}

// The hosting program stalls for six seconds (a swap storm, a suspended
// laptop): its own player, inside the program, keeps his place and his
// game; nothing of his was lost, however long nothing ran.
TEST_F(ContextNetManagerLanTest, AHostThatStallsKeepsItsOwnPlayer)
{
    GameClient player(NetRole::GAME_LAN, u"QZ7", 3.79, u"Guest");
    hostAndJoin(player, [] {});
    if (HasFatalFailure())
        return;
    const uint32_t ownId = manager->client->hostUID;
    driver.engine.clock.advance(6.0);
    runWithRoles([] { return false; }, 200);
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    EXPECT_EQ(manager->client->quitReason, 0);
    ASSERT_EQ(manager->client->getNumNodes(), 1);
    EXPECT_NE(manager->server->findNodeByUID(ownId), nullptr);
    EXPECT_FALSE(logHas("Player 'Ace' has left the game."));
    const int32_t heard = manager->client->nodes.front()->sequenceIn;
    runWithRoles([] { return false; }, 50);
    EXPECT_GT(manager->client->nodes.front()->sequenceIn, heard) << "our player still hears the server";
    others.clear();
    manager->reset();
}

}  // namespace
