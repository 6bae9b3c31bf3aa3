#pragma once
// UDP datagrams with any source address, as an attacker forges them: written
// whole, IPv4 header included, to a raw socket. Only where the test may open
// one (as root, or inside a network namespace of its own).

#include "core/NetAddress.h"

#include "support/Bytes.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class ForgedUdp {
public:
    ForgedUdp() : fd(::socket(AF_INET, SOCK_RAW, IPPROTO_RAW)) {}
    ~ForgedUdp()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ForgedUdp(const ForgedUdp&) = delete;
    ForgedUdp& operator=(const ForgedUdp&) = delete;

    bool isOpen() const { return fd >= 0; }

    // The system fills in the header's checksum and length; a UDP checksum
    // of zero means none.
    bool send(const NetAddress& from, const NetAddress& to, const Bytes& payload) const
    {
        Bytes datagram(28 + payload.size());
        const auto put16 = [&](size_t at, uint16_t value) {
            datagram[at] = uint8_t(value >> 8);
            datagram[at + 1] = uint8_t(value);
        };
        const auto put32 = [&](size_t at, uint32_t value) {
            put16(at, uint16_t(value >> 16));
            put16(at + 2, uint16_t(value));
        };
        datagram[0] = 0x45;  // IPv4, five words of header
        put16(2, uint16_t(datagram.size()));
        datagram[8] = 64;  // time to live
        datagram[9] = IPPROTO_UDP;
        put32(12, from.getIP());
        put32(16, to.getIP());
        put16(20, from.getPort());
        put16(22, to.getPort());
        put16(24, uint16_t(8 + payload.size()));
        std::memcpy(datagram.data() + 28, payload.data(), payload.size());
        sockaddr_in destination{};
        destination.sin_family = AF_INET;
        destination.sin_addr.s_addr = htonl(to.getIP());
        return ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
                        sizeof destination) == ssize_t(datagram.size());
    }

private:
    int fd;
};

// Hears every datagram sent to any local address on one port (all of
// 127.0.0.0/8 is local), with the address it was sent to: the answers a
// server gives to sources forged on that port.
class ForgedSourcesEar {
public:
    struct Heard {
        uint32_t to;
        Bytes bytes;
    };

    explicit ForgedSourcesEar(uint16_t port) : fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0))
    {
        int on = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        bOpen = fd >= 0 && ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0 &&
                ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~ForgedSourcesEar()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ForgedSourcesEar(const ForgedSourcesEar&) = delete;
    ForgedSourcesEar& operator=(const ForgedSourcesEar&) = delete;

    bool isOpen() const { return bOpen; }

    // The next datagram waiting; false when none is.
    bool next(Heard& heard) const
    {
        uint8_t buffer[2048];
        alignas(cmsghdr) uint8_t control[256];
        iovec part{buffer, sizeof buffer};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        ssize_t length = ::recvmsg(fd, &message, 0);
        if (length < 0)
            return false;
        heard.bytes.assign(buffer, buffer + length);
        heard.to = 0;
        for (cmsghdr* item = CMSG_FIRSTHDR(&message); item; item = CMSG_NXTHDR(&message, item))
            if (item->cmsg_level == IPPROTO_IP && item->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(item), sizeof info);
                heard.to = ntohl(info.ipi_addr.s_addr);
            }
        return true;
    }

private:
    int fd;
    bool bOpen = false;
};
