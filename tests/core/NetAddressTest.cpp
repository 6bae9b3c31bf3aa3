/*
 * Checks NetAddress, which keeps an IPv4 address and a port as host-order numbers. It parses
 * "host:port" text by resolving the host part, prints dotted text with the port, and compares both
 * parts. A host that cannot be resolved gives the local machine on port 0, and a port outside
 * 1..65535 becomes 0.
 */
#include "core/NetAddress.h"

#include "core/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Converts the UTF-16 text from toString to UTF-8 so it compares with narrow literals.
std::string text(const NetAddress& address)
{
    return wideToUtf8(address.toString());
}

}  // namespace

TEST(NetAddressTest, ReadsHostAndPortText)
{
    struct Case {
        std::u16string input;
        uint32_t ip;
        uint16_t port;
        std::string printed;
    };
    const Case cases[] = {
        {u"10.0.0.5:23006", 0x0A000005, 23006, "10.0.0.5:23006"},
        {u"localhost:80", 0x7F000001, 80, "127.0.0.1:80"},
        {u"localhost", 0x7F000001, 0, "127.0.0.1:0"},
        {u"127.0.0.1:23006", 0x7F000001, 23006, "127.0.0.1:23006"},
        {u"10.0.0.5", 0x0A000005, 0, "10.0.0.5:0"},
        {u"192.168.1.2:65535", 0xC0A80102, 65535, "192.168.1.2:65535"},
        // The port is read as "%d" reads a number; one outside 1..65535 is
        // refused (port 0), never wrapped onto another port.
        {u"10.0.0.5:abc", 0x0A000005, 0, "10.0.0.5:0"},
        {u"10.0.0.5:", 0x0A000005, 0, "10.0.0.5:0"},
        {u"10.0.0.5: 42x", 0x0A000005, 42, "10.0.0.5:42"},
        {u"10.0.0.5:+42", 0x0A000005, 42, "10.0.0.5:42"},
        {u"10.0.0.5:1", 0x0A000005, 1, "10.0.0.5:1"},
        {u"10.0.0.5:065535", 0x0A000005, 65535, "10.0.0.5:65535"},
        {u"10.0.0.5:65536", 0x0A000005, 0, "10.0.0.5:0"},
        {u"10.0.0.5:70000", 0x0A000005, 0, "10.0.0.5:0"},
        {u"10.0.0.5:88542", 0x0A000005, 0, "10.0.0.5:0"},  // 88542 - 65536 would be 23006
        {u"10.0.0.5:-1", 0x0A000005, 0, "10.0.0.5:0"},
        {u"10.0.0.5:-42470", 0x0A000005, 0, "10.0.0.5:0"},  // 65536 - 42470 would be 23066
        {u"10.0.0.5:99999999999999999999", 0x0A000005, 0, "10.0.0.5:0"},
        {u"10.0.0.5:00000000000000000000023006", 0x0A000005, 23006, "10.0.0.5:23006"},
        // Split at the first colon: the rest is the port.
        {u"10.0.0.5:7:8", 0x0A000005, 7, "10.0.0.5:7"},
    };
    for (const Case& c : cases) {
        NetAddress address(c.input);
        SCOPED_TRACE(wideToUtf8(c.input));
        EXPECT_EQ(address.getIP(), c.ip);
        EXPECT_EQ(address.getPort(), c.port);
        EXPECT_EQ(text(address), c.printed);
    }
}

TEST(NetAddressTest, AnUnresolvableHostGivesTheLocalMachineOnPortZero)
{
    // An empty name is refused by the resolver without asking any server.
    EXPECT_EQ(NetAddress(u":80"), NetAddress(NetAddress::kLocalhostIP, 0));
    // This constructor takes the port first and the host second, the same order as setBoth.
    EXPECT_EQ(NetAddress(80, u""), NetAddress(NetAddress::kLocalhostIP, 0));
}

TEST(NetAddressTest, SetBothReplacesTheWholeAddress)
{
    NetAddress address(0x0A000005, 1234);
    // setBoth resolves the host and sets the port, replacing both earlier values.
    address.setBoth(23006, u"localhost");
    EXPECT_EQ(text(address), "127.0.0.1:23006");
    address.setBoth(7, u"10.1.2.3");
    EXPECT_EQ(text(address), "10.1.2.3:7");
}

TEST(NetAddressTest, NumbersAreKeptInHostOrder)
{
    EXPECT_EQ(text(NetAddress()), "0.0.0.0:0");
    NetAddress address(0x01020304, 0x0506);
    // 0x0506 is 5 * 256 + 6 = 1286; getSockAddr and fromSockAddr carry the same host-order
    // numbers.
    EXPECT_EQ(text(address), "1.2.3.4:1286");
    EXPECT_EQ(address.getSockAddr(), (SocketAddress{0x01020304, 0x0506}));
    EXPECT_EQ(NetAddress::fromSockAddr(SocketAddress{0x7F000001, 9}), NetAddress(0x7F000001, 9));
}

TEST(NetAddressTest, ComparesAddressAndPort)
{
    NetAddress address(0x0A000005, 23006);
    EXPECT_EQ(address, NetAddress(u"10.0.0.5:23006"));
    EXPECT_NE(address, NetAddress(0x0A000005, 23007));
    EXPECT_NE(address, NetAddress(0x0A000006, 23006));
    // isSameHost compares the IP only, so a different port still matches.
    EXPECT_TRUE(address.isSameHost(NetAddress(0x0A000005, 1)));
    EXPECT_FALSE(address.isSameHost(NetAddress(0x0A000006, 23006)));
    EXPECT_TRUE(NetAddress(u"localhost:5").isLocalhost());
    EXPECT_FALSE(address.isLocalhost());
}
