#include "net/NetConnection.h"

#include "core/GlobalRandom.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Utf8.h"
#include "headless/LoopbackNetwork.h"
#include "net/StatsLabel.h"
#include "platform/UdpSocket.h"
#include "text/Language.h"

#include "support/LoopbackTransport.h"
#include "support/PacketBytes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The generator's state after n steps from state.
uint32_t stepsFrom(uint32_t state, int n)
{
    // The loss test compares randomSeed with this result, so this multiply-add must be the
    // generator's own step. Unsigned arithmetic wraps modulo 2^32. For example, stepsFrom(1, 1) is
    // 214013 + 2531011 = 2745024.
    for (int i = 0; i < n; ++i)
        state = state * 214013u + 2531011u;
    return state;
}

// Connections on a clock the test moves, logging into a file of the test's own.
class NetConnectionTest : public ::testing::Test {
protected:
    // Tests assign randomSeed to fix their draws. Restoring the value saved at construction keeps
    // those draws from reaching later tests in the same process.
    ~NetConnectionTest() override { randomSeed = savedSeed; }

    // A connection on 127.0.0.1: emulated, or a real socket on a port the system chooses.
    std::unique_ptr<NetConnection> open(Transport transport)
    {
        // Port 0 lets the system pick a port for a real socket. The emulated test below shows that
        // an emulated endpoint ignores the requested port and takes the next number from the
        // loopback network.
        line.network.bEmulateLocalhost = transport == Transport::Emulated;
        return std::make_unique<NetConnection>(NetAddress(NetAddress::kLocalhostIP, 0));
    }

    // The next datagram; a real socket is given time, though the loopback
    // device delivers at once.
    static Packet* receiveSoon(NetConnection& connection)
    {
        // The 20-second deadline is only a bound for a slow system. An emulated endpoint returns
        // at once, because its queue either holds the datagram already or never will.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Packet* packet = connection.receive();
        while (!packet && !connection.bEmulated && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            packet = connection.receive();
        }
        return packet;
    }

    // The datagram carries exactly the given bytes, and the receiver sees `from`'s address as its
    // source.
    void send(NetConnection& from, const NetConnection& to, const Bytes& bytes)
    {
        std::unique_ptr<Packet> packet = packetOf(bytes);
        from.sendRaw(*packet, to.address);
    }

    // Sends count one-byte datagrams numbered from 0.
    void sendNumbered(NetConnection& from, const NetConnection& to, int count)
    {
        for (int i = 0; i < count; ++i)
            send(from, to, Bytes{uint8_t(i)});
    }

    bool logHas(const std::string& text) const
    {
        // The match is on whole lines, not substrings, so the expected text must include the
        // function prefix and the final period.
        std::vector<std::string> lines = logTexts(logPath);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Members are built in declaration order, and this seed must be read before any test changes
    // it.
    uint32_t savedSeed = randomSeed;
    TemporaryFolder folder;
    // The log path depends on folder, and logger opens that path, so these three members must stay
    // in this order. Destruction runs in reverse, so the logger closes before the folder is
    // removed.
    std::filesystem::path logPath = folder.path() / "NetConnectionTest.log";
    Logger logger{logPath.u16string()};
    // Supplies the network flag, the clock the tests advance and the timeKeeper that connections
    // read the time from.
    LoopbackNetwork line;
};

// Loops over this array so that each transport is checked against the same expectations.
constexpr Transport kTransports[] = {Transport::Emulated, Transport::RealUdp};

}  // namespace

TEST_F(NetConnectionTest, EmulatedEndpointsAreNumberedInOpeningOrder)
{
    // The fixture leaves bEmulateLocalhost untouched here, and the expectations show that its
    // default is emulation. Both requested ports are ignored, and endpoints are numbered 1 and 2
    // in the order they open.
    NetConnection first(NetAddress(u"127.0.0.1:23006"));
    NetConnection second(NetAddress(u"localhost:80"));
    EXPECT_TRUE(first.bEmulated);
    EXPECT_TRUE(second.bEmulated);
    EXPECT_EQ(first.address, NetAddress(NetAddress::kLocalhostIP, 1));
    EXPECT_EQ(second.address, NetAddress(NetAddress::kLocalhostIP, 2));
    EXPECT_TRUE(logHas("NetConnection::NetConnection(): Creating emulated localhost connection: 127.0.0.1:1."));
    EXPECT_TRUE(logHas("NetConnection::NetConnection(): Done."));
}

