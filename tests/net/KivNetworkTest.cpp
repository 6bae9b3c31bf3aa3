/*
 * Tests KivNetwork: the names it gives to socket error numbers, its log lines, its loopback
 * setting and its emulated loopback, a queue of datagrams that expire after a second. The fixture
 * builds a logger, a manual clock and a time keeper before the service, so the service logs into
 * the test's own file and ages datagrams by the time the test sets. take reads one datagram for an
 * address through takeEmulatedPacket and returns it trimmed to its length.
 */
#include "net/KivNetwork.h"

#include "core/ByteBuffer.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "platform/UdpSocket.h"

#include "support/Bytes.h"
#include "support/IniBytes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The service on a clock the test moves, logging into a file of the test's own.
class KivNetworkTest : public ::testing::Test {
protected:
    // The log lines of the network service, without their time prefix.
    std::vector<std::string> networkLogLines() const
    {
        std::vector<std::string> lines;
        // Keeps only lines starting with "KivNetwork::", so lines from anything else that logs are
        // ignored.
        for (const std::string& line : logTexts(logPath))
            if (line.starts_with("KivNetwork::"))
                lines.push_back(line);
        return lines;
    }

    // The datagram waiting for own, or none.
    std::optional<Bytes> take(const NetAddress& own, NetAddress* sender = nullptr, size_t bufferSize = 1024)
    {
        Bytes buffer(bufferSize);
        NetAddress from;
        // No value means nothing was waiting for own; otherwise the length is the number of bytes
        // written into buffer.
        std::optional<int> length = network->takeEmulatedPacket(own, buffer, from);
        if (!length)
            return std::nullopt;
        if (sender)
            *sender = from;
        buffer.resize(size_t(*length));
        return buffer;
    }

    TemporaryFolder folder;
    std::filesystem::path logPath = folder.path() / "KivNetworkTest.log";
    Logger logger{logPath.u16string()};
    ManualClock clock;
    ManualSleeper sleeper{clock};
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper{sleeper, bTickWhilePaused};
    MemoryIniFile configuration = iniOf("");
    // Members are built in declaration order, so the logger, clock and time keeper exist before
    // the service that uses them.
    std::unique_ptr<KivNetwork> network = std::make_unique<KivNetwork>(configuration, timeKeeper);

    const NetAddress first{NetAddress::kLocalhostIP, 1};
    const NetAddress second{NetAddress::kLocalhostIP, 2};
    const NetAddress third{NetAddress::kLocalhostIP, 3};
};

}  // namespace

