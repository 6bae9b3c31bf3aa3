/*
 * Implements the game's UDP endpoint. Construction picks an emulated endpoint or a real socket,
 * opened in fixed steps whose failures either end the game or, through tryOpen, are collected as
 * text. sendBytes and receiveBytes route in-process traffic through the network service's queue
 * and everything else through the socket. receive adds the loss and latency simulation and a
 * per-poll cap on top of receiveRaw. Traffic is counted in buckets that getStats rolls forward
 * with engine time.
 */
#include "net/NetConnection.h"

#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "net/KivNetwork.h"
#include "net/PlayerText.h"
#include "net/SimulatedLine.h"
#include "net/StatsLabel.h"
#include "platform/UdpSocket.h"

#include <algorithm>
#include <span>

namespace {

// The lines of opening belong to the constructor, whichever step writes them.
constexpr std::u16string_view kOpeningFunction = u"NetConnection::NetConnection";

template <class... Args>
void logOpening(std::u16string_view format, const Args&... args)
{
    Logger::logFrom(kOpeningFunction, formatString(format, args...));
}

KivNetwork& activeNetwork()
{
    KIV_ASSERT(KivNetwork::active() != nullptr);
    return *KivNetwork::active();
}

void countDatagram(int32_t& packets, int32_t& bytes, int32_t& payloadBytes, int32_t length)
{
    // Example: a 100-byte datagram adds 1 packet, 100 payload bytes, and 100 plus
    // kDatagramOverhead to bytes.
    packets += 1;
    bytes += length + ConnectionStats::kDatagramOverhead;
    payloadBytes += length;
}

}  // namespace

NetConnection::NetConnection(const NetAddress& localAddress) : NetConnection(localAddress, nullptr) {}

NetConnection::NetConnection(const NetAddress& localAddress, std::u16string* failure)
    : address(localAddress),
      network(activeNetwork()),
      receiveBuffer(std::make_unique<uint8_t[]>(size_t(kDatagramBufferBytes))),
      pOpenFailure(failure)
{
    if (address.isLocalhost() && network.bEmulateLocalhost)
        openEmulated();
    else
        openSocket();
    // In collecting mode, Done is logged only when no failure was written.
    if (!failure || failure->empty())
        logOpening(u"Done.");
    // The caller's string is reachable only while opening; clearing the pointer keeps later code
    // from writing through it.
    pOpenFailure = nullptr;
    // A tester's poor network, asked for in the environment.
    if (std::optional<SimulatedLine> line = SimulatedLine::fromEnvironment())
        line->applyTo(*this);
}

std::unique_ptr<NetConnection> NetConnection::tryOpen(const NetAddress& localAddress, std::u16string& failure)
{
    // Cleared first because an empty string means success. A failed step always writes non-empty
    // text, and the half-built connection is then destroyed, undoing what it registered.
    failure.clear();
    std::unique_ptr<NetConnection> opened(new NetConnection(localAddress, &failure));
    if (!failure.empty())
        opened.reset();
    return opened;
}

NetConnection::~NetConnection()
{
    // Undoes what opening registered: the emulated port and its queued datagrams, or the socket's
    // in-process port.
    if (bEmulated)
        network.closeEmulatedEndpoint(address);
    if (inProcessSocketPort)
        network.inProcessSocketPorts.erase(*inProcessSocketPort);
}

void NetConnection::openEmulated()
{
    bEmulated = true;
    // The port asked for means nothing here: emulated endpoints are numbered
    // in the order they open.
    address.setPort(network.takeEmulatedPort());
    logOpening(u"Creating emulated localhost connection: %s.", address.toString());
}