TEST_F(NetConnectionTest, WithoutTheLoopbackARealSocketIsBoundOnThePortTheSystemChose)
{
    std::unique_ptr<NetConnection> connection = open(Transport::RealUdp);
    EXPECT_FALSE(connection->bEmulated);
    EXPECT_EQ(connection->address.getIP(), NetAddress::kLocalhostIP);
    // The log shows the requested port 0, while the connection's address holds the port the system
    // actually bound.
    EXPECT_NE(connection->address.getPort(), 0);
    EXPECT_TRUE(logHas("NetConnection::NetConnection(): Binding to address: 127.0.0.1:0."));
    EXPECT_TRUE(logHas("NetConnection::NetConnection(): Bound to address: " +
                       wideToUtf8(connection->address.toString()) + "."));
    // A real socket takes no emulated number, so the counter still stands at its first value.
    EXPECT_EQ(line.network.nextEmulatedPort, 1);
}

TEST_F(NetConnectionTest, AnAddressInUseEndsTheGame)
{
    // The holder keeps the port bound for the whole test, so binding the same address again must
    // fail.
    UdpSocket holder;
    SocketAddress taken;
    ASSERT_EQ(holder.open(), SocketError::kNone);
    ASSERT_EQ(holder.bind(SocketAddress{NetAddress::kLocalhostIP, 0}), SocketError::kNone);
    ASSERT_EQ(holder.getLocalAddress(taken), SocketError::kNone);
    line.network.bEmulateLocalhost = false;
    // EXPECT_EXIT runs the constructor in a child process and expects exit code 255, with the
    // socket's error text in the child's error output.
    EXPECT_EXIT(NetConnection{NetAddress::fromSockAddr(taken)}, testing::ExitedWithCode(255), "WSAEADDRINUSE");
}

// The player reads which port and that another program holds it, in the
// chosen language; the socket's error goes to the log. Without a language
// loaded the failure keeps the socket's words rather than none at all.
TEST_F(NetConnectionTest, AnAddressInUseThatAPlayerChoseIsReportedNotFatal)
{
    UdpSocket holder;
    SocketAddress taken;
    ASSERT_EQ(holder.open(), SocketError::kNone);
    ASSERT_EQ(holder.bind(SocketAddress{NetAddress::kLocalhostIP, 0}), SocketError::kNone);
    ASSERT_EQ(holder.getLocalAddress(taken), SocketError::kNone);
    line.network.bEmulateLocalhost = false;
    const std::string port = std::to_string(taken.port);
    const std::string technical = "bind(wsaSocket,address.getSockAddr(),sizeofSockAddr) failed with error WSAEADDRINUSE.";
    // Starting from a non-empty value proves that tryOpen overwrites the failure text rather than
    // appending to it.
    std::u16string failure = u"stale";
    EXPECT_EQ(NetConnection::tryOpen(NetAddress::fromSockAddr(taken), failure), nullptr);
    EXPECT_EQ(wideToUtf8(failure), technical) << "no language loaded";

    const struct {
        int language;
        std::string told;
    } languages[] = {{LANGUAGE_ENGLISH, "Port " + port + " is in use by another program."},
                     {LANGUAGE_GERMAN, "Port " + port + " wird von einem anderen Programm verwendet."},
                     {LANGUAGE_JAPANESE, "ポート " + port + " は他のプログラムが使用中です。"}};
    Language language;
    for (const auto& chosen : languages) {
        SCOPED_TRACE(chosen.language);
        // The same busy port is tried once per language. The message names the port number in the
        // current language, and the socket's own wording goes to the log only.
        language.setCurrentLanguage(chosen.language);
        EXPECT_EQ(NetConnection::tryOpen(NetAddress::fromSockAddr(taken), failure), nullptr);
        EXPECT_EQ(wideToUtf8(failure), chosen.told);
    }
    EXPECT_TRUE(logHas("NetConnection::NetConnection(): " + technical));
    // No failed attempt ever finishes construction, so the constructor's closing line must be
    // absent.
    EXPECT_FALSE(logHas("NetConnection::NetConnection(): Done."));

    std::unique_ptr<NetConnection> free = NetConnection::tryOpen(NetAddress(NetAddress::kLocalhostIP, 0), failure);
    ASSERT_NE(free, nullptr);
    // A successful open clears the failure text left over from the refused attempts above.
    EXPECT_TRUE(failure.empty());
    EXPECT_NE(free->address.getPort(), 0);
}

