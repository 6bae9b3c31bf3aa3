#pragma once
// An IPv4 address with a UDP port: where a datagram comes from or goes to.
// A plain value, copied freely. Both numbers are kept in host order; the
// socket layer converts them to the order the system wants.

#include "platform/UdpSocket.h"

#include <cstdint>
#include <string>
#include <string_view>

class NetAddress {
public:
    // 0.0.0.0 port 0.
    NetAddress() = default;
    NetAddress(uint32_t ip, uint16_t port) : ip(ip), port(port) {}
    // "host:port", split at the first colon; a port that is no number, or a
    // number outside 1..65535, gives 0 (no port), and text without a colon
    // names a host with port 0.
    explicit NetAddress(std::u16string_view text);
    NetAddress(uint16_t port, std::u16string_view host);

    // "localhost" is 127.0.0.1 without asking the system; any other name is
    // looked up, and one that cannot be resolved gives 127.0.0.1 port 0.
    void setBoth(uint16_t port, std::u16string_view host);

    // "a.b.c.d:port".
    std::u16string toString() const;

    uint32_t getIP() const { return ip; }
    uint16_t getPort() const { return port; }
    void setIP(uint32_t newIP) { ip = newIP; }
    void setPort(uint16_t newPort) { port = newPort; }

    // The machine's own address, 127.0.0.1.
    bool isLocalhost() const { return ip == kLocalhostIP; }
    // The same IPv4 address, whatever the ports.
    bool isSameHost(const NetAddress& other) const { return ip == other.ip; }

    // The address as the socket calls take it.
    SocketAddress getSockAddr() const { return SocketAddress{ip, port}; }
    static NetAddress fromSockAddr(const SocketAddress& address) { return NetAddress(address.ip, address.port); }

    // The same IPv4 address and port.
    bool operator==(const NetAddress& other) const = default;

    static constexpr uint32_t kLocalhostIP = 0x7F000001;
    static constexpr uint32_t kMaxPort = 65535;

private:
    uint32_t ip = 0;
    uint16_t port = 0;
};
