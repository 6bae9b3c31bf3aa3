#pragma once
// The engine's network service: it names socket errors for the log, holds
// the network role whose code is running, and carries the emulated loopback.
//
// With the loopback on, every connection opened on 127.0.0.1 gets an endpoint
// in an in-process queue instead of a socket, so that a server and its client
// in one process (a game on one computer) exchange datagrams without touching
// the network stack. Emulated endpoints are numbered 127.0.0.1 port 1, 2, 3...
// in the order they open, whatever port they asked for; a role that wants to
// reach one uses the port it reports. A socket of this process on 127.0.0.1
// or on every address is reached through the queue too, at 127.0.0.1 and its
// port, and answers an emulated endpoint through it: the player at a
// computer that hosts a game plays over the queue, however many datagrams
// strangers send to the socket. The queue loses nothing within a second,
// keeps each endpoint's datagrams in order and adds no delay beyond the wait
// for the receiver's next poll; a datagram nobody takes within a second is
// dropped.

#include "core/ActiveInstance.h"
#include "core/KivBase.h"
#include "core/NetAddress.h"
#include "core/RuntimeClass.h"
#include "net/RoleKeyboard.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class MemoryIniFile;
class NetRole;
class TimeKeeper;

// One datagram in flight on the emulated loopback.
class EmulatedPacket : public KivBase {
public:
    EmulatedPacket(std::span<const uint8_t> bytes, const NetAddress& from, const NetAddress& to, double time)
        : from(from), to(to), data(bytes.begin(), bytes.end()), time(time)
    {
    }

    NetAddress from;
    NetAddress to;
    std::vector<uint8_t> data;
    // When it was queued.
    double time;
};

class KivNetwork : public RuntimeObject, public ActiveInstance<KivNetwork> {
public:
    KIV_DECLARE_CLASS()

    // The longest datagram the loopback carries: what one real UDP datagram
    // can, so that a local game behaves like one over the network.
    static constexpr int kMaxEmulatedDatagram = UdpSocket::kMaxPayload;
    // How long a datagram waits for its receiver.
    static constexpr double kEmulatedLifetime = 1.0;

    // Reads [KivNetwork] from the user configuration, writing the defaults of
    // missing keys first. Connections take their time from timeKeeper.
    KivNetwork(MemoryIniFile& configuration, TimeKeeper& timeKeeper);
    ~KivNetwork() override;

    // The Windows socket library's name of an error number ("WSAECONNRESET");
    // an unknown number is logged and named "".
    static std::u16string getWSAErrorString(int errorCode);

    // The limited broadcast address 255.255.255.255: a CONNECT sent there
    // reaches every game on the local network listening on its port.
    static bool isBroadcast(const NetAddress& address) { return address.getIP() == kBroadcastIP; }
    static constexpr uint32_t kBroadcastIP = 0xFFFFFFFF;

    // The port of the next emulated endpoint, open from now on.
    uint16_t takeEmulatedPort();
    // Whether an emulated endpoint is open at address.
    bool isEmulatedEndpoint(const NetAddress& address) const;
    // Whether a socket of this process hears the queue at address.
    bool isInProcessSocket(const NetAddress& address) const
    {
        return address.isLocalhost() && inProcessSocketPorts.contains(address.getPort());
    }
    // The endpoint at address closes: what waits for it is dropped.
    void closeEmulatedEndpoint(const NetAddress& address);

    // Appends a copy of the datagram for `to`, which nobody checks. A datagram
    // longer than kMaxEmulatedDatagram is refused: the answer is the socket
    // error a real send would give (SocketError::kMessageTooLong), else kNone.
    int queueEmulatedPacket(std::span<const uint8_t> bytes, const NetAddress& from, const NetAddress& to);
    // Copies the oldest datagram waiting for own (sent to its address, or
    // broadcast to its port) into buffer and answers its
    // length, with its sender in from; none when nothing waits. Datagrams
    // older than kEmulatedLifetime are dropped first.
    std::optional<int> takeEmulatedPacket(const NetAddress& own, std::span<uint8_t> buffer, NetAddress& from);
    // Drops every datagram waiting for address (an endpoint that closes).
    void flushEmulatedPackets(const NetAddress& address);

    // The engine time the network runs on.
    double getTime();

    // Connections opened on 127.0.0.1 are emulated.
    bool bEmulateLocalhost = true;
    // The role whose code is running, or null; not owned.
    NetRole* THEROLE = nullptr;
    // The keyboard every role made from now on reads (the engine installs
    // its input's); none held while null.
    std::unique_ptr<RoleKeyboard> roleKeyboard;
    uint16_t nextEmulatedPort = 1;
    // The ports of the emulated endpoints open now.
    std::set<uint16_t> openEmulatedPorts;
    // The ports of the sockets of this process that hear the queue at
    // 127.0.0.1 (NetConnection registers them).
    std::set<uint16_t> inProcessSocketPorts;
    // Oldest first.
    std::list<std::unique_ptr<EmulatedPacket>> emulatedPackets;

private:
    void readConfiguration(MemoryIniFile& configuration);
    void dropExpiredPackets(double now);

    TimeKeeper& timeKeeper;
};