TEST_F(NetConnectionTest, ExchangesWholeDatagramsInOrder)
{
    for (Transport transport : kTransports) {
        SCOPED_TRACE(transportName(transport));
        std::unique_ptr<NetConnection> server = open(transport);
        std::unique_ptr<NetConnection> client = open(transport);
        send(*client, *server, Bytes{1, 2, 3});
        send(*client, *server, Bytes{4});
        // An empty datagram is still a datagram and arrives with zero used bytes.
        send(*server, *client, Bytes{});

        for (const Bytes& expected : {Bytes{1, 2, 3}, Bytes{4}}) {
            Packet* received = receiveSoon(*server);
            ASSERT_NE(received, nullptr);
            EXPECT_EQ(usedBytes(*received), expected);
            EXPECT_EQ(received->address, client->address);
            // A received packet is handed over in reading mode.
            EXPECT_FALSE(received->bWriting);
        }
        // Exactly two datagrams were sent to the server, so a third receive finds nothing.
        EXPECT_EQ(server->receive(), nullptr);
        Packet* reply = receiveSoon(*client);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->usedLength(), 0);
        EXPECT_EQ(reply->address, server->address);
    }
}

// A socket on every address, as a hosting game's, hears an emulated endpoint
// of its own program (its player) through the queue, before any number of
// strangers' datagrams waiting in the socket, and answers it through the
// queue, as 127.0.0.1 and its port. Without the emulation the player's
// socket reaches it through the system as before.
TEST_F(NetConnectionTest, ASocketHearsItsOwnProgramsEndpointsFirstAndAnswersThemThroughTheQueue)
{
    for (Transport transport : kTransports) {
        SCOPED_TRACE(transportName(transport));
        line.network.bEmulateLocalhost = transport == Transport::Emulated;
        // A host on the default address gets a real socket even while emulation is on. hostHere is
        // that socket's port on 127.0.0.1.
        NetConnection host{NetAddress()};
        ASSERT_FALSE(host.bEmulated);
        const NetAddress hostHere(NetAddress::kLocalhostIP, host.address.getPort());
        // Port 0 on localhost makes the player an emulated endpoint whenever emulation is on.
        NetConnection player{NetAddress(0, u"localhost")};
        UdpSocket stranger;
        ASSERT_EQ(stranger.open(), SocketError::kNone);
        constexpr int kStrangers = 300;
        for (int i = 0; i < kStrangers; ++i)
            ASSERT_EQ(stranger.sendTo(Bytes{9}, hostHere.getSockAddr()), SocketError::kNone);
        std::unique_ptr<Packet> knock = packetOf(Bytes{1});
        player.sendRaw(*knock, hostHere);

        Packet* heard = receiveSoon(host);
        ASSERT_NE(heard, nullptr);
        if (transport == Transport::Emulated) {
            EXPECT_EQ(usedBytes(*heard), Bytes{1}) << "the player is heard before the strangers";
            EXPECT_EQ(heard->address, player.address);
        } else {
            EXPECT_EQ(usedBytes(*heard), Bytes{9}) << "the system keeps the order";
        }
        std::unique_ptr<Packet> answer = packetOf(Bytes{2});
        host.sendRaw(*answer, player.address);
        Packet* answered = receiveSoon(player);
        ASSERT_NE(answered, nullptr);
        EXPECT_EQ(usedBytes(*answered), Bytes{2});
        EXPECT_EQ(answered->address, hostHere);
        EXPECT_TRUE(line.network.emulatedPackets.empty());

        // The count starts from what was already read above: one stranger under the real
        // transport, or the player under emulation.
        int strangers = transport == Transport::Emulated ? 0 : 1;
        bool bPlayerHeard = transport == Transport::Emulated;
        while (Packet* next = receiveSoon(host)) {
            if (usedBytes(*next) == Bytes{9})
                ++strangers;
            else
                bPlayerHeard = true;
            // Breaking out as soon as everything is heard avoids a final receiveSoon, which would
            // wait out its 20-second deadline on this real socket.
            if (strangers == kStrangers && bPlayerHeard)
                break;
        }
        EXPECT_EQ(strangers, kStrangers) << "the strangers are still heard, after the player";
        EXPECT_TRUE(bPlayerHeard);
    }
}

