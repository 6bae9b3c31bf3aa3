#include "net/NetHost.h"

#include "core/ConsolePrinter.h"
#include "core/GlobalRandom.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "support/HandshakeDatagrams.h"
#include "support/HostWorld.h"
#include "support/NormalDatagrams.h"
#include "support/TestFiles.h"

#include "core/GlobalRandom.h"
#include "support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A normal datagram taken apart.
struct Decoded {
    uint64_t sender = 0;
    uint32_t sequence = 0;
    bool bMore = false;
    uint32_t acknowledgement = 0;
    std::optional<uint32_t> resendRequest;
    Bytes data;
};

Decoded decodeDatagram(const Bytes& bytes)
{
    auto packet = packetOf(bytes);
    Decoded d;
    uint8_t flags = 0;
    NetHost::doSecret(*packet, d.sender);
    packet->doUInt(d.sequence);
    packet->doBit(flags, 0);
    d.bMore = flags & 1;
    packet->doUInt(d.acknowledgement);
    while (!packet->atEnd() && !packet->hasError()) {
        uint8_t command = 0;
        packet->doBits(command, 1);
        uint32_t value = 0;
        packet->doUInt(value);
        if (command == NetHost::RESEND_REQUEST) {
            d.resendRequest = value;
            continue;
        }
        uint32_t crc = 0;
        packet->doRaw(crc);
        auto data = packet->readSubPacket(int32_t(value));
        d.data = usedBytes(*data);
    }
    EXPECT_FALSE(packet->hasError());
    return d;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Updates the hosts, the clock moving a tick each time, until done answers
// true or a generous deadline has passed; answers done.
bool pumpUntil(HostWorld& world, std::initializer_list<NetHost*> hosts, const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        for (NetHost* host : hosts)
            host->update();
        world.clock.advance(0.05);
        if (!world.network.bEmulateLocalhost)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class NetHostTest : public ::testing::Test {
protected:
    std::unique_ptr<NetConnection> openRaw()
    {
        return std::make_unique<NetConnection>(NetAddress(NetAddress::kLocalhostIP, 0));
    }

    void send(NetConnection& from, const NetAddress& to, const Bytes& bytes)
    {
        auto packet = packetOf(bytes);
        from.sendRaw(*packet, to);
    }

    // Every datagram waiting for a raw connection; a real socket gets a moment.
    static std::vector<Bytes> drain(NetConnection& connection)
    {
        std::vector<Bytes> got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(connection.bEmulated ? 0 : 50);
        do {
            // A poll ends after NetConnection::kMaxDatagramsPerPoll; the next goes on.
            for (int quietPolls = 0; quietPolls < 2; ++quietPolls)
                while (Packet* packet = connection.receive()) {
                    got.push_back(usedBytes(*packet));
                    quietPolls = 0;
                }
            if (!connection.bEmulated)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < deadline);
        return got;
    }

    // Lets both hosts run some ticks, the clock moving a tick each time.
    void pump(std::initializer_list<NetHost*> hosts, int ticks = 5, double tick = 0.05)
    {
        for (int i = 0; i < ticks; ++i) {
            for (NetHost* host : hosts)
                host->update();
            world.clock.advance(tick);
            if (!world.network.bEmulateLocalhost)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A server with one client connected to it.
    void connectClient(RecordingHost& server, RecordingHost& client)
    {
        client.sendConnect(server.where());
        pumpUntil(world, {&server, &client}, [&] { return !client.connected.empty() && !server.connected.empty(); });
        ASSERT_EQ(server.nodes.size(), 1u);
        ASSERT_EQ(client.nodes.size(), 1u);
    }

    std::unique_ptr<RecordingHost> makeServer()
    {
        auto server = std::make_unique<RecordingHost>(true, u"Srv");
        server->open();
        server->hostUID = drawHostId();
        return server;
    }
    std::unique_ptr<RecordingHost> makeClient(std::u16string name = u"Bo", double ownVersion = 3.79)
    {
        auto client = std::make_unique<RecordingHost>(false, std::move(name), ownVersion);
        client->open();
        return client;
    }

    HostWorld world;
};

Bytes bytesCounting(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

}  // namespace

// Every datagram to a peer, and the goodbye, open with the connection's
// secret, never with the host's public id.
TEST_F(NetHostTest, NormalDatagramGoldenBytes)
{
    RecordingHost host(true);
    host.open();
    host.hostUID = 0x99AABBCC;
    auto peer = openRaw();
    Node& node = host.addNode(peer->address, u"p");
    node.secret = 0x5566778811223344;
    host.sendPacket(*packetOf({'a', 'b', 'c'}), node);
    EXPECT_EQ(drain(*peer), std::vector<Bytes>({{0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0x01, 0x02, 0x00,
                                                 0x03, 0xC2, 0x41, 0x24, 0x35, 'a', 'b', 'c'}}));
    host.removeNode(node, true);
    EXPECT_EQ(drain(*peer), std::vector<Bytes>({{0xFB, 0xFC, 0xFD, 0xFE, 0x03, 0x00, 0x00, 0x00, 0x44, 0x33, 0x22,
                                                 0x11, 0x88, 0x77, 0x66, 0x55}}));
}

TEST_F(NetHostTest, ConnectionLevelGoldenBytes)
{
    RecordingHost host(true, u"Bo");
    host.open();
    host.hostUID = 0x11223344;
    auto peer = openRaw();
    host.gameId = u"QZ7";
    host.sendConnect(peer->address);
    host.sendAccept(peer->address, 0xE5F60718A1B2C3D4, 0x0D0C0B0A);
    host.sendFull(peer->address, u"no");
    // Game id "QZ7" and names travel with their length and XORed with 0x3D;
    // the version is the single 3.79f.
    EXPECT_EQ(drain(*peer),
              std::vector<Bytes>({
                  {0xFB, 0xFC, 0xFD, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x03, 0x6C, 0x67, 0x0A, 0x5C, 0x8F, 0x72, 0x40,
                   0x02, 0x7F, 0x52},
                  {0xFB, 0xFC, 0xFD, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x03, 0x6C, 0x67, 0x0A, 0x5C, 0x8F, 0x72, 0x40,
                   0x44, 0x33, 0x22, 0x11, 0xD4, 0xC3, 0xB2, 0xA1, 0x18, 0x07, 0xF6, 0xE5, 0x0A, 0x0B, 0x0C, 0x0D},
                  {0xFB, 0xFC, 0xFD, 0xFE, 0x02, 0x00, 0x00, 0x00, 0x02, 0x53, 0x52},
              }));
}

TEST_F(NetHostTest, FragmentRuleAtItsBoundaries)
{
    struct Case {
        int32_t size;
        std::vector<size_t> fragments;
    };
    const Case cases[] = {
        {0, {0}},           {3, {3}},           {511, {511}},     {512, {257, 255}}, {513, {257, 256}},
        {1023, {512, 511}}, {1024, {342, 342, 340}}, {1025, {342, 342, 341}},
        {5000, {501, 501, 501, 501, 501, 501, 501, 501, 501, 491}},
    };
    RecordingHost host(true);
    host.open();
    auto peer = openRaw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Node& node = host.addNode(peer->address, u"p");
        Bytes payload = bytesCounting(size_t(c.size));
        host.sendPacket(*packetOf(payload), node);
        std::vector<Bytes> datagrams = drain(*peer);
        ASSERT_EQ(datagrams.size(), c.fragments.size());
        Bytes joined;
        for (size_t i = 0; i < datagrams.size(); ++i) {
            Decoded d = decodeDatagram(datagrams[i]);
            EXPECT_EQ(d.sequence, i + 1);
            EXPECT_EQ(d.bMore, i + 1 < datagrams.size());
            EXPECT_EQ(d.data.size(), c.fragments[i]);
            joined.insert(joined.end(), d.data.begin(), d.data.end());
        }
        EXPECT_EQ(joined, payload);
        host.removeNode(node, false);
    }
}

TEST_F(NetHostTest, TwoHostsConnectAndExchangePackets)
{
    for (Transport transport : {Transport::Emulated, Transport::RealUdp}) {
        SCOPED_TRACE(transportName(transport));
        world.network.bEmulateLocalhost = transport == Transport::Emulated;
        auto server = makeServer();
        auto client = makeClient();
        connectClient(*server, *client);
        Node& clientNode = *server->nodes.front();
        Node& serverNode = *client->nodes.front();
        EXPECT_EQ(client->hostUID, clientNode.nodeUID);
        EXPECT_EQ(serverNode.nodeUID, server->hostUID);
        EXPECT_EQ(clientNode.name, u"Bo");
        EXPECT_EQ(serverNode.name, u"ServerPlayer");
        EXPECT_EQ(server->connected, std::vector<uint32_t>{clientNode.nodeUID});
        EXPECT_EQ(server->payloads, (std::vector<std::pair<uint32_t, Bytes>>{{clientNode.nodeUID, Bytes{}}}))
            << "the empty packet that showed the client receives the ACCEPT";
        server->payloads.clear();

        Bytes big = bytesCounting(5000);
        client->sendToAll(*packetOf({1, 2, 3}));
        server->sendToAll(*packetOf(big));
        pumpUntil(world, {server.get(), client.get()},
                  [&] { return !server->payloads.empty() && !client->payloads.empty(); });
        ASSERT_EQ(server->payloads.size(), 1u);
        EXPECT_EQ(server->payloads[0].first, clientNode.nodeUID);
        EXPECT_EQ(server->payloads[0].second, (Bytes{1, 2, 3}));
        ASSERT_EQ(client->payloads.size(), 1u);
        EXPECT_EQ(client->payloads[0].second, big);
    }
}

TEST_F(NetHostTest, NamesAreMadeUnique)
{
    auto server = makeServer();
    std::vector<std::unique_ptr<RecordingHost>> clients;
    for (const char16_t* name : {u"Bo", u"Bo", u"Bo", u""}) {
        clients.push_back(makeClient(name));
        clients.back()->sendConnect(server->where());
    }
    pump({server.get(), clients[0].get(), clients[1].get(), clients[2].get(), clients[3].get()});
    std::vector<std::u16string> names;
    for (const auto& node : server->nodes)
        names.push_back(node->name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Bo", u"Bo-1", u"Bo-2", u"Anonymous"}));
}

TEST_F(NetHostTest, RefusalsAndAcceptances)
{
    struct Case {
        const char* name;
        std::u16string gameId;
        double version;
        std::optional<std::u16string> refusal;  // none: accepted
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"same version", u"QZ7", 3.79, std::nullopt},
        {"within tolerance", u"QZ7", 3.7895, std::nullopt},
        {"newer", u"xQZ7y", 4.0, std::nullopt},
        {"too old", u"QZ7", 3.78, u"You need at least version 3.79 of the game (you have 3.78)."},
        {"no version at all", u"QZ7", nan, u"You need at least version 3.79 of the game (you have nan)."},
        {"infinitely new", u"QZ7", infinity, u"You need at least version 3.79 of the game (you have inf)."},
        {"infinitely old", u"QZ7", -infinity, u"You need at least version 3.79 of the game (you have -inf)."},
        {"foreign game", u"QZ8", 3.79, u"Incompatible game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = makeServer();
        auto peer = openRaw();
        send(*peer, server->where(), connectDatagram(c.gameId, c.version, u"Zed"));
        server->update();
        std::vector<Bytes> replies = drain(*peer);
        ASSERT_EQ(replies.size(), 1u);
        auto reply = packetOf(replies[0]);
        uint32_t magic = 0, kind = 0;
        reply->doRaw(magic);
        reply->doRaw(kind);
        if (!c.refusal) {
            EXPECT_EQ(kind, NetHost::ACCEPT);
            EXPECT_TRUE(server->nodes.empty()) << "no node before the peer shows it receives the ACCEPT";
            continue;
        }
        std::u16string text;
        reply->doUString(text);
        EXPECT_EQ(kind, NetHost::FULL);
        EXPECT_EQ(text, *c.refusal);
        EXPECT_TRUE(server->nodes.empty());
    }
}

TEST_F(NetHostTest, FullServerRefusesAndClientHearsWhy)
{
    auto server = makeServer();
    server->maxConnections = 1;
    auto first = makeClient();
    auto second = makeClient(u"Al");
    connectClient(*server, *first);
    second->sendConnect(server->where());
    pump({server.get(), first.get(), second.get()});
    EXPECT_EQ(second->failures, std::vector<std::u16string>{u"Server is full."});
    EXPECT_TRUE(second->nodes.empty());
}

// Over a line that loses 40 % of the datagrams each way, a client knocking
// once a second as the game's does joins every time, under its name, and
// both ends agree on its id: a lost ACCEPT is answered again, a lost first
// datagram goes again on its timer.
TEST_F(NetHostTest, JoinsOverALossyLineEveryTime)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        randomSeed = seed;
        auto server = makeServer();
        auto client = makeClient(u"Lossy");
        server->connection->simulatedLossRate = 0.4;
        client->connection->simulatedLossRate = 0.4;
        const double start = world.timeKeeper.getTime();
        double nextKnock = start;
        ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()}, [&] {
            if (client->nodes.empty() && world.timeKeeper.getTime() >= nextKnock) {
                client->sendConnect(server->where());
                nextKnock = world.timeKeeper.getTime() + 1.0;
            }
            return !server->connected.empty();
        }));
        // Before a name kept for the join, or an id given, could expire.
        EXPECT_LT(world.timeKeeper.getTime() - start, 6.0);
        ASSERT_EQ(server->nodes.size(), 1u);
        EXPECT_EQ(server->nodes.front()->name, u"Lossy");
        ASSERT_EQ(client->nodes.size(), 1u);
        EXPECT_EQ(client->hostUID, server->nodes.front()->nodeUID);
    }
}

