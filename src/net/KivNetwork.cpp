/*
 * Backs the network service: it names socket error numbers from a fixed table, reads its one
 * setting from the configuration, and runs the emulated loopback. Endpoints take ports from a
 * counter and are recorded as open. queueEmulatedPacket appends copies stamped with the engine
 * time. takeEmulatedPacket first drops the expired front of the list, then removes the oldest
 * datagram that matches the receiver. Closing an endpoint erases its port and the datagrams
 * addressed to it.
 */
#include "net/KivNetwork.h"

#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"

#include <algorithm>
#include <cstring>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(KivNetwork, KivNetwork)

namespace {

// One row of the error table: the socket error number and its library name.
struct SocketErrorName {
    int code;
    const char16_t* name;
};

// Every error the Windows socket library names, spelled as it spells them:
// the game's logs name socket errors this way on every system.
constexpr SocketErrorName kSocketErrorNames[] = {
    {10004, u"WSAEINTR"},
    {10009, u"WSAEBADF"},
    {10013, u"WSAEACCES"},
    {10014, u"WSAEFAULT"},
    {10022, u"WSAEINVAL"},
    {10024, u"WSAEMFILE"},
    {10035, u"WSAEWOULDBLOCK"},
    {10036, u"WSAEINPROGRESS"},
    {10037, u"WSAEALREADY"},
    {10038, u"WSAENOTSOCK"},
    {10039, u"WSAEDESTADDRREQ"},
    {10040, u"WSAEMSGSIZE"},
    {10041, u"WSAEPROTOTYPE"},
    {10042, u"WSAENOPROTOOPT"},
    {10043, u"WSAEPROTONOSUPPORT"},
    {10044, u"WSAESOCKTNOSUPPORT"},
    {10045, u"WSAEOPNOTSUPP"},
    {10046, u"WSAEPFNOSUPPORT"},
    {10047, u"WSAEAFNOSUPPORT"},
    {10048, u"WSAEADDRINUSE"},
    {10049, u"WSAEADDRNOTAVAIL"},
    {10050, u"WSAENETDOWN"},
    {10051, u"WSAENETUNREACH"},
    {10052, u"WSAENETRESET"},
    {10053, u"WSAECONNABORTED"},
    {10054, u"WSAECONNRESET"},
    {10055, u"WSAENOBUFS"},
    {10056, u"WSAEISCONN"},
    {10057, u"WSAENOTCONN"},
    {10058, u"WSAESHUTDOWN"},
    {10059, u"WSAETOOMANYREFS"},
    {10060, u"WSAETIMEDOUT"},
    {10061, u"WSAECONNREFUSED"},
    {10062, u"WSAELOOP"},
    {10063, u"WSAENAMETOOLONG"},
    {10064, u"WSAEHOSTDOWN"},
    {10065, u"WSAEHOSTUNREACH"},
    {10066, u"WSAENOTEMPTY"},
    {10067, u"WSAEPROCLIM"},
    {10068, u"WSAEUSERS"},
    {10069, u"WSAEDQUOT"},
    {10070, u"WSAESTALE"},
    {10071, u"WSAEREMOTE"},
    {10091, u"WSASYSNOTREADY"},
    {10092, u"WSAVERNOTSUPPORTED"},
    {10093, u"WSANOTINITIALISED"},
    {10101, u"WSAEDISCON"},
    {10102, u"WSAENOMORE"},
    {10103, u"WSAECANCELLED"},
    {10104, u"WSAEINVALIDPROCTABLE"},
    {10105, u"WSAEINVALIDPROVIDER"},
    {10106, u"WSAEPROVIDERFAILEDINIT"},
    {10107, u"WSASYSCALLFAILURE"},
    {10108, u"WSASERVICE_NOT_FOUND"},
    {10109, u"WSATYPE_NOT_FOUND"},
    {10110, u"WSA_E_NO_MORE"},
    {10111, u"WSA_E_CANCELLED"},
    {10112, u"WSAEREFUSED"},
    {11001, u"WSAHOST_NOT_FOUND"},
    {11002, u"WSATRY_AGAIN"},
    {11003, u"WSANO_RECOVERY"},
    {11004, u"WSANO_DATA"},
    {11005, u"WSA_QOS_RECEIVERS"},
    {11006, u"WSA_QOS_SENDERS"},
    {11007, u"WSA_QOS_NO_SENDERS"},
    {11008, u"WSA_QOS_NO_RECEIVERS"},
    {11009, u"WSA_QOS_REQUEST_CONFIRMED"},
    {11010, u"WSA_QOS_ADMISSION_FAILURE"},
    {11011, u"WSA_QOS_POLICY_FAILURE"},
    {11012, u"WSA_QOS_BAD_STYLE"},
    {11013, u"WSA_QOS_BAD_OBJECT"},
    {11014, u"WSA_QOS_TRAFFIC_CTRL_ERROR"},
    {11015, u"WSA_QOS_GENERIC_ERROR"},
    {11016, u"WSA_QOS_ESERVICETYPE"},
    {11017, u"WSA_QOS_EFLOWSPEC"},
    {11018, u"WSA_QOS_EPROVSPECBUF"},
    {11019, u"WSA_QOS_EFILTERSTYLE"},
    {11020, u"WSA_QOS_EFILTERTYPE"},
    {11021, u"WSA_QOS_EFILTERCOUNT"},
    {11022, u"WSA_QOS_EOBJLENGTH"},
    {11023, u"WSA_QOS_EFLOWCOUNT"},
    {11024, u"WSA_QOS_EUNKOWNPSOBJ"},
    {11025, u"WSA_QOS_EPOLICYOBJ"},
    {11026, u"WSA_QOS_EFLOWDESC"},
    {11027, u"WSA_QOS_EPSFLOWSPEC"},
    {11028, u"WSA_QOS_EPSFILTERSPEC"},
    {11029, u"WSA_QOS_ESDMODEOBJ"},
    {11030, u"WSA_QOS_ESHAPERATEOBJ"},
    {11031, u"WSA_QOS_RESERVED_PETYPE"},
};

}  // namespace