// The player at a hosting computer and his server reach each other through
// the queue: each is the other's peer inside the program. A stranger on the
// socket is not, nor is anyone while the loopback is not emulated.
TEST_F(NetConnectionTest, TheHostsOwnPlayerAndHisServerArePeersInsideTheProgram)
{
    for (Transport transport : kTransports) {
        SCOPED_TRACE(transportName(transport));
        line.network.bEmulateLocalhost = transport == Transport::Emulated;
        NetConnection host{NetAddress()};
        const NetAddress hostHere(NetAddress::kLocalhostIP, host.address.getPort());
        NetConnection player{NetAddress(0, u"localhost")};
        const bool bInside = transport == Transport::Emulated;
        // Each side counts as the other's in-process peer only under emulation. A port that no
        // endpoint holds, or another IP with the player's port, never counts.
        EXPECT_EQ(host.isInProcessPeer(player.address), bInside);
        EXPECT_EQ(player.isInProcessPeer(hostHere), bInside);
        EXPECT_FALSE(host.isInProcessPeer(NetAddress(NetAddress::kLocalhostIP, 40000)));
        EXPECT_FALSE(host.isInProcessPeer(NetAddress(0x0A000001, player.address.getPort())));
    }
    // Two endpoints of the queue alone stand for a network in the tests: they
    // are judged as any peer.
    std::unique_ptr<NetConnection> one = open(Transport::Emulated);
    std::unique_ptr<NetConnection> two = open(Transport::Emulated);
    // Two emulated endpoints that have no socket behind them are not in-process peers of each
    // other.
    EXPECT_FALSE(one->isInProcessPeer(two->address));
    // A socket that closes no longer hears the queue.
    uint16_t closedPort = 0;
    {
        NetConnection host{NetAddress()};
        closedPort = host.address.getPort();
        EXPECT_TRUE(line.network.isInProcessSocket(NetAddress(NetAddress::kLocalhostIP, closedPort)));
    }
    EXPECT_FALSE(line.network.isInProcessSocket(NetAddress(NetAddress::kLocalhostIP, closedPort)));
}

// Ten thousand sends to port 0, where none can go, within a second: one line,
// then the count of those left out once the second is over.
TEST_F(NetConnectionTest, FailedSendsWriteALineASecondWithTheCountLeftOut)
{
    std::unique_ptr<NetConnection> sender = open(Transport::RealUdp);
    const uintmax_t before = std::filesystem::file_size(logPath);
    std::unique_ptr<Packet> packet = packetOf(Bytes{1});
    // Port 0 is never a valid destination, so every send fails with the same error.
    for (int i = 0; i < 10000; ++i)
        sender->sendRaw(*packet, NetAddress(NetAddress::kLocalhostIP, 0));
    // The summary of omitted failures is expected only after the clock has passed the second and
    // receive has been called.
    line.clock.advance(1.0);
    EXPECT_EQ(sender->receive(), nullptr);
    const uintmax_t grew = std::filesystem::file_size(logPath) - before;
    // Under 300 bytes leaves room for the first warning and the summary line, but not for a line
    // per failure.
    EXPECT_LT(grew, 300u);
    EXPECT_TRUE(logHas("NetConnection::sendRaw(): WARNING: sendto() failed with error WSAEINVAL."));
    // 9999 is the 10,000 failures minus the one that was written out in full.
    EXPECT_TRUE(logHas("NetConnection::sendRaw(): 9999 more failed sends left out of the log"));
    // Advancing the clock can close the bucket the sends were counted in, so the current bucket
    // and the total are added together.
    EXPECT_EQ(sender->getStats()->packetsOut + sender->totalStats.packetsOut, 10000) << "each counted as sent";
}