// Two clients knock at a server with one place left: both hear an ACCEPT,
// the first to show it receives there joins, and the other hears why not
// and lets its server go.
TEST_F(NetHostTest, TheLastPlaceGoesToTheFirstProofAndTheOtherHearsWhy)
{
    auto server = makeServer();
    server->maxConnections = 1;
    auto first = makeClient();
    auto second = makeClient(u"Al");
    first->sendConnect(server->where());
    second->sendConnect(server->where());
    server->update();
    first->update();
    second->update();
    EXPECT_EQ(first->nodes.size() + second->nodes.size(), 2u) << "both were answered";
    pump({server.get(), first.get(), second.get()});
    ASSERT_EQ(server->nodes.size(), 1u);
    EXPECT_EQ(server->nodes.front()->address, first->where());
    EXPECT_EQ(first->nodes.size(), 1u);
    EXPECT_TRUE(first->failures.empty());
    EXPECT_EQ(second->failures, std::vector<std::u16string>{u"Server is full."});
    EXPECT_TRUE(second->nodes.empty());
    EXPECT_EQ(second->disconnected.size(), 1u);
}

// Refusals forged with the server's address: a client still joining shows
// one a second and logs that it kept the rest off the screen; a joined one
// heeds no FULL, ACCEPT or DISCONNECT that is not its server's, shows none
// and keeps playing.
TEST_F(NetHostTest, ForgedAnswersShowOneLineASecondAndNoneOnceJoined)
{
    TemporaryDataHome dataHome;
    Logger logger;
    auto server = makeServer();
    auto client = makeClient();
    const NetAddress serverAddress = server->where();
    auto forge = [&](const Bytes& datagram, int copies) {
        for (int i = 0; i < copies; ++i)
            world.network.queueEmulatedPacket(datagram, serverAddress, client->where());
    };

    client->sendConnect(serverAddress);
    forge(fullDatagram(u"go away"), 30);
    client->update();
    EXPECT_EQ(client->failures, std::vector<std::u16string>{u"go away"});
    world.clock.advance(1.0);
    forge(fullDatagram(u"go away"), 30);
    client->update();
    EXPECT_EQ(client->failures.size(), 2u);
    EXPECT_TRUE(anyLineHas(logTexts(Logger::getLogPath()), "kept a refusal off the screen"));

    client->failures.clear();
    client->sendConnect(serverAddress);
    ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()}, [&] { return !server->connected.empty(); }));
    server->sendToAll(*packetOf({1}));
    ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()}, [&] { return !client->payloads.empty(); }));
    const uint32_t ownId = client->hostUID;
    for (int second = 0; second < 3; ++second) {
        forge(fullDatagram(u"go away"), 30);
        forge(acceptDatagram(u"QZ7", 3.79, {0x12345678, 0x9ABCDEF0, 0x0F1E2D3C}), 30);
        forge(disconnectDatagram(0x12345678), 30);
        client->update();
        world.clock.advance(1.0);
    }
    EXPECT_TRUE(client->failures.empty());
    ASSERT_EQ(client->nodes.size(), 1u);
    EXPECT_EQ(client->nodes.front()->nodeUID, server->hostUID);
    EXPECT_EQ(client->hostUID, ownId);
    EXPECT_TRUE(client->disconnected.empty());
    EXPECT_TRUE(anyLineHas(logTexts(Logger::getLogPath()), "ignored an ACCEPT from 127.0.0.1"));
    server->sendToAll(*packetOf({2}));
    ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()}, [&] { return client->payloads.size() == 2; }));
}

