/*
 * Wraps a non-blocking IPv4 datagram socket over the Linux socket calls and reports failures with
 * the Windows socket library's error numbers. Most methods return such a number, kNone on success,
 * after converting errno through kSystemErrors. The handle is the one piece of state: -1 while
 * closed, set by open and reset by close. open must come before the other calls. SocketAddress
 * carries the ip and port in host byte order, and the helpers convert them to and from network
 * order at each system call.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One errno value and the socket-error number it becomes; fromSystemError searches the table in
// order.
struct SystemErrorName {
    int systemError;
    int socketError;
};

// The errors Linux gives for datagram sockets, as the Windows socket library
// numbers them.
constexpr SystemErrorName kSystemErrors[] = {
    {EINTR, SocketError::kInterrupted},
    {EBADF, SocketError::kBadHandle},
    {EACCES, SocketError::kAccessDenied},
    // A firewall rule refusing a send.
    {EPERM, SocketError::kAccessDenied},
    {EFAULT, SocketError::kBadAddress},
    {EINVAL, SocketError::kInvalidArgument},
    {EMFILE, SocketError::kTooManyFiles},
    {ENFILE, SocketError::kTooManyFiles},
    {EAGAIN, SocketError::kWouldBlock},
    {ENOTSOCK, SocketError::kNotSocket},
    {EDESTADDRREQ, SocketError::kDestinationRequired},
    {EMSGSIZE, SocketError::kMessageTooLong},
    {ENOPROTOOPT, SocketError::kNoProtocolOption},
    {EPROTONOSUPPORT, SocketError::kProtocolNotSupported},
    {EOPNOTSUPP, SocketError::kOperationNotSupported},
    {EAFNOSUPPORT, SocketError::kFamilyNotSupported},
    {EADDRINUSE, SocketError::kAddressInUse},
    {EADDRNOTAVAIL, SocketError::kAddressNotAvailable},
    {ENETDOWN, SocketError::kNetworkDown},
    {ENETUNREACH, SocketError::kNetworkUnreachable},
    {ECONNRESET, SocketError::kConnectionReset},
    // A datagram socket learns of a closed port at the other end this way;
    // Windows reports the same thing as a reset connection.
    {ECONNREFUSED, SocketError::kConnectionReset},
    {ENOBUFS, SocketError::kNoBuffers},
    {ENOMEM, SocketError::kNoBuffers},
    {EHOSTDOWN, SocketError::kHostDown},
    {EHOSTUNREACH, SocketError::kHostUnreachable},
};

// Must run directly after the failing call, before anything else can overwrite errno.
int lastSocketError()
{
    return SocketError::fromSystemError(errno);
}

sockaddr_in toSystemAddress(const SocketAddress& address)
{
    sockaddr_in systemAddress{};
    systemAddress.sin_family = AF_INET;
    systemAddress.sin_port = htons(address.port);
    systemAddress.sin_addr.s_addr = htonl(address.ip);
    return systemAddress;
}

SocketAddress fromSystemAddress(const sockaddr_in& systemAddress)
{
    return SocketAddress{ntohl(systemAddress.sin_addr.s_addr), ntohs(systemAddress.sin_port)};
}

// Only for int-valued options at the SOL_SOCKET level.
int setIntOption(int handle, int option, int value)
{
    if (setsockopt(handle, SOL_SOCKET, option, &value, sizeof value) != 0)
        return lastSocketError();
    return SocketError::kNone;
}

}  // namespace

// Any errno missing from the table, ETIMEDOUT for one, becomes kSystemCallFailure. On Linux,
// EAGAIN and EWOULDBLOCK are the same value, so a single entry covers both.
int SocketError::fromSystemError(int systemError)
{
    for (const SystemErrorName& entry : kSystemErrors)
        if (entry.systemError == systemError)
            return entry.socketError;
    return kSystemCallFailure;
}

UdpSocket::~UdpSocket()
{
    close();
}

// Closing first keeps a second open from leaking the earlier handle. Because the socket does not
// block, receiveFrom with nothing waiting returns kWouldBlock instead of waiting.
int UdpSocket::open()
{
    close();
    handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return handle < 0 ? lastSocketError() : SocketError::kNone;
}

// Linux doubles the value it is given, so getReceiveBufferSize usually reports about twice the
// requested bytes.
int UdpSocket::setReceiveBufferSize(int bytes)
{
    return setIntOption(handle, SO_RCVBUF, bytes);
}

int UdpSocket::getReceiveBufferSize(int& bytes) const
{
    socklen_t length = sizeof bytes;
    if (getsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bytes, &length) != 0)
        return lastSocketError();
    return SocketError::kNone;
}

int UdpSocket::setBroadcast(bool bAllowed)
{
    return setIntOption(handle, SO_BROADCAST, bAllowed ? 1 : 0);
}

// Binding to port 0 makes the system pick a port, which getLocalAddress then reads back.
int UdpSocket::bind(const SocketAddress& address)
{
    sockaddr_in systemAddress = toSystemAddress(address);
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&systemAddress), sizeof systemAddress) != 0)
        return lastSocketError();
    return SocketError::kNone;
}

int UdpSocket::getLocalAddress(SocketAddress& address) const
{
    sockaddr_in systemAddress{};
    socklen_t length = sizeof systemAddress;
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&systemAddress), &length) != 0)
        return lastSocketError();
    address = fromSystemAddress(systemAddress);
    return SocketError::kNone;
}

// A datagram goes out whole or not at all, so only success or failure is returned, never a byte
// count.
int UdpSocket::sendTo(std::span<const uint8_t> bytes, const SocketAddress& to)
{
    sockaddr_in systemAddress = toSystemAddress(to);
    ssize_t sent = sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&systemAddress),
                          sizeof systemAddress);
    return sent < 0 ? lastSocketError() : SocketError::kNone;
}

// Example: with a 512-byte buffer, a 600-byte datagram fills the buffer and recvfrom returns 600.
// The result is then kMessageTooLong, the rest of that datagram is lost, and length and from keep
// their defaults.
ReceiveResult UdpSocket::receiveFrom(std::span<uint8_t> buffer)
{
    sockaddr_in systemAddress{};
    socklen_t addressLength = sizeof systemAddress;
    // MSG_TRUNC makes the system tell the datagram's real length, so that a
    // cut-off datagram is never taken for a whole one.
    ssize_t received = recvfrom(handle, buffer.data(), buffer.size(), MSG_TRUNC,
                                reinterpret_cast<sockaddr*>(&systemAddress), &addressLength);
    ReceiveResult result;
    if (received < 0)
        result.error = lastSocketError();
    else if (size_t(received) > buffer.size())
        result.error = SocketError::kMessageTooLong;
    else {
        result.length = int(received);
        result.from = fromSystemAddress(systemAddress);
    }
    return result;
}

// Resetting handle to -1 means a later close, or the destructor, does nothing.
void UdpSocket::close()
{
    if (handle >= 0)
        ::close(handle);
    handle = -1;
}

// Only the first address is used. It comes back in host order, the same order as SocketAddress.ip,
// and nothing is returned when the name does not resolve.
std::optional<uint32_t> lookUpHostIPv4(const std::string& hostName)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(hostName.c_str(), nullptr, &hints, &results) != 0 || !results)
        return std::nullopt;
    // Asked for IPv4 only, the resolver answers nothing else.
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(results);
    return ip;
}