TEST_F(KivNetworkTest, NamesSocketErrorsAsTheWindowsLibraryDoes)
{
    struct Case {
        int code;
        std::u16string name;
    };
    const Case cases[] = {
        {10004, u"WSAEINTR"},
        {10035, u"WSAEWOULDBLOCK"},
        {10040, u"WSAEMSGSIZE"},
        {10048, u"WSAEADDRINUSE"},
        {10054, u"WSAECONNRESET"},
        {10071, u"WSAEREMOTE"},
        {10091, u"WSASYSNOTREADY"},
        {10107, u"WSASYSCALLFAILURE"},
        {10110, u"WSA_E_NO_MORE"},
        {10112, u"WSAEREFUSED"},
        {11001, u"WSAHOST_NOT_FOUND"},
        {11024, u"WSA_QOS_EUNKOWNPSOBJ"},
        {11031, u"WSA_QOS_RESERVED_PETYPE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivNetwork::getWSAErrorString(c.code), c.name) << c.code;
    // The two expected lines are the constructor's "Starting..." and "Done.", so none of these
    // codes added a line.
    EXPECT_EQ(networkLogLines().size(), 2u) << "no unknown error was logged";
}

TEST_F(KivNetworkTest, AnUnknownErrorNumberIsLoggedAndNamedEmpty)
{
    for (int code : {12345, 0, 10000, 10072, 11032, -1})
        EXPECT_EQ(KivNetwork::getWSAErrorString(code), u"") << code;
    std::vector<std::string> lines = networkLogLines();
    ASSERT_EQ(lines.size(), 8u);
    // The code is logged as eight hex digits: 12345 is 0x3039, and -1 gives ffffffff as the last
    // of six unknown codes after the constructor's two lines.
    EXPECT_EQ(lines[2], "KivNetwork::getWSAErrorString(): Unknown WSA error: 00003039");
    EXPECT_EQ(lines[7], "KivNetwork::getWSAErrorString(): Unknown WSA error: ffffffff");
}

TEST_F(KivNetworkTest, EveryErrorTheSocketReportsHasAName)
{
    const int socketErrors[] = {
        SocketError::kInterrupted,        SocketError::kBadHandle,           SocketError::kAccessDenied,
        SocketError::kBadAddress,         SocketError::kInvalidArgument,     SocketError::kTooManyFiles,
        SocketError::kWouldBlock,         SocketError::kNotSocket,           SocketError::kDestinationRequired,
        SocketError::kMessageTooLong,     SocketError::kNoProtocolOption,    SocketError::kProtocolNotSupported,
        SocketError::kOperationNotSupported, SocketError::kFamilyNotSupported, SocketError::kAddressInUse,
        SocketError::kAddressNotAvailable, SocketError::kNetworkDown,        SocketError::kNetworkUnreachable,
        SocketError::kConnectionReset,    SocketError::kNoBuffers,           SocketError::kConnectionRefused,
        SocketError::kHostDown,           SocketError::kHostUnreachable,     SocketError::kSystemCallFailure,
    };
    for (int code : socketErrors)
        EXPECT_NE(KivNetwork::getWSAErrorString(code), u"") << code;
}

TEST_F(KivNetworkTest, StartsAndStopsWithItsLogLines)
{
    // Destroying the service writes its two clean-up lines after the two start lines.
    network.reset();
    EXPECT_EQ(networkLogLines(), (std::vector<std::string>{
                                     "KivNetwork::KivNetwork(): Starting...",
                                     "KivNetwork::KivNetwork(): Done.",
                                     "KivNetwork::~KivNetwork(): Cleaning up...",
                                     "KivNetwork::~KivNetwork(): Done.",
                                 }));
}

TEST_F(KivNetworkTest, IsTheActiveServiceWhileItLives)
{
    EXPECT_EQ(KivNetwork::active(), network.get());
    EXPECT_EQ(network->THEROLE, nullptr);
    network.reset();
    EXPECT_EQ(KivNetwork::active(), nullptr);
}

TEST_F(KivNetworkTest, ReadsTheLoopbackSettingWritingItsDefaultFirst)
{
    EXPECT_TRUE(network->bEmulateLocalhost);
    // A configuration without the key gets "Yes" written back into it, and the setting is read as
    // true.
    EXPECT_EQ(configuration.getString(u"KivNetwork", u"bEmulateLocalhost"), u"Yes");

    struct Case {
        std::string ini;
        bool bExpected;
    };
    const Case cases[] = {
        {"[KivNetwork]\nbEmulateLocalhost=No\n", false},
        {"[KivNetwork]\nbEmulateLocalhost=Yes\n", true},
        {"[Other]\nbEmulateLocalhost=No\n", true},
    };
    for (const Case& c : cases) {
        MemoryIniFile ini = iniOf(c.ini);
        KivNetwork configured(ini, timeKeeper);
        EXPECT_EQ(configured.bEmulateLocalhost, c.bExpected) << c.ini;
    }
}

TEST_F(KivNetworkTest, KeepsEachEndpointsDatagramsInOrderWithTheirSender)
{
    // The first address is the sender and the second the receiver, so both datagrams for first
    // come back in the order queued, each with its sender.
    network->queueEmulatedPacket(Bytes{1}, second, first);
    network->queueEmulatedPacket(Bytes{9, 9}, second, third);
    network->queueEmulatedPacket(Bytes{2, 2, 2}, third, first);

    NetAddress sender;
    EXPECT_EQ(take(first, &sender), Bytes{1});
    EXPECT_EQ(sender, second);
    EXPECT_EQ(take(first, &sender), (Bytes{2, 2, 2}));
    EXPECT_EQ(sender, third);
    EXPECT_EQ(take(first), std::nullopt);
    EXPECT_EQ(take(third), (Bytes{9, 9}));
    EXPECT_TRUE(network->emulatedPackets.empty());
}

TEST_F(KivNetworkTest, DatagramsLiveOneSecond)
{
    network->queueEmulatedPacket(Bytes{1}, second, first);
    clock.advance(1.0);
    network->queueEmulatedPacket(Bytes{2}, second, first);
    clock.advance(0.5);
    // The first waited 1.5 s: it is gone. The second waited 0.5 s.
    EXPECT_EQ(take(first), Bytes{2});
    EXPECT_EQ(take(first), std::nullopt);
}

TEST_F(KivNetworkTest, ExpiryHappensAtAnyEndpointsReceive)
{
    network->queueEmulatedPacket(Bytes{1}, second, first);
    clock.advance(1.5);
    // Taking for an address with nothing queued still removes expired datagrams meant for other
    // addresses.
    EXPECT_EQ(take(third), std::nullopt);
    EXPECT_TRUE(network->emulatedPackets.empty());
}

TEST_F(KivNetworkTest, FlushingDropsOnlyThatEndpointsDatagrams)
{
    network->queueEmulatedPacket(Bytes{1}, first, second);
    network->queueEmulatedPacket(Bytes{2}, first, third);
    network->queueEmulatedPacket(Bytes{3}, third, second);
    // Drops only the datagrams addressed to second; the one for third stays, and the log line
    // reports a queue length of 1.
    network->flushEmulatedPackets(second);

    EXPECT_EQ(networkLogLines().back(),
              "KivNetwork::flushEmulatedPackets(): Flushed packets for 127.0.0.1:2, queue length is now 1.");
    EXPECT_EQ(take(second), std::nullopt);
    EXPECT_EQ(take(third), Bytes{2});
}

TEST_F(KivNetworkTest, RefusesDatagramsLongerThanOneUdpDatagram)
{
    Bytes largest(size_t(KivNetwork::kMaxEmulatedDatagram), 0xAB);
    Bytes tooLong(largest.size() + 1, 0xCD);
    // One byte over the limit is refused with kMessageTooLong and not queued; exactly the limit is
    // accepted and comes back whole.
    EXPECT_EQ(network->queueEmulatedPacket(tooLong, second, first), SocketError::kMessageTooLong);
    EXPECT_TRUE(network->emulatedPackets.empty());
    EXPECT_EQ(network->queueEmulatedPacket(largest, second, first), SocketError::kNone);
    EXPECT_EQ(take(first, nullptr, largest.size()), largest);
}

TEST_F(KivNetworkTest, ADatagramLongerThanTheReceiversBufferIsLostNotOverrun)
{
    network->queueEmulatedPacket(Bytes(100, 1), second, first);
    network->queueEmulatedPacket(Bytes{7}, second, first);

    // A guard zone after the buffer the receiver offers must stay untouched.
    Bytes memory(64, 0xEE);
    NetAddress from;
    // The receiver offers only the first 16 bytes; the 100-byte datagram does not fit and is
    // discarded, and the call returns the next one, 1 byte long, leaving the queue empty and bytes
    // 16 to 63 unchanged.
    std::optional<int> length = network->takeEmulatedPacket(first, std::span(memory.data(), 16), from);
    ASSERT_EQ(length, 1);
    EXPECT_EQ(memory[0], 7);
    EXPECT_EQ(Bytes(memory.begin() + 16, memory.end()), Bytes(48, 0xEE));
    EXPECT_TRUE(network->emulatedPackets.empty());
}