// What an attacker can really read: a stranger who knocked once has the words
// of his ACCEPT (the server's public id, the secret for his own address, his
// own public id); a player has every other player's public id from the
// players' state. None of them ends a connection or moves it to another
// port, and the log says what was ignored. A peer's own goodbye, and its own
// datagram from another port of its host, still count.
TEST_F(NetHostTest, OnlyTheTwoEndsOfAConnectionEndOrMoveIt)
{
    TemporaryDataHome dataHome;
    Logger logger;
    auto server = makeServer();
    auto alice = makeClient(u"Alice");
    auto bob = makeClient(u"Bob");
    connectClient(*server, *alice);
    bob->sendConnect(server->where());
    ASSERT_TRUE(pumpUntil(world, {server.get(), alice.get(), bob.get()},
                          [&] { return server->nodes.size() == 2 && !bob->connected.empty(); }));
    auto stranger = openRaw();
    send(*stranger, server->where(), connectDatagram(u"QZ7", 3.79, u"Eve"));
    server->update();
    const std::vector<Bytes> answers = drain(*stranger);
    ASSERT_EQ(answers.size(), 1u);
    const std::optional<AcceptWords> accept = readAccept(answers[0]);
    ASSERT_TRUE(accept);
    EXPECT_EQ(accept->serverId, server->hostUID);

    const NetAddress aliceAt = alice->where();
    const NetAddress aliceOtherPort(aliceAt.getIP(), uint16_t(aliceAt.getPort() + 100));
    const uint32_t alicePublicId = alice->hostUID;
    ASSERT_NE(server->findNodeByUID(alicePublicId), nullptr) << "the id the players' state names her by";
    const uint64_t aliceSecret = server->findNodeByUID(alicePublicId)->secret;
    // A forged datagram carries the very sequence its target waits for next,
    // so that its payload would show if it were taken.
    const auto nextFromAlice = [&] { return uint32_t(server->findNodeByUID(alicePublicId)->sequenceIn + 1); };
    const auto nextFromServer = [&] { return uint32_t(alice->nodes.front()->sequenceIn + 1); };
    struct Attack {
        const char* name;
        std::function<Bytes()> datagram;
        NetAddress from;
        RecordingHost* to;
        const char* logged;
    };
    const Attack attacks[] = {
        {"a stranger's goodbye to a player under the server's id from his ACCEPT",
         [&] { return disconnectDatagram(accept->serverId); }, server->where(), alice.get(),
         "ignored a DISCONNECT from "},
        {"a stranger's goodbye to a player under the secret of his own ACCEPT",
         [&] { return disconnectDatagram(accept->secret); }, server->where(), alice.get(), "ignored a DISCONNECT from "},
        {"a player's goodbye under another's public id, from that player's host and another port",
         [&] { return disconnectDatagram(alicePublicId); }, aliceOtherPort, server.get(), "ignored a DISCONNECT from "},
        {"a player's goodbye under another's public id, from that player's address",
         [&] { return disconnectDatagram(alicePublicId); }, aliceAt, server.get(), "ignored a DISCONNECT from "},
        {"a goodbye with her own secret, read off the traffic, from another port of her host",
         [&] { return disconnectDatagram(aliceSecret); }, aliceOtherPort, server.get(), "ignored a DISCONNECT from "},
        {"a datagram under another player's public id from another port",
         [&] { return normalDatagram(alicePublicId, nextFromAlice(), false, 0, {dataMessage({9})}); }, aliceOtherPort,
         server.get(), "ignored a datagram from "},
        {"a datagram to a player under the server's public id",
         [&] { return normalDatagram(accept->serverId, nextFromServer(), false, 0, {dataMessage({9})}); },
         server->where(), alice.get(), "ignored a datagram from "},
    };
    // A second of play: every host sends something every tick.
    const auto play = [&] {
        for (int tick = 0; tick < 21; ++tick) {
            for (RecordingHost* host : {server.get(), alice.get(), bob.get()}) {
                host->sendToAll(*packetOf({1}));
                host->update();
            }
            world.clock.advance(0.05);
        }
    };
    const Bytes forgedPayload{9};
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        world.network.queueEmulatedPacket(attack.datagram(), attack.from, attack.to->where());
        play();
        ASSERT_EQ(server->nodes.size(), 2u);
        EXPECT_TRUE(server->disconnected.empty());
        ASSERT_EQ(alice->nodes.size(), 1u);
        EXPECT_TRUE(alice->disconnected.empty());
        EXPECT_EQ(server->findNodeByUID(alicePublicId)->address, aliceAt) << "nobody moved her";
        for (RecordingHost* host : {server.get(), alice.get()})
            for (const auto& [sender, payload] : host->payloads)
                EXPECT_NE(payload, forgedPayload) << "nothing forged reached anybody";
        EXPECT_TRUE(anyLineHas(logTexts(Logger::getLogPath()),
                               attack.logged + wideToUtf8(attack.from.toString()) + ", which is no peer of ours"));
    }

    // Her own datagram from another port of her host carries the secret: a
    // router gave her another port, and the server follows her there and
    // back.
    Node& aliceNode = *server->findNodeByUID(alicePublicId);
    alice->sendToAll(*packetOf({4}));
    Packet* hers = server->connection->receive();
    ASSERT_NE(hers, nullptr);
    ASSERT_EQ(hers->address, aliceAt);
    world.network.queueEmulatedPacket(usedBytes(*hers), aliceOtherPort, server->where());
    server->update();
    EXPECT_EQ(aliceNode.address, aliceOtherPort);
    ASSERT_FALSE(server->payloads.empty());
    EXPECT_EQ(server->payloads.back(), (std::pair<uint32_t, Bytes>{alicePublicId, Bytes{4}}));
    alice->sendToAll(*packetOf({5}));
    server->update();
    EXPECT_EQ(aliceNode.address, aliceAt);

    // Bob's own goodbye ends his connection at once.
    bob->removeAllNodes();
    server->update();
    EXPECT_EQ(server->nodes.size(), 1u);
    EXPECT_EQ(server->disconnected.size(), 1u);
}

// A LAN game: the client's CONNECT goes to the broadcast address on the
// server's port, and the server answers from its own address.
NetAddress broadcastTo(const NetAddress& server)
{
    return NetAddress(KivNetwork::kBroadcastIP, server.getPort());
}

// Joins a server found by broadcast, and is refused by a full one; the
// server's address is adopted from its answer. Servers listen on open, the
// address every real game binds (so that broadcasts reach them).
void joinByBroadcast(HostWorld& world, const std::function<std::unique_ptr<RecordingHost>()>& makeServer,
                     const std::function<std::unique_ptr<RecordingHost>(std::u16string)>& makeClient)
{
    auto server = makeServer();
    auto client = makeClient(u"Bo");
    const NetAddress serverPort = server->where();
    client->sendConnect(broadcastTo(serverPort));
    ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()},
                          [&] { return !client->connected.empty() && !server->connected.empty(); }));
    ASSERT_EQ(client->nodes.size(), 1u);
    EXPECT_EQ(client->nodes.front()->nodeUID, server->hostUID);
    EXPECT_EQ(client->hostUID, server->nodes.front()->nodeUID);
    ASSERT_TRUE(client->serverAddress);
    EXPECT_FALSE(KivNetwork::isBroadcast(*client->serverAddress));
    EXPECT_EQ(client->serverAddress->getPort(), serverPort.getPort());

    // Data flows both ways once joined.
    server->payloads.clear();
    auto hello = packetOf({1, 2, 3});
    client->sendToAll(*hello);
    server->sendToAll(*hello);
    ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()},
                          [&] { return !server->payloads.empty() && !client->payloads.empty(); }));
    EXPECT_EQ(server->payloads.front().second, (Bytes{1, 2, 3}));

    // A full server's refusal reaches a client that broadcast, in words.
    server->maxConnections = 1;
    auto late = makeClient(u"Al");
    late->sendConnect(broadcastTo(serverPort));
    pumpUntil(world, {server.get(), client.get(), late.get()}, [&] { return late->heldRefusal.has_value(); });
    EXPECT_TRUE(late->failures.empty()) << "kept until the search ends";
    late->endSearch();
    EXPECT_EQ(late->failures, std::vector<std::u16string>{u"Server is full."});
    EXPECT_TRUE(late->nodes.empty());
}

