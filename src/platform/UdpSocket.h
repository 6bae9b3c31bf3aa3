#pragma once
// A non-blocking IPv4 UDP socket, and the system's host-name look-up.
//
// Failures are reported with the error numbers of the Windows socket library,
// because those numbers (and their names) are what the game's network code
// logs and reacts to: "nothing waiting" is WouldBlock, a refused send echoed
// back to the sender is ConnectionReset, whatever system the game runs on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// An IPv4 address and a UDP port, both in host order.
struct SocketAddress {
    uint32_t ip = 0;
    uint16_t port = 0;
    bool operator==(const SocketAddress& other) const = default;
};

// The Windows socket error numbers this socket can report.
namespace SocketError {
inline constexpr int kNone = 0;
inline constexpr int kInterrupted = 10004;       // WSAEINTR
inline constexpr int kBadHandle = 10009;         // WSAEBADF
inline constexpr int kAccessDenied = 10013;      // WSAEACCES
inline constexpr int kBadAddress = 10014;        // WSAEFAULT
inline constexpr int kInvalidArgument = 10022;   // WSAEINVAL
inline constexpr int kTooManyFiles = 10024;      // WSAEMFILE
inline constexpr int kWouldBlock = 10035;        // WSAEWOULDBLOCK
inline constexpr int kNotSocket = 10038;         // WSAENOTSOCK
inline constexpr int kDestinationRequired = 10039;  // WSAEDESTADDRREQ
inline constexpr int kMessageTooLong = 10040;    // WSAEMSGSIZE
inline constexpr int kNoProtocolOption = 10042;  // WSAENOPROTOOPT
inline constexpr int kProtocolNotSupported = 10043;  // WSAEPROTONOSUPPORT
inline constexpr int kOperationNotSupported = 10045;  // WSAEOPNOTSUPP
inline constexpr int kFamilyNotSupported = 10047;  // WSAEAFNOSUPPORT
inline constexpr int kAddressInUse = 10048;      // WSAEADDRINUSE
inline constexpr int kAddressNotAvailable = 10049;  // WSAEADDRNOTAVAIL
inline constexpr int kNetworkDown = 10050;       // WSAENETDOWN
inline constexpr int kNetworkUnreachable = 10051;  // WSAENETUNREACH
inline constexpr int kConnectionReset = 10054;   // WSAECONNRESET
inline constexpr int kNoBuffers = 10055;         // WSAENOBUFS
inline constexpr int kConnectionRefused = 10061;  // WSAECONNREFUSED
inline constexpr int kHostDown = 10064;          // WSAEHOSTDOWN
inline constexpr int kHostUnreachable = 10065;   // WSAEHOSTUNREACH
// A system error no Windows number stands for.
inline constexpr int kSystemCallFailure = 10107;  // WSASYSCALLFAILURE

// The Windows number of a system error number (errno).
int fromSystemError(int systemError);
}  // namespace SocketError

// What one receive gave: a datagram of `length` bytes from `from`, or, when
// error is not kNone, none (kWouldBlock when nothing was waiting).
struct ReceiveResult {
    int error = SocketError::kNone;
    int length = 0;
    SocketAddress from;
    bool hasDatagram() const { return error == SocketError::kNone; }
};

class UdpSocket {
public:
    // The most bytes one IPv4 UDP datagram can carry.
    static constexpr int kMaxPayload = 65507;

    // No socket yet: open() makes one.
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Each operation answers kNone or the error number of its failure.

    // A new datagram socket that never blocks.
    int open();
    // The system grants at most its limit (net.core.rmem_max).
    int setReceiveBufferSize(int bytes);
    // The bytes the system grants, its bookkeeping included.
    int getReceiveBufferSize(int& bytes) const;
    int setBroadcast(bool bAllowed);
    // Port 0 lets the system choose one.
    int bind(const SocketAddress& address);
    // The address the socket is bound to, with the port the system chose.
    int getLocalAddress(SocketAddress& address) const;

    // One datagram of all the bytes.
    int sendTo(std::span<const uint8_t> bytes, const SocketAddress& to);
    // The next waiting datagram into buffer. One longer than the buffer is
    // consumed and reported as kMessageTooLong.
    ReceiveResult receiveFrom(std::span<uint8_t> buffer);

    void close();
    bool isOpen() const { return handle >= 0; }

private:
    int handle = -1;
};

// The first IPv4 address of a host name (UTF-8), as the system's resolver
// gives it; none when the name cannot be resolved. Blocks while it asks.
std::optional<uint32_t> lookUpHostIPv4(const std::string& hostName);