TEST_F(NetConnectionTest, CountsEveryDatagramWithItsHeaders)
{
    for (Transport transport : kTransports) {
        SCOPED_TRACE(transportName(transport));
        std::unique_ptr<NetConnection> sender = open(transport);
        std::unique_ptr<NetConnection> receiver = open(transport);
        // Advancing the clock moves the time away from the connection's opening, so the packet
        // timestamps checked below are compared with a time that has changed.
        line.clock.advance(3.0);
        std::unique_ptr<Packet> packet = packetOf(Bytes(100, 0x5A));
        sender->sendRaw(*packet, receiver->address);
        EXPECT_DOUBLE_EQ(packet->time, line.timeKeeper.getTime());

        const ConnectionStats* sent = sender->getStats();
        EXPECT_EQ(sent->packetsOut, 1);
        // 128 is the 100 payload bytes plus 28, the size of an IPv4 header (20) and a UDP header
        // (8). Emulated datagrams are counted the same way.
        EXPECT_EQ(sent->bytesOut, 128);
        EXPECT_EQ(sent->payloadBytesOut, 100);
        EXPECT_EQ(sent->packetsIn, 0);

        Packet* received = receiveSoon(*receiver);
        ASSERT_NE(received, nullptr);
        EXPECT_DOUBLE_EQ(received->time, line.timeKeeper.getTime());
        const ConnectionStats* arrived = receiver->getStats();
        EXPECT_EQ(arrived->packetsIn, 1);
        EXPECT_EQ(arrived->bytesIn, 128);
        EXPECT_EQ(arrived->payloadBytesIn, 100);
        EXPECT_EQ(arrived->packetsOut, 0);
    }
}

TEST_F(NetConnectionTest, ADatagramTooLongForUdpIsLoggedCountedAndNeverArrives)
{
    for (Transport transport : kTransports) {
        SCOPED_TRACE(transportName(transport));
        std::unique_ptr<NetConnection> sender = open(transport);
        std::unique_ptr<NetConnection> receiver = open(transport);
        // One byte over the UDP limit is refused even on the emulated path. The send still counts
        // as a packet out, and nothing is queued.
        send(*sender, *receiver, Bytes(size_t(UdpSocket::kMaxPayload) + 1, 1));
        EXPECT_TRUE(logHas("NetConnection::sendRaw(): WARNING: sendto() failed with error WSAEMSGSIZE."));
        EXPECT_EQ(sender->getStats()->packetsOut, 1);
        EXPECT_EQ(receiver->receive(), nullptr);
        EXPECT_TRUE(line.network.emulatedPackets.empty());

        // A datagram of exactly the limit gets through on both transports.
        Bytes largest(size_t(UdpSocket::kMaxPayload), 2);
        send(*sender, *receiver, largest);
        Packet* received = receiveSoon(*receiver);
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(usedBytes(*received), largest);
    }
}

TEST_F(NetConnectionTest, ClosingAnEmulatedEndpointDropsWhatWaitsForIt)
{
    std::unique_ptr<NetConnection> first = open(Transport::Emulated);
    std::unique_ptr<NetConnection> second = open(Transport::Emulated);
    send(*second, *first, Bytes{1});
    send(*first, *second, Bytes{2});
    // Closing the second endpoint (port 2) drops the datagram waiting for it, while the one
    // waiting for the first endpoint stays queued.
    second.reset();
    EXPECT_TRUE(logHas("KivNetwork::flushEmulatedPackets(): Flushed packets for 127.0.0.1:2, queue length is now 1."));
    ASSERT_EQ(line.network.emulatedPackets.size(), 1u);
    EXPECT_EQ(line.network.emulatedPackets.front()->to, first->address);
}