TEST_F(NetHostTest, ClientFindsItsServerByBroadcastOnTheEmulatedLoopback)
{
    joinByBroadcast(
        world, [&] { return makeServer(); }, [&](std::u16string name) { return makeClient(std::move(name)); });
}

// While a client searches by broadcast, anyone on the game's port may answer
// first: a FULL pins nothing and shows nothing while an ACCEPT may still come,
// the first ACCEPT within the search is taken, and a FULL is shown only when
// the search ends without one. Answers from other ports count not at all.
TEST_F(NetHostTest, WhileBroadcastingAFullPinsNothingAndShowsOnlyWhereNoAcceptCame)
{
    const Bytes full = fullDatagram(u"go away");
    {
        auto client = makeClient();
        auto server = openRaw();
        auto stranger = openRaw();
        client->sendConnect(broadcastTo(server->address));
        send(*stranger, client->where(), full);
        client->update();
        client->endSearch();
        EXPECT_TRUE(client->failures.empty()) << "not from the game's port";
        client->sendConnect(broadcastTo(server->address));
        send(*server, client->where(), full);
        client->update();
        EXPECT_TRUE(client->failures.empty());
        EXPECT_TRUE(KivNetwork::isBroadcast(*client->serverAddress)) << "a FULL pins nothing";
        client->endSearch();
        EXPECT_EQ(client->failures, std::vector<std::u16string>{u"go away"}) << "no ACCEPT came";
    }
    // A racing FULL from another address on the game's port, then the real
    // server's ACCEPT: the client joins, and hears no refusal.
    auto server = makeServer();
    auto client = makeClient();
    client->sendConnect(broadcastTo(server->where()));
    world.network.queueEmulatedPacket(full, NetAddress(0x7F000005, server->where().getPort()), client->where());
    client->update();
    ASSERT_TRUE(pumpUntil(world, {server.get(), client.get()},
                          [&] { return !client->connected.empty() && !server->connected.empty(); }));
    client->endSearch();
    EXPECT_TRUE(client->failures.empty());
    EXPECT_EQ(client->serverAddress, server->where());
}

// The same over real UDP, in a network namespace of the test's own whose
// loopback carries broadcasts; the test runs itself again inside it.
class NetHostUdpTest : public NetHostTest {};

constexpr char kInsideNamespace[] = "QZ7_TEST_IN_NET_NAMESPACE";
// The exit status of the namespace set-up when the system refuses it.
constexpr int kNamespaceRefused = 77;