void NetConnection::openSocket()
{
    socket = std::make_unique<UdpSocket>();
    // The socket is made non-blocking as it is made.
    if (!openSocketStep(socket->open(), u"SOCKET_ERROR") ||
        !openSocketStep(socket->setReceiveBufferSize(kSocketReceiveBufferBytes),
                        u"setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*) &receiveBufferSize, sizeof(int))") ||
        !openSocketStep(socket->setBroadcast(true),
                        u"setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, sizeof(int))"))
        return;
    logOpening(u"Binding to address: %s.", address.toString());
    SocketAddress bound;
    if (!openSocketStep(socket->bind(address.getSockAddr()), u"bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)") ||
        !openSocketStep(socket->getLocalAddress(bound),
                        u"getsockname(wsaSocket,address.getSockAddr(),&sizeofSockAddr)"))
        return;
    // Taking the address from getsockname turns port 0 into the port the system chose, which
    // inProcessAddress and the registration below rely on.
    address = NetAddress::fromSockAddr(bound);
    logOpening(u"Bound to address: %s.", address.toString());
    if (std::optional<NetAddress> inProcess = inProcessAddress()) {
        inProcessSocketPort = inProcess->getPort();
        network.inProcessSocketPorts.insert(*inProcessSocketPort);
    }
    // The system grants twice what it was asked, the half for its own
    // bookkeeping, up to its limit.
    int granted = 0;
    if (socket->getReceiveBufferSize(granted) == SocketError::kNone)
        logOpening(u"Receive buffer: %d bytes (%d asked for).", granted, kSocketReceiveBufferBytes);
}

bool NetConnection::openSocketStep(int error, const char16_t* statement)
{
    // On success it passes through. On failure the step and error name are composed; in collecting
    // mode they are logged and turned into the player's text, otherwise they go to the fatal
    // report.
    if (error == SocketError::kNone)
        return true;
    std::u16string what = formatString(u"%s failed with error %s.", statement, KivNetwork::getWSAErrorString(error));
    if (pOpenFailure) {
        logOpening(u"%s", what);
        *pOpenFailure = openFailureForPlayer(error, what);
        return false;
    }
    // A game that cannot open the socket it was built with cannot play at all.
    ErrorManager::fail(ErrorManager::errorReport(what, std::u16string(kOpeningFunction), __FILE__, __LINE__));
    return false;
}

std::u16string NetConnection::openFailureForPlayer(int error, const std::u16string& technical) const
{
    // The one failure a player can do something about: closing the other
    // program, or choosing another port. Without a language loaded there are
    // no words, and an empty failure would pass for success.
    std::u16string portInUse = playerText(STR_NETPORTINUSE);
    // Example: kAddressInUse on port 7777 with the text loaded gives that text formatted with
    // 7777. Every other case falls back to the technical line, which is never empty.
    if (error == SocketError::kAddressInUse && !portInUse.empty())
        return formatString(portInUse, int(address.getPort()));
    return technical;
}

void NetConnection::sendRaw(Packet& packet, const NetAddress& destination)
{
    // The stamp goes on before sending, and the datagram is counted whatever sendBytes returned.
    packet.time = network.getTime();
    int error = sendBytes(packet, destination);
    if (error != SocketError::kNone)
        logLimited(sendFailureLines, u"NetConnection::sendRaw",
                   [&] { return formatString(u"WARNING: sendto() failed with error %s.", KivNetwork::getWSAErrorString(error)); });
    ConnectionStats* stats = getStats();
    countDatagram(stats->packetsOut, stats->bytesOut, stats->payloadBytesOut, packet.usedLength());
}

std::optional<NetAddress> NetConnection::inProcessAddress() const
{
    if (bEmulated)
        return address;
    if (!network.bEmulateLocalhost || !(address.getIP() == 0 || address.isLocalhost()))
        return std::nullopt;
    return NetAddress(NetAddress::kLocalhostIP, address.getPort());
}

bool NetConnection::isInProcessPeer(const NetAddress& peer) const
{
    // Each side checks for the other kind: an emulated endpoint asks whether the peer is a
    // registered socket port, and a socket asks whether the peer is an open emulated endpoint.
    if (bEmulated)
        return network.isInProcessSocket(peer);
    return inProcessSocketPort && network.isEmulatedEndpoint(peer);
}

void NetConnection::logLimited(LogLineLimiter& lines, std::u16string_view function,
                               const std::function<std::u16string()>& makeLine)
{
    if (std::optional<std::u16string> line = lines.line(network.getTime(), makeLine))
        Logger::logFrom(function, *line);
}

void NetConnection::logHeldBackFailures()
{
    const double now = network.getTime();
    if (std::optional<std::u16string> line = sendFailureLines.heldBackLine(now, u"failed sends"))
        Logger::logFrom(u"NetConnection::sendRaw", *line);
    if (std::optional<std::u16string> line = receiveFailureLines.heldBackLine(now, u"failed receives"))
        Logger::logFrom(u"NetConnection::receiveBytes", *line);
}