TEST_F(NetConnectionTest, BucketsFollowEachOtherOneSecondAtATime)
{
    std::unique_ptr<NetConnection> connection = open(Transport::Emulated);
    // The first call opens a bucket covering one second from now.
    ConnectionStats* firstBucket = connection->getStats();
    double start = firstBucket->startTime;
    EXPECT_DOUBLE_EQ(start, line.timeKeeper.getTime());
    EXPECT_DOUBLE_EQ(firstBucket->endTime, start + 1.0);
    firstBucket->packetsOut = 5;
    firstBucket->commandCounts[0][3] = 2;

    line.clock.advance(2.5);
    // After 2.5 seconds each call moves forward one bucket only: this call returns start+1 and the
    // next returns start+2. Further calls at start+2.5 stay in the third bucket.
    ConnectionStats* second = connection->getStats();
    ConnectionStats* third = connection->getStats();
    EXPECT_DOUBLE_EQ(second->startTime, start + 1.0);
    EXPECT_DOUBLE_EQ(third->startTime, start + 2.0);
    EXPECT_DOUBLE_EQ(third->endTime, start + 3.0);
    EXPECT_DOUBLE_EQ(third->duration, 1.0);
    EXPECT_EQ(connection->getStats(), third);
    EXPECT_EQ(third->packetsOut, 0);
    // Closed buckets are summed: the first and the empty second.
    EXPECT_EQ(connection->totalStats.packetsOut, 5);
    EXPECT_EQ(connection->totalStats.commandCounts[0][3], 2);
}

TEST_F(NetConnectionTest, TheHistoryKeepsTheLastTenSeconds)
{
    std::unique_ptr<NetConnection> connection = open(Transport::Emulated);
    double start = connection->getStats()->startTime;
    // After 30 seconds each call opens one more bucket. Together with the call above that makes
    // ten, and none has been dropped yet.
    line.clock.advance(30.0);
    for (int bucket = 1; bucket < 10; ++bucket)
        connection->getStats();
    EXPECT_EQ(connection->statsHistory.size(), 10u);
    EXPECT_DOUBLE_EQ(connection->statsHistory.front()->startTime, start);

    connection->getStats();  // the eleventh
    // An eleventh bucket pushes out the oldest, so the history stays at ten and now starts one
    // second later.
    EXPECT_EQ(connection->statsHistory.size(), 10u);
    EXPECT_DOUBLE_EQ(connection->statsHistory.front()->startTime, start + 1.0);
}

