#include "platform/UdpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kLoopbackIP = 0x7F000001;

// A socket bound to 127.0.0.1 on a port the system chooses.
struct BoundSocket {
    BoundSocket()
    {
        EXPECT_EQ(socket.open(), SocketError::kNone);
        EXPECT_EQ(socket.bind(SocketAddress{kLoopbackIP, 0}), SocketError::kNone);
        EXPECT_EQ(socket.getLocalAddress(address), SocketError::kNone);
    }
    UdpSocket socket;
    SocketAddress address;
};

// The loopback device delivers at once, but give it a moment rather than
// depend on that.
ReceiveResult receiveWithin(UdpSocket& socket, std::span<uint8_t> buffer, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    ReceiveResult result = socket.receiveFrom(buffer);
    while (result.error == SocketError::kWouldBlock && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = socket.receiveFrom(buffer);
    }
    return result;
}

}  // namespace

TEST(UdpSocketTest, BindingToPortZeroReportsThePortTheSystemChose)
{
    BoundSocket bound;
    EXPECT_EQ(bound.address.ip, kLoopbackIP);
    EXPECT_NE(bound.address.port, 0);
}

TEST(UdpSocketTest, DatagramsArriveWholeWithTheirSender)
{
    BoundSocket sender;
    BoundSocket receiver;
    ASSERT_EQ(sender.socket.setBroadcast(true), SocketError::kNone);
    ASSERT_EQ(receiver.socket.setReceiveBufferSize(262144), SocketError::kNone);

    const std::vector<uint8_t> first = {1, 2, 3, 4, 5};
    const std::vector<uint8_t> second = {0xFF};
    ASSERT_EQ(sender.socket.sendTo(first, receiver.address), SocketError::kNone);
    ASSERT_EQ(sender.socket.sendTo(second, receiver.address), SocketError::kNone);

    std::vector<uint8_t> buffer(64);
    for (const std::vector<uint8_t>& expected : {first, second}) {
        ReceiveResult result = receiveWithin(receiver.socket, buffer, std::chrono::seconds(1));
        ASSERT_TRUE(result.hasDatagram()) << result.error;
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + result.length), expected);
        EXPECT_EQ(result.from, sender.address);
    }
}

// A receive buffer is granted up to the system's limit (net.core.rmem_max);
// the system reports twice what was set, its bookkeeping included.
TEST(UdpSocketTest, AReceiveBufferIsGrantedUpToTheSystemsLimit)
{
    int limit = 0;
    std::ifstream("/proc/sys/net/core/rmem_max") >> limit;
    ASSERT_GT(limit, 0);
    for (int asked : {std::min(limit, 65536), 2 * std::min(limit, 1 << 28)}) {
        SCOPED_TRACE(asked);
        BoundSocket bound;
        ASSERT_EQ(bound.socket.setReceiveBufferSize(asked), SocketError::kNone);
        int granted = 0;
        ASSERT_EQ(bound.socket.getReceiveBufferSize(granted), SocketError::kNone);
        EXPECT_EQ(granted, 2 * std::min(asked, limit));
    }
}

TEST(UdpSocketTest, ReceivingWithNothingWaitingWouldBlock)
{
    BoundSocket bound;
    std::vector<uint8_t> buffer(16);
    ReceiveResult result = bound.socket.receiveFrom(buffer);
    EXPECT_FALSE(result.hasDatagram());
    EXPECT_EQ(result.error, SocketError::kWouldBlock);
}

TEST(UdpSocketTest, ADatagramLongerThanTheBufferIsConsumedAndReportedTooLong)
{
    BoundSocket sender;
    BoundSocket receiver;
    ASSERT_EQ(sender.socket.sendTo(std::vector<uint8_t>(100, 7), receiver.address), SocketError::kNone);

    std::vector<uint8_t> buffer(10);
    ReceiveResult result = receiveWithin(receiver.socket, buffer, std::chrono::seconds(1));
    EXPECT_EQ(result.error, SocketError::kMessageTooLong);
    EXPECT_EQ(receiver.socket.receiveFrom(buffer).error, SocketError::kWouldBlock);
}

TEST(UdpSocketTest, FailuresReportTheirWindowsNumbers)
{
    BoundSocket first;
    UdpSocket second;
    ASSERT_EQ(second.open(), SocketError::kNone);
    EXPECT_EQ(second.bind(first.address), SocketError::kAddressInUse);

    BoundSocket sender;
    EXPECT_EQ(sender.socket.sendTo(std::vector<uint8_t>(UdpSocket::kMaxPayload + 1), first.address),
              SocketError::kMessageTooLong);
    EXPECT_EQ(sender.socket.sendTo(std::vector<uint8_t>(UdpSocket::kMaxPayload), first.address), SocketError::kNone);
}

TEST(UdpSocketTest, ASocketNeverOpenedFailsInsteadOfTouchingAnotherHandle)
{
    UdpSocket socket;
    std::vector<uint8_t> buffer(16);
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(socket.receiveFrom(buffer).error, SocketError::kBadHandle);
    EXPECT_EQ(socket.sendTo(buffer, SocketAddress{kLoopbackIP, 9}), SocketError::kBadHandle);
}

TEST(UdpSocketTest, SystemErrorsMapToWindowsNumbers)
{
    struct Case {
        int systemError;
        int expected;
    };
    const Case cases[] = {
        {EAGAIN, 10035},       {EWOULDBLOCK, 10035},  {ECONNRESET, 10054},  {ECONNREFUSED, 10054},
        {EADDRINUSE, 10048},   {EMSGSIZE, 10040},     {EACCES, 10013},      {EPERM, 10013},
        {EHOSTUNREACH, 10065}, {ENETUNREACH, 10051},  {ENOBUFS, 10055},     {EINTR, 10004},
        {ENOTDIR, 10107},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SocketError::fromSystemError(c.systemError), c.expected) << "errno " << c.systemError;
}

TEST(UdpSocketTest, LooksUpIPv4Names)
{
    EXPECT_EQ(lookUpHostIPv4("127.0.0.1"), kLoopbackIP);
    EXPECT_EQ(lookUpHostIPv4("127.1.2.3"), 0x7F010203u);
    EXPECT_EQ(lookUpHostIPv4("localhost"), kLoopbackIP);
    EXPECT_EQ(lookUpHostIPv4(""), std::nullopt);
}