KivNetwork::KivNetwork(MemoryIniFile& configuration, TimeKeeper& timeKeeper) : timeKeeper(timeKeeper)
{
    KIV_LOG(u"Starting...");
    // The system's sockets need no start-up of their own.
    readConfiguration(configuration);
    KIV_LOG(u"Done.");
}

KivNetwork::~KivNetwork()
{
    KIV_LOG(u"Cleaning up...");
    KIV_LOG(u"Done.");
}

void KivNetwork::readConfiguration(MemoryIniFile& configuration)
{
    // The section is named after the class record. A missing bEmulateLocalhost is written as true
    // before it is read, so the key appears in the configuration where the user can change it.
    const std::u16string& section = classRecord.name;
    if (!configuration.hasKey(section, u"bEmulateLocalhost"))
        configuration.setBool(section, u"bEmulateLocalhost", true);
    bEmulateLocalhost = configuration.getBool(section, u"bEmulateLocalhost");
}

std::u16string KivNetwork::getWSAErrorString(int errorCode)
{
    // Linear scan of the table. An unknown number is logged in hex, so 10000 appears as 00002710,
    // and the empty name is returned.
    for (const SocketErrorName& entry : kSocketErrorNames)
        if (entry.code == errorCode)
            return entry.name;
    KIV_LOG(u"Unknown WSA error: %08x", errorCode);
    return u"";
}

uint16_t KivNetwork::takeEmulatedPort()
{
    // Post-increment: the first call registers and returns port 1, the next port 2, whatever port
    // the connection asked for.
    openEmulatedPorts.insert(nextEmulatedPort);
    return nextEmulatedPort++;
}

bool KivNetwork::isEmulatedEndpoint(const NetAddress& address) const
{
    return address.isLocalhost() && openEmulatedPorts.contains(address.getPort());
}

void KivNetwork::closeEmulatedEndpoint(const NetAddress& address)
{
    // The port is released first, then every datagram queued for exactly this address is erased,
    // so nothing addressed to the closed endpoint lingers.
    openEmulatedPorts.erase(address.getPort());
    flushEmulatedPackets(address);
}

int KivNetwork::queueEmulatedPacket(std::span<const uint8_t> bytes, const NetAddress& from, const NetAddress& to)
{
    // The length test matches what a real UDP send accepts, and an empty datagram passes. The
    // stamp from getTime is what dropExpiredPackets measures the lifetime against.
    if (bytes.size() > size_t(kMaxEmulatedDatagram))
        return SocketError::kMessageTooLong;
    emulatedPackets.push_back(std::make_unique<EmulatedPacket>(bytes, from, to, getTime()));
    return SocketError::kNone;
}

std::optional<int> KivNetwork::takeEmulatedPacket(const NetAddress& own, std::span<uint8_t> buffer, NetAddress& from)
{
    dropExpiredPackets(getTime());
    // Matches the exact address, or a broadcast to own's port, so one broadcast datagram goes to
    // whichever receiver on that port polls first.
    auto isForOwn = [&](const std::unique_ptr<EmulatedPacket>& packet) {
        return packet->to == own || (isBroadcast(packet->to) && packet->to.getPort() == own.getPort());
    };
    for (auto waiting = std::find_if(emulatedPackets.begin(), emulatedPackets.end(), isForOwn);
         waiting != emulatedPackets.end(); waiting = std::find_if(waiting, emulatedPackets.end(), isForOwn)) {
        // Each match is removed before its size is checked. For example, a 300-byte datagram
        // polled with a 256-byte buffer is discarded, and the search resumes at the element that
        // followed it.
        std::unique_ptr<EmulatedPacket> packet = std::move(*waiting);
        waiting = emulatedPackets.erase(waiting);
        // Datagrams longer than any receiver's buffer are refused when queued;
        // a receiver with a smaller buffer loses the datagram, as with a socket.
        if (packet->data.size() > buffer.size())
            continue;
        if (!packet->data.empty())  // an empty datagram has no bytes to copy (nor a buffer)
            std::memcpy(buffer.data(), packet->data.data(), packet->data.size());
        from = packet->from;
        return int(packet->data.size());
    }
    return std::nullopt;
}

void KivNetwork::flushEmulatedPackets(const NetAddress& address)
{
    // Only exact matches go; broadcasts stay until a receiver on their port takes them or they
    // expire.
    std::erase_if(emulatedPackets, [&](const std::unique_ptr<EmulatedPacket>& packet) { return packet->to == address; });
    KIV_LOG(u"Flushed packets for %s, queue length is now %d.", address.toString(), int(emulatedPackets.size()));
}

double KivNetwork::getTime()
{
    return timeKeeper.getTime();
}

void KivNetwork::dropExpiredPackets(double now)
{
    // Queued in time order: the expired ones are the oldest.
    while (!emulatedPackets.empty() && emulatedPackets.front()->time + kEmulatedLifetime < now)
        emulatedPackets.pop_front();
}