TEST_F(NetConnectionTest, LossDrawsOncePerDatagramAndDropsThoseBelowTheRate)
{
    // From state 1 the draws are 0.0006, 0.78, 0.097, 0.90, 0.79, 0.24, 0.18, 0.45.
    struct Case {
        double lossRate;
        Bytes kept;
    };
    const Case cases[] = {
        {0.0, {0, 1, 2, 3, 4, 5, 6, 7}},
        // Only a rate greater than the draw drops: this one equals the first.
        {41.0 / 65536.0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {42.0 / 65536.0, {1, 2, 3, 4, 5, 6, 7}},
        {0.5, {1, 3, 4}},
        {0.8, {3}},
        {1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lossRate);
        std::unique_ptr<NetConnection> sender = open(Transport::Emulated);
        std::unique_ptr<NetConnection> receiver = open(Transport::Emulated);
        receiver->simulatedLossRate = c.lossRate;
        sendNumbered(*sender, *receiver, 8);
        // The seed is set after sending, so only draws taken while receiving follow from state 1.
        randomSeed = 1;

        Bytes kept;
        int calls = 0;
        // The limit of 20 calls stops the loop if the queue ever failed to empty. A call that
        // returns nothing may still have consumed a datagram.
        for (; !line.network.emulatedPackets.empty() && calls < 20; ++calls)
            if (Packet* packet = receiver->receive())
                kept.push_back(packet->data()[0]);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(receiver->getStats()->packetsLost, int32_t(8 - c.kept.size()));
        // Exactly eight steps means one draw for each datagram, whether it was kept or dropped.
        EXPECT_EQ(randomSeed, stepsFrom(1, 8));
        // A lost datagram ends the call: each call takes exactly one then.
        if (c.lossRate == 1.0) {
            EXPECT_EQ(calls, 8);
        }
    }
}

TEST_F(NetConnectionTest, LatencyHoldsDatagramsBackUntilTheirTime)
{
    std::unique_ptr<NetConnection> sender = open(Transport::Emulated);
    std::unique_ptr<NetConnection> receiver = open(Transport::Emulated);
    receiver->simulatedLatency = 0.2;
    receiver->simulatedJitter = 0.1;
    sendNumbered(*sender, *receiver, 2);
    randomSeed = 1;
    double arrival = line.timeKeeper.getTime();

    // Each datagram takes its loss draw, then its jitter draw: 0.78 and 0.90
    // of the jitter, so they are due 0.2782 s and 0.2904 s after arriving.
    EXPECT_EQ(receiver->receive(), nullptr);
    // Four steps means two datagrams with two draws each. Both go into the held-back queue, and
    // nothing is handed over yet.
    EXPECT_EQ(randomSeed, stepsFrom(1, 4));
    EXPECT_EQ(receiver->inQsimulated.size(), 2u);

    line.clock.advance(0.27);
    // At 0.27 seconds neither datagram is due yet (0.2782 and 0.2904).
    EXPECT_EQ(receiver->receive(), nullptr);
    // At 0.285 seconds the first is due, but the second is not.
    line.clock.advance(0.015);
    Packet* first = receiver->receive();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(usedBytes(*first), Bytes{0});
    // The packet's time is its due time, arrival + 0.2 + 0.0782, not the time it was received.
    EXPECT_NEAR(first->time, arrival + 0.2 + 0.7817840576171875 * 0.1, 1e-9);
    EXPECT_EQ(receiver->receive(), nullptr);

    // At 0.295 seconds the second datagram is due, and the held-back queue empties.
    line.clock.advance(0.01);
    Packet* second = receiver->receive();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(usedBytes(*second), Bytes{1});
    EXPECT_EQ(receiver->receive(), nullptr);
    EXPECT_TRUE(receiver->inQsimulated.empty());
}

TEST_F(NetConnectionTest, ALostDatagramDoesNotHoldBackOneThatIsDue)
{
    std::unique_ptr<NetConnection> sender = open(Transport::Emulated);
    std::unique_ptr<NetConnection> receiver = open(Transport::Emulated);
    receiver->simulatedLatency = 0.1;
    sendNumbered(*sender, *receiver, 1);
    randomSeed = 1;
    // The loss rate is still 0, so the first draw keeps the datagram. Zero jitter makes the delay
    // exactly 0.1 seconds.
    EXPECT_EQ(receiver->receive(), nullptr);  // held back: draws 0.0006 and 0.78
    ASSERT_EQ(receiver->inQsimulated.size(), 1u);

    line.clock.advance(0.11);
    receiver->simulatedLossRate = 0.5;
    send(*sender, *receiver, Bytes{7});
    // The new datagram's draw of 0.097 is below 0.5, so it is lost. The same call still hands over
    // the held-back datagram that came due at 0.1 seconds.
    Packet* due = receiver->receive();  // the new one is lost: draw 0.097
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(usedBytes(*due), Bytes{0});
    EXPECT_EQ(receiver->getStats()->packetsLost, 1);
    EXPECT_EQ(receiver->receive(), nullptr);
}

TEST_F(NetConnectionTest, TheHeldBackQueueIsBounded)
{
    std::unique_ptr<NetConnection> sender = open(Transport::Emulated);
    std::unique_ptr<NetConnection> receiver = open(Transport::Emulated);
    receiver->simulatedLatency = 0.5;
    int extra = 10;
    sendNumbered(*sender, *receiver, int(NetConnection::kMaxHeldBack) + extra);

    // One receive moves the whole queue, holds back kMaxHeldBack datagrams and counts the rest as
    // lost.
    EXPECT_EQ(receiver->receive(), nullptr);
    EXPECT_EQ(receiver->inQsimulated.size(), NetConnection::kMaxHeldBack);
    EXPECT_EQ(receiver->getStats()->packetsLost, extra);
    EXPECT_TRUE(line.network.emulatedPackets.empty());
}

TEST_F(NetConnectionTest, AFloodIsReadOnePollAtATime)
{
    std::unique_ptr<NetConnection> sender = open(Transport::Emulated);
    std::unique_ptr<NetConnection> receiver = open(Transport::Emulated);
    int extra = 5;
    sendNumbered(*sender, *receiver, NetConnection::kMaxDatagramsPerPoll + extra);

    auto poll = [&] {
        int count = 0;
        // A poll is every receive until one returns nothing. A call returns nothing once
        // kMaxDatagramsPerPoll datagrams have been handed over, even if more are waiting.
        while (receiver->receive())
            ++count;
        return count;
    };
    EXPECT_EQ(poll(), NetConnection::kMaxDatagramsPerPoll);
    EXPECT_EQ(poll(), extra);
    // The third poll finds the queue empty.
    EXPECT_EQ(poll(), 0);
}

// A graph of bytes in over three seconds of 0, 100 and 50 bytes in a frame
// 98 wide and 48 high: the largest value stands at 80% of the height.
TEST_F(NetConnectionTest, StatsGraphPlotsOneCounterOverTheBuckets)
{
    std::unique_ptr<NetConnection> connection = open(Transport::Emulated);
    auto graphOf = [&] {
        // The frame runs from x 10 to 108 and from y 48 to 0, at depth 0.25, plotting bytesIn.
        return connection->makeStatsGraph(&ConnectionStats::bytesIn, 10.0f, 48.0f, 108.0f, 0.0f, 0.25f, u"bytes in");
    };
    connection->getStats();
    // A single bucket gives no line to draw, so the result is empty.
    EXPECT_FALSE(graphOf());  // a single bucket draws nothing
    // The history is replaced with three buckets whose counters are set by hand.
    connection->statsHistory.clear();
    for (int32_t bytes : {0, 100, 50}) {
        connection->statsHistory.push_back(std::make_unique<ConnectionStats>());
        connection->statsHistory.back()->bytesIn = bytes;
        connection->statsHistory.back()->bytesOut = 7;
    }
    std::optional<StatsGraph> graph = graphOf();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->x0, 10.0f);
    EXPECT_EQ(graph->y0, 48.0f);
    EXPECT_EQ(graph->x1, 108.0f);
    EXPECT_EQ(graph->y1, 0.0f);
    EXPECT_EQ(graph->z, 0.25f);
    ASSERT_EQ(graph->points.size(), 3u);
    // Three points over a 98-unit width are 49 apart.
    const float xs[] = {10.0f, 59.0f, 108.0f};
    // The largest value, 100, is drawn at 80% of the height 48, which is 38.4. So 50 becomes 19.2,
    // and 0 stays at 0.
    const float ys[] = {0.0f, 38.4f, 19.2f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(graph->points[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(graph->points[i].y, ys[i]) << i;
    }
    ASSERT_EQ(graph->texts.size(), 3u);
    // The first text is the latest value, placed at the last point.
    EXPECT_FLOAT_EQ(graph->texts[0].x, 108.0f);
    EXPECT_FLOAT_EQ(graph->texts[0].y, 19.2f);
    EXPECT_EQ(graph->texts[0].flags, 40);
    EXPECT_EQ(graph->texts[0].text, u"50");
    // The second text is the largest value, placed at the frame's x0 and y0. The third is the
    // caption, at x0 and y1.
    EXPECT_EQ(graph->texts[1], (StatsGraph::Text{10.0f, 48.0f, 3, u"100"}));
    EXPECT_EQ(graph->texts[2], (StatsGraph::Text{10.0f, 0.0f, 34, u"bytes in"}));

    // A counter that stayed 0 lies along the bottom, its top shown as 0.
    std::optional<StatsGraph> quiet =
        connection->makeStatsGraph(&ConnectionStats::resends, 0.0f, 48.0f, 98.0f, 0.0f, 0.0f, u"resends");
    ASSERT_TRUE(quiet);
    for (const StatsGraph::Point& point : quiet->points)
        EXPECT_EQ(point.y, 0.0f);
    EXPECT_EQ(quiet->texts[1].text, u"0");

    // Drawing hands the same graph to the label.
    struct Recording : StatsLabel {
        void drawLine(float, float, float, const std::u16string&) override {}
        // Keeps a copy of each graph it is handed, so the test can inspect what drawStatsGraph
        // passed on.
        void drawGraph(const StatsGraph& drawn) override { graphs.push_back(drawn); }
        float screenBottom() const override { return 0.0f; }
        std::vector<StatsGraph> graphs;
    } label;
    connection->drawStatsGraph(label, &ConnectionStats::bytesOut, 0.0f, 48.0f, 98.0f, 0.0f, 0.0f, u"bytes out");
    ASSERT_EQ(label.graphs.size(), 1u);
    // bytesOut is 7 in every bucket, so the latest value and the largest are both 7.
    EXPECT_EQ(label.graphs[0].texts[0].text, u"7");
    EXPECT_EQ(label.graphs[0].texts[1].text, u"7");
}