int NetConnection::sendBytes(const Packet& packet, const NetAddress& destination)
{
    std::span<const uint8_t> bytes(packet.data(), size_t(packet.usedLength()));
    std::optional<NetAddress> inProcess = inProcessAddress();
    // The queue carries every send from an emulated endpoint and a socket's sends to open emulated
    // endpoints. inProcess is set in both cases, and naming it as sender brings the reply back
    // through the queue.
    if (bEmulated || (inProcess && network.isEmulatedEndpoint(destination)))
        return network.queueEmulatedPacket(bytes, *inProcess, destination);
    return socket->sendTo(bytes, destination.getSockAddr());
}

Packet* NetConnection::receiveRaw()
{
    int length = 0;
    NetAddress sender;
    bool bInProcess = false;
    if (!receiveBytes(length, sender, bInProcess))
        return nullptr;
    receivePacket = Packet::fromBytes(receiveBuffer.get(), length);
    receivePacket->address = sender;
    receivePacket->bInProcess = bInProcess;
    receivePacket->time = network.getTime();
    ConnectionStats* stats = getStats();
    countDatagram(stats->packetsIn, stats->bytesIn, stats->payloadBytesIn, length);
    return receivePacket.get();
}

bool NetConnection::receiveBytes(int& length, NetAddress& sender, bool& bInProcess)
{
    std::span<uint8_t> buffer(receiveBuffer.get(), size_t(kDatagramBufferBytes));
    // The queue is polled before the socket. An emulated endpoint stops here with the queue's
    // result; a socket falls through to recvfrom only when the queue had nothing.
    if (std::optional<NetAddress> inProcess = inProcessAddress()) {
        std::optional<int> taken = network.takeEmulatedPacket(*inProcess, buffer, sender);
        length = taken.value_or(0);
        bInProcess = taken.has_value();
        if (taken || bEmulated)
            return taken.has_value();
    }
    ReceiveResult result = socket->receiveFrom(buffer);
    // Nothing waiting is the normal end of a poll; a reset is a peer that has
    // gone, which the host notices by its silence.
    bool bQuiet = result.error == SocketError::kWouldBlock || result.error == SocketError::kConnectionReset;
    if (!result.hasDatagram() && !bQuiet)
        logLimited(receiveFailureLines, u"NetConnection::receiveBytes", [&] {
            return formatString(u"WARNING: recvfrom() failed with error %s.", KivNetwork::getWSAErrorString(result.error));
        });
    length = result.length;
    sender = NetAddress::fromSockAddr(result.from);
    return result.hasDatagram();
}

Packet* NetConnection::receive()
{
    // datagramsThisPoll carries over between calls and is reset only by endPoll, so the cap counts
    // a whole poll of repeated receive calls.
    while (datagramsThisPoll < kMaxDatagramsPerPoll) {
        Packet* datagram = receiveRaw();
        if (!datagram)
            break;
        ++datagramsThisPoll;
        // One draw for every datagram, whatever the settings, so that the
        // generator runs the same with the simulation on or off.
        // A lost datagram ends the reading of this call, but not the release
        // of one held back: otherwise every loss would also delay what is
        // due, and at a high rate the held-back queue would only grow.
        if (simulatedLossRate > globalRandomReal()) {
            getStats()->packetsLost += 1;
            Packet* due = releaseHeldBack();
            return due ? due : endPoll();
        }
        if (!isSimulatingLatency())
            return datagram;
        // A datagram that is held back is not returned; the loop reads on, and when reading stops
        // a due datagram is released instead.
        if (!holdBack(*datagram))
            getStats()->packetsLost += 1;
    }
    Packet* due = releaseHeldBack();
    return due ? due : endPoll();
}

bool NetConnection::isSimulatingLatency() const
{
    return simulatedLatency != 0.0 || simulatedJitter != 0.0;
}