TEST_F(NetHostUdpTest, ClientFindsItsServerByBroadcast)
{
    if (std::getenv(kInsideNamespace)) {
        world.network.bEmulateLocalhost = false;
        joinByBroadcast(
            world,
            [&] {
                auto server = std::make_unique<RecordingHost>(true, u"Srv");
                server->connection = new NetConnection(NetAddress(0, 0));
                server->bOwnsConnection = true;
                server->hostUID = drawHostId();
                return server;
            },
            [&](std::u16string name) { return makeClient(std::move(name)); });
        return;
    }
    if (std::system("unshare -rn true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "this system does not let the test make a network namespace of its own (unshare -rn)";
    std::string self(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(length, 0);
    self.resize(size_t(length));
    std::string command = std::string(kInsideNamespace) + "=1 unshare -rn sh -c '" +
                          "ip link set lo up && ip route add broadcast 255.255.255.255 dev lo table local src 127.0.0.1 "
                          "|| exit " + std::to_string(kNamespaceRefused) + "; exec \"$0\" "
                          "--gtest_filter=NetHostUdpTest.ClientFindsItsServerByBroadcast' '" + self + "' 2>&1";
    FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, child))
        output.append(buffer, got);
    int status = ::pclose(child);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    if (WEXITSTATUS(status) == kNamespaceRefused)
        GTEST_SKIP() << "the network namespace refused a loopback that carries broadcasts:\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST_F(NetHostTest, ClientRefusesAnOlderServerAndOneOfNoFiniteVersion)
{
    const struct {
        double version;
        std::u16string failure;
    } cases[] = {
        {3.70, u"Server must be at least version 3.79 of the game (it's 3.70)."},
        {std::numeric_limits<double>::infinity(), u"Server must be at least version 3.79 of the game (it's inf)."},
        {std::numeric_limits<double>::quiet_NaN(), u"Server must be at least version 3.79 of the game (it's nan)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto server = makeServer();
        server->version = c.version;
        auto client = makeClient();
        client->sendConnect(server->where());
        pump({server.get(), client.get()});
        EXPECT_EQ(client->failures, std::vector<std::u16string>{c.failure});
        EXPECT_TRUE(client->nodes.empty());
    }
}

TEST_F(NetHostTest, SilentPeerTimesOut)
{
    auto server = makeServer();
    auto client = makeClient();
    connectClient(*server, *client);
    uint32_t clientId = server->nodes.front()->nodeUID;
    double lastHeard = server->nodes.front()->lastReceiveTime;
    // The server runs frame after frame and hears nothing.
    const auto runUntil = [&](double time) {
        while (world.timeKeeper.getTime() + 0.05 <= time) {
            world.clock.advance(0.05);
            server->update();
        }
    };
    runUntil(lastHeard + 4.9);
    EXPECT_EQ(server->nodes.size(), 1u);
    runUntil(lastHeard + 5.1);
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_EQ(server->disconnected, std::vector<uint32_t>{clientId});
    // Nothing is said to a peer that timed out.
    EXPECT_EQ(client->connection->receive(), nullptr);
}

TEST_F(NetHostTest, SoakUnderLossLatencyAndJitterDeliversEveryByteInOrder)
{
    auto server = makeServer();
    auto client = makeClient();
    connectClient(*server, *client);
    // The same losses every run: the simulation draws from the process-wide generator.
    randomSeed = 20061u;
    for (RecordingHost* host : {server.get(), client.get()})
        putOnLine(*host->connection, {0.2, 0.06, 0.04});
    std::vector<Bytes> sent;
    for (int tick = 0; tick < 400; ++tick) {
        // Every tick each side sends its packet, as the roles do; some big, most small.
        if (tick < 300) {
            sent.push_back(bytesCounting(size_t(tick % 50 == 0 ? 1500 + tick : 1 + tick % 40)));
            sent.back()[0] = uint8_t(tick);
            server->sendToAll(*packetOf(sent.back()));
        } else {
            server->sendToAll(*packetOf({}));
        }
        client->sendToAll(*packetOf({}));
        pump({server.get(), client.get()}, 1);
    }
    ASSERT_EQ(client->nodes.size(), 1u);
    std::vector<Bytes> got;
    for (const auto& payload : client->payloads)
        if (!payload.second.empty())
            got.push_back(payload.second);
    got.resize(std::min(got.size(), sent.size() + 1));
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent);
    EXPECT_GT(server->connection->totalStats.resends + server->connection->getStats()->resends, 0);
}

// Over the bad line (three datagrams in ten lost, 200 +- 100 ms) a packet
// waits in order behind every lost datagram sent before it until that one is
// resent; a resend that is itself lost used to add a round trip for all of
// them, and the game then ran a second or more late each way.
TEST_F(NetHostTest, OverTheLossyLinePacketsArriveInOrderWithinAFewRoundTrips)
{
    auto server = makeServer();
    auto client = makeClient();
    connectClient(*server, *client);
    randomSeed = 777u;
    for (RecordingHost* host : {server.get(), client.get()})
        putOnLine(*host->connection, kLossyLine);
    // Both sides send a packet stamped with its time every network tick and
    // update every frame, as the roles do; each packet's delay is read off
    // when it is handed over in order.
    constexpr double kFrame = 1.0 / 60.0, kTick = 0.05;
    struct Direction {
        explicit Direction(RecordingHost* host) : to(host) {}
        RecordingHost* to;
        size_t read = 0;
        std::vector<double> sendTimes, delays;
    } directions[] = {Direction(client.get()), Direction(server.get())};
    double nextTick = 0.0;
    for (int frame = 0; frame < 60 * 300; ++frame) {
        const double now = frame * kFrame;
        if (now >= nextTick - 1e-9) {
            nextTick += kTick;
            Bytes stamp(sizeof now);
            std::memcpy(stamp.data(), &now, sizeof now);
            server->sendToAll(*packetOf(stamp));
            client->sendToAll(*packetOf(stamp));
        }
        server->update();
        client->update();
        for (Direction& direction : directions)
            for (; direction.read < direction.to->payloads.size(); ++direction.read) {
                const Bytes& payload = direction.to->payloads[direction.read].second;
                double sentAt = 0.0;
                if (payload.size() != sizeof sentAt)
                    continue;
                std::memcpy(&sentAt, payload.data(), sizeof sentAt);
                direction.sendTimes.push_back(sentAt);
                direction.delays.push_back(now - sentAt);
            }
        world.clock.advance(kFrame);
    }
    for (Direction& direction : directions) {
        SCOPED_TRACE(direction.to == client.get() ? "to the client" : "to the server");
        std::vector<double>& delays = direction.delays;
        ASSERT_GT(delays.size(), size_t(300 / kTick) - 40);
        EXPECT_TRUE(std::is_sorted(direction.sendTimes.begin(), direction.sendTimes.end()));
        const double mean = std::accumulate(delays.begin(), delays.end(), 0.0) / double(delays.size());
        std::nth_element(delays.begin(), delays.begin() + ptrdiff_t(delays.size() * 9 / 10), delays.end());
        const double ninetieth = delays[delays.size() * 9 / 10];
        EXPECT_LT(mean, 0.8);
        EXPECT_LT(ninetieth, 1.1);
    }
}

TEST_F(NetHostTest, DatagramAsksForTheGapsItCarries)
{
    RecordingHost host(true);
    host.open();
    auto peer = openRaw();
    Node& node = host.addNode(peer->address, u"p");
    node.secret = 0x11223344;
    auto waiting = packetOf({9});
    waiting->sequence = 3;
    ASSERT_TRUE(node.newIncoming(std::move(waiting)));
    host.sendPacket(*packetOf({'a', 'b', 'c'}), node);
    // Flag byte 0x08: last fragment, two resend requests (1 and 2), then data.
    EXPECT_EQ(drain(*peer), std::vector<Bytes>({{0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00,
                                                 0x01, 0x02, 0x03, 0xC2, 0x41, 0x24, 0x35, 'a', 'b', 'c'}}));
}

TEST_F(NetHostTest, LostTailIsDeliveredAfterTheSenderGoesQuiet)
{
    auto server = makeServer();
    auto client = makeClient();
    connectClient(*server, *client);
    std::vector<Bytes> sent;
    for (uint8_t i = 1; i <= 6; ++i) {
        sent.push_back(Bytes{i, i});
        // The last three never reach the client, and nothing after them
        // shows it that they are missing.
        client->connection->simulatedLossRate = i > 3 ? 1.0 : 0.0;
        server->sendToAll(*packetOf(sent.back()));
        pump({client.get(), server.get()}, 1);
    }
    client->connection->simulatedLossRate = 0.0;
    // The server says nothing more; the client acknowledges with an empty
    // packet every tick, as a role does.
    for (int tick = 0; tick < 60; ++tick) {
        client->sendToAll(*packetOf({}));
        pump({server.get(), client.get()}, 1);
    }
    std::vector<Bytes> got;
    for (const auto& payload : client->payloads)
        got.push_back(payload.second);
    EXPECT_EQ(got, sent);
    ASSERT_EQ(server->nodes.size(), 1u);
    EXPECT_TRUE(server->nodes.front()->outQunacked.empty());
    EXPECT_EQ(client->nodes.size(), 1u);
}

TEST_F(NetHostTest, BurstAtHalfLossArrivesWholeAndInOrder)
{
    randomSeed = 2024;
    auto server = makeServer();
    auto client = makeClient();
    connectClient(*server, *client);
    for (RecordingHost* host : {server.get(), client.get()})
        putOnLine(*host->connection, {0.5, 0.04, 0.03});
    std::vector<Bytes> sent;
    // Both sides send a packet every tick, as the roles do; the server's
    // first three ticks carry a burst of thirty, some of several fragments.
    for (int tick = 0; tick < 400; ++tick) {
        for (int i = 0; i < 10 && tick < 3; ++i) {
            sent.push_back(bytesCounting(size_t(i % 4 == 0 ? 1400 : 20 + i)));
            sent.back()[0] = uint8_t(sent.size());
            server->sendToAll(*packetOf(sent.back()));
        }
        server->sendToAll(*packetOf({}));
        client->sendToAll(*packetOf({}));
        pump({server.get(), client.get()}, 1);
    }
    std::vector<Bytes> got;
    for (const auto& payload : client->payloads)
        if (!payload.second.empty())
            got.push_back(payload.second);
    EXPECT_TRUE(got == sent);
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_EQ(client->nodes.size(), 1u);
    EXPECT_EQ(server->nodes.size(), 1u);
    EXPECT_GT(client->connection->getStats()->packetsLost + client->connection->totalStats.packetsLost, 0);
}

TEST_F(NetHostTest, UnansweredDatagramGoesAgainLessAndLessOftenUntilAcknowledged)
{
    RecordingHost host(true);
    host.open();
    host.hostUID = 0x11223344;
    auto peer = openRaw();
    Node& node = host.addNode(peer->address, u"p");
    node.secret = 0x55667788;
    host.sendPacket(*packetOf({1, 2, 3}), node);
    double sentAt = world.timeKeeper.getTime();
    ASSERT_EQ(drain(*peer).size(), 1u);

    // The peer keeps its node alive with a datagram a second but
    // acknowledges nothing, then acknowledges at 6 s.
    uint32_t peerSequence = 0;
    std::vector<double> resentAt;
    for (int step = 1; step <= 1200; ++step) {
        world.clock.advance(0.01);
        if (step % 100 == 0)
            send(*peer, host.where(),
                 normalDatagram(0x55667788, ++peerSequence, false, step >= 600 ? 1 : 0, {dataMessage({})}));
        host.update();
        for (const Bytes& datagram : drain(*peer)) {
            EXPECT_EQ(decodeDatagram(datagram).sequence, 1u);
            resentAt.push_back(world.timeKeeper.getTime() - sentAt);
        }
    }
    // With the first round trip of 0.25 s: 1.5 round trips and 0.1 s, then
    // twice that, and so on up to 2 s; each counted from the copy before, at
    // the first update past it.
    ASSERT_EQ(resentAt.size(), 4u);
    const double expected[] = {0.48, 0.48 + 0.96, 0.48 + 0.96 + 1.91, 0.48 + 0.96 + 1.91 + 2.01};
    for (size_t i = 0; i < resentAt.size(); ++i)
        EXPECT_NEAR(resentAt[i], expected[i], 0.015) << i;
    EXPECT_TRUE(node.outQunacked.empty());
    EXPECT_EQ(host.connection->getStats()->resends + host.connection->totalStats.resends, 4);
}

TEST_F(NetHostTest, PeerThatGoesAwayIsDroppedAfterTheTimeOutDespiteResends)
{
    auto server = makeServer();
    auto client = makeClient();
    connectClient(*server, *client);
    uint32_t clientId = server->nodes.front()->nodeUID;
    double lastHeard = server->nodes.front()->lastReceiveTime;
    // The client is gone without a word; the server goes on sending.
    auto tickServer = [&](double until) {
        while (world.timeKeeper.getTime() < until) {
            server->sendToAll(*packetOf({5}));
            server->update();
            world.clock.advance(0.05);
        }
    };
    tickServer(lastHeard + 4.9);
    ASSERT_EQ(server->nodes.size(), 1u);
    EXPECT_GT(server->connection->getStats()->resends + server->connection->totalStats.resends, 0);
    tickServer(lastHeard + 5.1);
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_EQ(server->disconnected, std::vector<uint32_t>{clientId});
}

// The id an ACCEPT gives its peer.
// The secret an ACCEPT gives its reader to send under.
uint64_t acceptedId(const Bytes& accept)
{
    std::optional<AcceptWords> words = readAccept(accept);
    EXPECT_TRUE(words);
    return words ? words->secret : 0;
}

// A CONNECT draws an ACCEPT and nothing else: no node, no hook, no state. A
// knock again within the second gets no answer, a later one the same ACCEPT.
// The peer joins, under its id and its name, once a datagram from its own
// address carries the id back, and not before: not with another id, from
// another port, acknowledging something, or once the id is too old.
TEST_F(NetHostTest, APeerJoinsOnlyOnceItShowsItReceivesTheAccept)
{
    auto server = makeServer();
    auto peer = openRaw();
    auto otherPort = openRaw();
    Bytes knock = connectDatagram(u"QZ7", 3.79, u"Zed");
    send(*peer, server->where(), knock);
    server->update();
    std::vector<Bytes> first = drain(*peer);
    ASSERT_EQ(first.size(), 1u);
    const uint64_t id = acceptedId(first[0]);
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_TRUE(server->connected.empty());

    world.clock.advance(0.25);
    send(*peer, server->where(), knock);
    server->update();
    EXPECT_TRUE(drain(*peer).empty()) << "answered within the half second";
    world.clock.advance(2.75);
    send(*peer, server->where(), knock);
    server->update();
    EXPECT_EQ(drain(*peer), first) << "the ACCEPT was lost: the same again";

    const struct {
        const char* name;
        NetConnection* from;
        uint64_t id;
        uint32_t acknowledgement;
    } proofs[] = {
        {"another id", peer.get(), id ^ 1, 0},
        {"another port", otherPort.get(), id, 0},
        {"an acknowledgement of what we never sent", peer.get(), id, 1},
    };
    for (const auto& proof : proofs) {
        SCOPED_TRACE(proof.name);
        send(*proof.from, server->where(), normalDatagram(proof.id, 1, false, proof.acknowledgement, {}));
        server->update();
        EXPECT_TRUE(server->nodes.empty());
        EXPECT_TRUE(drain(*proof.from).empty());
    }

    send(*peer, server->where(), normalDatagram(id, 1, false, 0, {dataMessage({5})}));
    server->update();
    ASSERT_EQ(server->nodes.size(), 1u);
    const uint32_t publicId = readAccept(first[0])->peerId;
    EXPECT_NE(publicId, id) << "the id the game names the player by is not the secret";
    EXPECT_EQ(server->nodes.front()->nodeUID, publicId);
    EXPECT_EQ(server->nodes.front()->secret, id);
    EXPECT_EQ(server->nodes.front()->name, u"Zed");
    EXPECT_EQ(server->connected, std::vector<uint32_t>{publicId});
    EXPECT_EQ(server->payloads, (std::vector<std::pair<uint32_t, Bytes>>{{publicId, Bytes{5}}}))
        << "the proof's data counts";

    // A member knocks: no answer.
    drain(*peer);
    world.clock.advance(1.0);
    send(*peer, server->where(), knock);
    server->update();
    EXPECT_TRUE(drain(*peer).empty());

    // An id given two periods ago proves nothing.
    auto late = openRaw();
    send(*late, server->where(), knock);
    server->update();
    const uint64_t lateId = acceptedId(drain(*late).at(0));
    world.clock.advance(2 * PendingJoins::kProofPeriod);
    send(*late, server->where(), normalDatagram(lateId, 1, false, 0, {}));
    server->update();
    EXPECT_EQ(server->findNodeByAddress(late->address), nullptr);
    EXPECT_EQ(server->connected.size(), 1u);
}

// Two servers give one address different ids, and one server gives two
// addresses different ids: nobody learns another's id from its own.
TEST(PendingJoinsTest, SecretsDependOnTheServerTheAddressThePeriodAndTheJoinsMade)
{
    PendingJoins one, two;
    const NetAddress a(0x7F000002, 4000), b(0x7F000002, 4001);
    const uint64_t first = one.secretFor(a, 0.0);
    EXPECT_NE(first, two.secretFor(a, 0.0));
    EXPECT_NE(first, one.secretFor(b, 0.0));
    EXPECT_NE(first >> 32, 0u) << "all 64 bits are the hash's";
    EXPECT_EQ(first, one.secretFor(a, PendingJoins::kProofPeriod - 0.01));
    EXPECT_TRUE(one.isProof(a, first, 2 * PendingJoins::kProofPeriod - 0.01));
    EXPECT_FALSE(one.isProof(a, first, 2 * PendingJoins::kProofPeriod));
    EXPECT_FALSE(one.isProof(b, first, 0.0));
    EXPECT_FALSE(one.isProof(a, first ^ (uint64_t(1) << 40), 0.0)) << "the high word counts too";

    // A secret that has made a peer makes no other; the address that leaves
    // and knocks again within the period is given a fresh one, which proves.
    one.spend(a, first, 1.0);
    EXPECT_FALSE(one.isProof(a, first, 1.5));
    const uint64_t again = one.secretFor(a, 1.5);
    EXPECT_NE(again, first);
    EXPECT_TRUE(one.isProof(a, again, 1.5));
    EXPECT_NE(one.publicIdOf(again), one.publicIdOf(first));
    one.spend(a, again, 2.0);
    EXPECT_FALSE(one.isProof(a, again, 2.5));
    EXPECT_TRUE(one.isProof(a, one.secretFor(a, 2.5), 2.5)) << "and a third";
    EXPECT_TRUE(one.isProof(a, one.secretFor(a, PendingJoins::kProofPeriod), PendingJoins::kProofPeriod))
        << "the next period's secret";
}

// A client knocks once a second until it has its ACCEPT; a line's jitter
// brings two knocks closer than that. Each is answered, since an ACCEPT may
// have been lost; knocks faster than a client's are not.
TEST(PendingJoinsTest, AClientsKnocksAreEachAnsweredThoughJitterBringsThemCloser)
{
    PendingJoins joins;
    const NetAddress client(0x7F000001, 4000);
    for (double arrival : {0.0, 0.82, 1.95, 2.71, 3.9})
        EXPECT_TRUE(joins.knock(client, u"Bob", arrival)) << "the knock arriving at " << arrival << " s";
    EXPECT_FALSE(joins.knock(client, u"Bob", 4.0)) << "a knock a tenth of a second after the last";
}

// The names kept for joins: one entry a source, the oldest pushed out by a
// full table, all gone once their ids have expired.
TEST(PendingJoinsTest, NamesAreBoundedInNumberAndTime)
{
    PendingJoins joins;
    const NetAddress real(0x7F000001, 4000);
    ASSERT_TRUE(joins.knock(real, u"Real", 0.0));
    for (uint32_t source = 0; source < PendingJoins::kMaxNames - 1; ++source)
        ASSERT_TRUE(joins.knock(NetAddress(0x0A000000 + source, 1), u"Eve", 0.2));
    EXPECT_FALSE(joins.knock(real, u"Real", 0.4)) << "answered within the half second";
    EXPECT_EQ(joins.size(), PendingJoins::kMaxNames);
    EXPECT_TRUE(joins.knock(NetAddress(0x0B000000, 1), u"Eve", 0.4));
    EXPECT_EQ(joins.size(), PendingJoins::kMaxNames);
    EXPECT_EQ(joins.takeName(real), u"") << "pushed out by the newest";
    EXPECT_EQ(joins.takeName(NetAddress(0x0B000000, 1)), u"Eve");
    EXPECT_EQ(joins.takeName(NetAddress(0x0B000000, 1)), u"") << "taken once";
    EXPECT_TRUE(joins.knock(real, u"Real", 2 * PendingJoins::kProofPeriod + 0.6));
    EXPECT_EQ(joins.size(), 1u) << "the rest expired with their ids";
    EXPECT_EQ(joins.takeName(real), u"Real");
}

namespace {

// A server with a good client, and an attacker that joined as a peer and then
// sends what it likes from its own socket.
struct Siege {
    std::unique_ptr<RecordingHost> server;
    std::unique_ptr<RecordingHost> client;
    std::unique_ptr<NetConnection> attacker;
    uint64_t attackerId = 0;
};

struct HostileCase {
    const char* name;
    std::function<void(NetHostTest&, Siege&)> attack;
    bool bAttackerKept;
};

}  // namespace

class NetHostHostileTest : public NetHostTest {
public:
    void sendFromAttacker(Siege& siege, const Bytes& bytes) { send(*siege.attacker, siege.server->where(), bytes); }
    std::vector<Bytes> drainAttacker(Siege& siege) { return drain(*siege.attacker); }
    void pumpAll(Siege& siege) { pump({siege.server.get(), siege.client.get()}, 2); }

    void besiege(Siege& siege)
    {
        siege.server = makeServer();
        siege.client = makeClient();
        connectClient(*siege.server, *siege.client);
        siege.attacker = openRaw();
        sendFromAttacker(siege, connectDatagram(u"QZ7", 3.79, u"Eve"));
        siege.server->update();
        std::vector<Bytes> replies = drain(*siege.attacker);
        ASSERT_EQ(replies.size(), 1u);
        siege.attackerId = acceptedId(replies[0]);
        // It shows that it receives there, with a datagram that carries nothing.
        sendFromAttacker(siege, normalDatagram(siege.attackerId, 1, false, 0, {}));
        siege.server->update();
        ASSERT_NE(attackerNode(siege), nullptr);
        ASSERT_EQ(attackerNode(siege)->sequenceIn, 0);
    }

    // The good client and the server still hear each other.
    void expectGoodPeerServed(Siege& siege)
    {
        size_t serverHad = siege.server->payloads.size();
        size_t clientHad = siege.client->payloads.size();
        siege.client->sendToAll(*packetOf({7, 7}));
        siege.server->sendToAll(*packetOf({8}));
        pumpAll(siege);
        ASSERT_EQ(siege.client->nodes.size(), 1u);
        EXPECT_EQ(siege.server->payloads.size(), serverHad + 1);
        EXPECT_EQ(siege.client->payloads.size(), clientHad + 1);
    }

    Node* attackerNode(Siege& siege) { return siege.server->findPeer(siege.attackerId, siege.attacker->address); }
};

TEST_F(NetHostHostileTest, HostKeepsServingItsGoodPeer)
{
    auto stringOf = [](size_t length) { return std::u16string(length, u'x'); };
    const HostileCase cases[] = {
        {"game id over its limit",
         [&](NetHostTest&, Siege& s) { sendFromAttacker(s, connectDatagram(u"QZ7" + stringOf(30), 3.79, u"a")); }, true},
        {"player name over its limit",
         [&](NetHostTest&, Siege& s) { sendFromAttacker(s, connectDatagram(u"QZ7", 3.79, stringOf(17))); }, true},
        {"truncated CONNECT",
         [&](NetHostTest&, Siege& s) {
             Bytes whole = connectDatagram(u"QZ7", 3.79, u"Mallory");
             sendFromAttacker(s, Bytes(whole.begin(), whole.end() - 3));
             sendFromAttacker(s, Bytes(whole.begin(), whole.begin() + 6));
         },
         true},
        {"FULL from a stranger",
         [&](NetHostTest&, Siege& s) {
             auto stranger = openRaw();
             std::u16string text = u"go away";
             send(*stranger, s.server->where(), specialDatagram(NetHost::FULL, [&](Packet& p) { p.doUString(text); }));
             send(*stranger, s.client->where(), specialDatagram(NetHost::FULL, [&](Packet& p) { p.doUString(text); }));
             pumpAll(s);
             EXPECT_TRUE(s.server->failures.empty());
             EXPECT_TRUE(s.client->failures.empty());
         },
         true},
        {"ACCEPT from a stranger",
         [&](NetHostTest&, Siege&) {
             auto fresh = makeClient();
             auto realServer = openRaw();
             fresh->sendConnect(realServer->address);
             auto stranger = openRaw();
             std::u16string id = u"QZ7";
             double version = 3.79;
             uint32_t a = 5, b = 6;
             send(*stranger, fresh->where(), specialDatagram(NetHost::ACCEPT, [&](Packet& p) {
                      p.doUString(id);
                      p.doFloat(version);
                      p.doRaw(a);
                      p.doRaw(b);
                  }));
             fresh->update();
             EXPECT_TRUE(fresh->nodes.empty());
             EXPECT_TRUE(fresh->connected.empty());
         },
         true},
        {"two data messages in one datagram",
         [&](NetHostTest&, Siege& s) {
             sendFromAttacker(s, normalDatagram(s.attackerId, 1, false, 0, {dataMessage({1}), dataMessage({2})}));
             pumpAll(s);
             EXPECT_EQ(attackerNode(s)->sequenceIn, 1);
             EXPECT_EQ(s.server->payloads.back().second, Bytes{1});
         },
         true},
        {"many resend requests in one datagram",
         [&](NetHostTest&, Siege& s) {
             Node& node = *attackerNode(s);
             for (int i = 0; i < 10; ++i)
                 s.server->sendPacket(*packetOf({uint8_t(i)}), node);
             drainAttacker(s);
             world.clock.advance(1.0);
             std::vector<Message> requests;
             for (uint32_t sequence = 1; sequence <= 7; ++sequence)
                 requests.push_back(resendMessage(sequence));
             sendFromAttacker(s, normalDatagram(s.attackerId, 1, false, 0, requests));
             s.server->update();
             // No more answers than one of our own datagrams asks for, each
             // in its copies.
             EXPECT_EQ(drainAttacker(s).size(), Node::kMaxResendRequests * NetHost::kCopiesPerAnsweredRequest);
         },
         true},
        {"sequence far ahead",
         [&](NetHostTest&, Siege& s) {
             sendFromAttacker(s, normalDatagram(s.attackerId, 2000000000, false, 0, {dataMessage({1})}));
             sendFromAttacker(s, normalDatagram(s.attackerId, 0xFFFFFFFF, false, 0, {dataMessage({1})}));
             pumpAll(s);
             EXPECT_TRUE(attackerNode(s)->inQarrived.empty());
         },
         true},
        {"acknowledgement of what was never sent",
         [&](NetHostTest&, Siege& s) {
             sendFromAttacker(s, normalDatagram(s.attackerId, 1, false, 99, {dataMessage({1})}));
             pumpAll(s);
             EXPECT_EQ(attackerNode(s)->sequenceIn, 0);
         },
         true},
        {"data message over the fragment size",
         [&](NetHostTest&, Siege& s) {
             sendFromAttacker(s, normalDatagram(s.attackerId, 1, false, 0, {dataMessage(Bytes(513, 1))}));
             pumpAll(s);
             EXPECT_EQ(attackerNode(s)->sequenceIn, 0);
         },
         true},
        {"endless chain of more-fragments",
         [&](NetHostTest&, Siege& s) {
             for (uint32_t sequence = 1; sequence <= 600; ++sequence) {
                 sendFromAttacker(s, normalDatagram(s.attackerId, sequence, true, 0, {dataMessage(Bytes(512, 3))}));
                 if (sequence % 100 == 0)
                     s.server->update();
             }
             pumpAll(s);
         },
         false},
        {"peer that never acknowledges",
         [&](NetHostTest&, Siege& s) {
             Node& node = *attackerNode(s);
             for (size_t i = 0; i <= Node::kMaxUnacked; ++i)
                 s.server->sendPacket(*packetOf({1}), node);
             drainAttacker(s);
             sendFromAttacker(s, normalDatagram(s.attackerId, 1, false, 0, {dataMessage({})}));
             pumpAll(s);
         },
         false},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Siege siege;
        besiege(siege);
        if (HasFatalFailure())
            return;
        c.attack(*this, siege);
        pumpAll(siege);
        EXPECT_EQ(attackerNode(siege) != nullptr, c.bAttackerKept);
        EXPECT_EQ(siege.server->nodes.size(), c.bAttackerKept ? 2u : 1u);
        if (!c.bAttackerKept) {
            // The attacker is told, with the DISCONNECT the protocol has.
            bool bToldToLeave = false;
            for (const Bytes& datagram : drainAttacker(siege))
                bToldToLeave = bToldToLeave || (datagram.size() == 16 && datagram[4] == NetHost::DISCONNECT);
            EXPECT_TRUE(bToldToLeave);
        }
        expectGoodPeerServed(siege);
    }
}

namespace {

// The datagrams a stranger may send a server from spoofed sources: CONNECTs
// that are fine but whose senders never hear the answer, CONNECTs of another
// game, of an old version, of an infinite version and cut short, and a FULL
// and a DISCONNECT that answer nothing.
Bytes spoofedDatagram(int source)
{
    switch (source % 8) {
    case 6:
    case 7: return connectDatagram(u"QZ7", 3.79, u"Eve");
    case 0: return connectDatagram(u"XYZ", 3.79, u"Eve");
    case 1: return connectDatagram(u"QZ7", 2.0, u"Eve");
    case 2: return connectDatagram(u"QZ7", std::numeric_limits<double>::infinity(), u"Eve");
    case 3: {
        Bytes whole = connectDatagram(u"QZ7", 3.79, u"Eve");
        return Bytes(whole.begin(), whole.end() - 2);
    }
    case 4: {
        std::u16string text = u"go away";
        return specialDatagram(NetHost::FULL, [&](Packet& p) { p.doUString(text); });
    }
    default: {
        uint32_t id = uint32_t(source);
        return specialDatagram(NetHost::DISCONNECT, [&](Packet& p) { p.doRaw(id); });
    }
    }
}

// Spoofed sources are 10.x.y.z.
NetAddress spoofedSource(int source)
{
    return NetAddress(0x0A000000u + uint32_t(source), 5000);
}

bool isSpoofed(const NetAddress& address)
{
    return address.getIP() >> 24 == 10;
}

}  // namespace

// 50,000 datagrams from 25,000 spoofed sources, each sent twice in one tick,
// 500 a tick for five seconds, a quarter of them CONNECTs the server would
// take: the log grows by a few kilobytes and says how much it left out, no
// source hears more than one answer a second, an ACCEPT is hardly larger than
// the CONNECT it answers, the ACCEPTs and the refusals of a second are
// bounded whatever the number of sources, no spoofed source becomes a peer,
// and good clients join, under their names: one that knocked during the
// flood once it ends, and one after it.
TEST_F(NetHostTest, FloodFromSpoofedSourcesCostsLittleAndGoodClientsStillJoin)
{
    TemporaryDataHome dataHome;
    Logger logger;
    const std::filesystem::path logPath(wideToUtf8(Logger::getLogPath()));
    auto server = makeServer();
    const NetAddress serverAddress = server->where();

    std::map<uint32_t, double> lastAnswerTo;
    std::deque<double> refusalsInTheLastSecond;
    std::deque<double> acceptsInTheLastSecond;
    bool bAnyRefusal = false;
    size_t accepts = 0;
    // Takes the server's answers to spoofed sources off the loopback.
    auto takeRefusals = [&] {
        const double time = world.network.getTime();
        std::erase_if(world.network.emulatedPackets, [&](const std::unique_ptr<EmulatedPacket>& packet) {
            if (!(packet->from == serverAddress) || !isSpoofed(packet->to))
                return false;
            auto last = lastAnswerTo.find(packet->to.getIP());
            EXPECT_TRUE(last == lastAnswerTo.end() || time - last->second >= 1.0)
                << wideToUtf8(packet->to.toString()) << " answered twice within a second";
            lastAnswerTo[packet->to.getIP()] = time;
            if (packet->data.at(4) == NetHost::ACCEPT) {
                // One short datagram: a game id of at most 32 characters and two ids.
                EXPECT_LE(packet->data.size(), 64u);
                ++accepts;
                acceptsInTheLastSecond.push_back(time);
                return true;
            }
            refusalsInTheLastSecond.push_back(time);
            bAnyRefusal = true;
            return true;
        });
        while (!refusalsInTheLastSecond.empty() && refusalsInTheLastSecond.front() <= time - 1.0)
            refusalsInTheLastSecond.pop_front();
        EXPECT_LE(refusalsInTheLastSecond.size(), ReplyLimiter::kMaxSources);
        while (!acceptsInTheLastSecond.empty() && acceptsInTheLastSecond.front() <= time - 1.0)
            acceptsInTheLastSecond.pop_front();
        EXPECT_LE(acceptsInTheLastSecond.size(), size_t(NetHost::kMaxAcceptsPerSecond));
    };

    const uintmax_t logBefore = std::filesystem::file_size(logPath);
    constexpr int kTicks = 100;
    constexpr int kSourcesPerTick = 250;
    std::unique_ptr<RecordingHost> during;
    // Dee knocks once a second until she has an answer, as a game's client does.
    double nextKnock = 0.0;
    const auto knockUntilAnswered = [&] {
        if (during->nodes.empty() && world.network.getTime() >= nextKnock) {
            during->sendConnect(serverAddress);
            nextKnock = world.network.getTime() + 1.0;
        }
    };
    for (int tick = 0; tick < kTicks; ++tick) {
        for (int j = 0; j < kSourcesPerTick; ++j) {
            const int source = tick * kSourcesPerTick + j;
            const Bytes datagram = spoofedDatagram(source);
            for (int copy = 0; copy < 2; ++copy)
                world.network.queueEmulatedPacket(datagram, spoofedSource(source), serverAddress);
        }
        if (tick == 20) {
            during = makeClient(u"Dee");
        }
        server->update();
        if (during) {
            knockUntilAnswered();
            during->update();
        }
        takeRefusals();
        EXPECT_LE(server->refusalReplies.size(), ReplyLimiter::kMaxSources);
        world.clock.advance(0.05);
    }
    EXPECT_TRUE(bAnyRefusal) << "refusals still go out, within their limit";
    EXPECT_GT(accepts, 0u) << "fine CONNECTs are answered, within their limit";
    EXPECT_LE(server->nodes.size(), 1u) << "no spoofed source became a peer";

    // After the flood the held-back counts are told, the client that knocked
    // during it joins, and so does a client that knocks now.
    ASSERT_TRUE(pumpUntil(world, {server.get(), during.get()}, [&] {
        knockUntilAnswered();
        return !server->nodes.empty();
    }));
    ASSERT_EQ(server->nodes.size(), 1u);
    EXPECT_EQ(server->nodes.front()->name, u"Dee");
    EXPECT_EQ(server->nodes.front()->address, during->where());
    pump({server.get(), during.get()}, 40);
    auto after = makeClient(u"Al");
    after->sendConnect(serverAddress);
    EXPECT_TRUE(pumpUntil(world, {server.get(), during.get(), after.get()},
                          [&] { return server->findNodeByAddress(after->where()) != nullptr; }));
    EXPECT_EQ(server->connected.size(), 2u);

    const uintmax_t logGrowth = std::filesystem::file_size(logPath) - logBefore;
    EXPECT_LE(logGrowth, 12288u) << "a line a second of each kind, for some ten seconds";
    const std::vector<std::string> lines = logTexts(logPath);
    EXPECT_TRUE(anyLineHas(lines, "refused a CONNECT from 10.")) << "a refusal still shows";
    EXPECT_TRUE(anyLineHas(lines, "more like it left out of the log"));
    EXPECT_TRUE(anyLineHas(lines, "more CONNECTs of another game refused left out of the log"));
    EXPECT_TRUE(anyLineHas(lines, "more DISCONNECTs from strangers ignored left out of the log"));
    EXPECT_TRUE(anyLineHas(lines, "ignored a DISCONNECT from 10."));
    EXPECT_FALSE(anyLineHas(lines, "New DISCONNECT notify")) << "the line of a goodbye that was taken";
    EXPECT_TRUE(anyLineHas(lines, "answered a CONNECT from 10."));
    EXPECT_TRUE(anyLineHas(lines, "the ACCEPTs of this second have gone"));
}

// The host's connection lines reach the player's console when there is one,
// and the log otherwise.
TEST(NetHostReportTest, ALineGoesToTheConsoleWhenThereIsOneAndToTheLogOtherwise)
{
    struct Reporter : RecordingHost {
        Reporter() : RecordingHost(true) {}
        using NetHost::report;
    };
    struct FakeConsole : ConsolePrinter {
        void printLine(std::u16string text) override { lines.push_back(std::move(text)); }
        std::vector<std::u16string> lines;
    };
    TemporaryDataHome dataHome;
    HostWorld world;
    Logger logger;
    Reporter host;

    host.report(u"NetHost::accept", u"to the log");
    static FakeConsole console;
    ConsolePrinter::setFinder([]() -> ConsolePrinter* { return &console; });
    host.report(u"NetHost::accept", u"to the console");
    ConsolePrinter::setFinder(nullptr);

    EXPECT_EQ(console.lines, (std::vector<std::u16string>{u"S       NetHost::accept |   to the console"}));
    std::vector<std::string> texts = logTexts(Logger::getLogPath());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "NetHost::report(): S       NetHost::accept |   to the log"),
              texts.end());
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("to the console"), std::string::npos) << "the console logs its own lines";
}