bool NetConnection::holdBack(Packet& datagram)
{
    if (inQsimulated.size() >= kMaxHeldBack)
        return false;
    // The copy is needed because the datagram lives in receivePacket, which the next receive
    // replaces.
    std::unique_ptr<Packet> copy = datagram.readSubPacket(datagram.usedLength());
    // Example: arrival at 10.0, latency 0.1, jitter 0.05 and a draw of 0.4 give a release time of
    // 10.12.
    copy->time = datagram.time + simulatedLatency + globalRandomReal() * simulatedJitter;
    inQsimulated.push_back(std::move(copy));
    return true;
}

Packet* NetConnection::releaseHeldBack()
{
    double now = network.getTime();
    // Scans in arrival order and releases the first datagram whose time has come, so with jitter a
    // later arrival can overtake an earlier one that is still waiting.
    auto due = std::find_if(inQsimulated.begin(), inQsimulated.end(),
                            [now](const std::unique_ptr<Packet>& packet) { return packet->time <= now; });
    if (due == inQsimulated.end())
        return nullptr;
    // Moved into receivePacket so the returned packet stays valid until the next receive.
    receivePacket = std::move(*due);
    inQsimulated.erase(due);
    return receivePacket.get();
}

Packet* NetConnection::endPoll()
{
    datagramsThisPoll = 0;
    logHeldBackFailures();
    return nullptr;
}

ConnectionStats* NetConnection::getStats()
{
    double now = network.getTime();
    if (statsHistory.empty()) {
        statsHistory.push_back(std::make_unique<ConnectionStats>(now));
        return statsHistory.back().get();
    }
    ConnectionStats& newest = *statsHistory.back();
    // The newest bucket is reused while now has not passed its endTime.
    if (newest.endTime >= now)
        return &newest;
    totalStats.add(newest);
    // Buckets follow each other without gaps: after a quiet spell each call
    // closes one more second.
    statsHistory.push_back(std::make_unique<ConnectionStats>(newest.endTime));
    ConnectionStats& opened = *statsHistory.back();
    // At most one old bucket is dropped per call. With the ten-second length, once a bucket ending
    // at 20 opens, a front bucket that starts before 10 is dropped.
    if (statsHistory.front()->startTime < opened.endTime - statsHistoryLength)
        statsHistory.pop_front();
    return &opened;
}

std::optional<StatsGraph> NetConnection::makeStatsGraph(int32_t ConnectionStats::*counter, float x0, float y0, float x1,
                                                        float y1, float z, const std::u16string& caption) const
{
    const size_t count = statsHistory.size();
    // Fewer than two buckets would make the x divisor count - 1 zero.
    if (count < 2)
        return std::nullopt;
    // The line never quite reaches the top: the largest value stands at 80%.
    double top = 0.001;
    for (const std::unique_ptr<ConnectionStats>& bucket : statsHistory)
        top = std::max(top, double((*bucket).*counter));
    // Example: a largest value of 400 gives scale 500, so 400 is drawn 80% of the way from y1
    // towards y0, and 0 sits on y1.
    const double scale = top * 1.25;
    StatsGraph graph{x0, y0, x1, y1, z, {}, {}};
    for (size_t i = 0; i < count; ++i) {
        double value = (*statsHistory[i]).*counter;
        // Bucket i lies at i/(count-1) of the width: the oldest at x0, the newest at x1.
        graph.points.push_back({float(x0 + double(i) / double(count - 1) * (x1 - x0)),
                                float(y1 + value / scale * (y0 - y1))});
    }
    const StatsGraph::Point newest = graph.points.back();
    // The newest value goes at the last point, the maximum truncated to an integer at the top-left
    // corner, and the caption at the bottom-left corner.
    graph.texts.push_back({newest.x, newest.y, kNewestValueFlags, formatString(u"%d", (*statsHistory.back()).*counter)});
    graph.texts.push_back({x0, y0, kTopValueFlags, formatString(u"%d", int32_t(top))});
    graph.texts.push_back({x0, y1, kCaptionFlags, caption});
    return graph;
}

void NetConnection::drawStatsGraph(StatsLabel& label, int32_t ConnectionStats::*counter, float x0, float y0, float x1,
                                   float y1, float z, const std::u16string& caption) const
{
    if (std::optional<StatsGraph> graph = makeStatsGraph(counter, x0, y0, x1, y1, z, caption))
        label.drawGraph(*graph);
}
