#pragma once
// One UDP endpoint of the game: a non-blocking socket bound to a local
// address or, for 127.0.0.1 while the emulated loopback is on, an endpoint in
// the network service's in-process queue with no socket at all. It sends and
// receives whole datagrams, can hold received datagrams back or drop them to
// play a poor network, and counts its traffic in one-second buckets.
//
// The connection keeps every packet it answers: an answer stays valid until
// the next receive, and the caller never deletes it.

#include "core/KivBase.h"
#include "core/NetAddress.h"
#include "net/ConnectionStats.h"
#include "net/RefusalLimits.h"
#include "net/StatsGraph.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class KivNetwork;
class Packet;
class StatsLabel;
class UdpSocket;

class NetConnection : public KivBase {
public:
    // Receives end (answer null once) after this many datagrams, so that a
    // flood cannot keep one network tick reading for ever; what is left is
    // read by the next tick. It is more than the socket's receive buffer
    // holds of the smallest datagrams (some 800 bytes of the system's
    // bookkeeping each): however long a busy machine took over a frame, one
    // tick reads whatever waited, and a peer's datagram waits behind a flood
    // for a tick at most.
    static constexpr int kMaxDatagramsPerPoll = 16384;
    // The most datagrams the latency simulation holds back; more arriving
    // while it is full are lost, as on a congested link.
    static constexpr size_t kMaxHeldBack = 256;
    // Where one received datagram is copied: larger than any datagram.
    static constexpr int kDatagramBufferBytes = 262144;
    // What the socket's receive buffer is asked to hold. The system grants
    // at most its limit (net.core.rmem_max); the log tells what it granted.
    // A flood is held by the poll above, which empties the buffer each tick.
    static constexpr int kSocketReceiveBufferBytes = 262144;
    // How long buckets are kept, in seconds.
    static constexpr double kDefaultStatsHistoryLength = 10.0;
    // The font's drawing flags of the graph's labels: the newest value, the
    // largest value at the top corner, the caption at the bottom corner.
    static constexpr int32_t kNewestValueFlags = 40;
    static constexpr int32_t kTopValueFlags = 3;
    static constexpr int32_t kCaptionFlags = 34;

    // Opens the socket on localAddress (port 0 lets the system choose), or an
    // emulated endpoint for 127.0.0.1 when the active network service
    // emulates it. A socket that cannot be opened ends the game. While the
    // service emulates 127.0.0.1, a socket on 127.0.0.1 or on every address
    // also hears the emulated endpoints, first, and answers them through the
    // service (KivNetwork).
    explicit NetConnection(const NetAddress& localAddress);
    // As the constructor, but a socket that cannot be opened (the port taken
    // by another program, say) gives null and the reason in failure instead
    // of ending the game: for addresses a player chooses. A port in use is
    // told in the player's words; the log has the socket's error.
    static std::unique_ptr<NetConnection> tryOpen(const NetAddress& localAddress, std::u16string& failure);
    // Closes the socket, or drops what still waits for the emulated endpoint.
    ~NetConnection() override;

    // Sends the packet's used bytes as one datagram and stamps the packet's
    // time. A failed send is logged (a line a second: a stranger's source may
    // name an address nothing reaches), not retried, and counted as sent.
    void sendRaw(Packet& packet, const NetAddress& destination);
    // Whether the peer at address lives in this program, beside a socket of
    // its own, and speaks with us through the in-process queue, which loses
    // nothing: the player at the computer that hosts a game, as his server
    // sees him, and that player's server, as he sees it.
    bool isInProcessPeer(const NetAddress& peer) const;
    // The next datagram as it arrived, with its sender and time; null when
    // none waits.
    Packet* receiveRaw();
    // The next datagram after the loss and latency simulation; null when none
    // is due.
    Packet* receive();

    // The bucket of the current second; a run of calls after a quiet spell
    // closes one second per call.
    ConnectionStats* getStats();

    // The debug graph of one counter of the buckets (&ConnectionStats::bytesIn,
    // say), framed by (x0, y0) top left and (x1, y1) bottom right at depth z,
    // with its caption below; none with fewer than two buckets.
    std::optional<StatsGraph> makeStatsGraph(int32_t ConnectionStats::*counter, float x0, float y0, float x1, float y1,
                                             float z, const std::u16string& caption) const;
    // Draws that graph with the label, when there is one.
    void drawStatsGraph(StatsLabel& label, int32_t ConnectionStats::*counter, float x0, float y0, float x1, float y1,
                        float z, const std::u16string& caption) const;

    // Where the connection is; after binding, the address actually bound.
    NetAddress address;
    // One-second buckets, oldest first.
    std::deque<std::unique_ptr<ConnectionStats>> statsHistory;
    // The sums of every closed bucket.
    ConnectionStats totalStats;
    // Buckets starting this long before the newest bucket's end are dropped.
    double statsHistoryLength = kDefaultStatsHistoryLength;
    bool bEmulated = false;

    // The poor network to play, for testers; nothing in the game sets them
    // (a tester can, through the environment: SimulatedLine).
    // Each received datagram is delayed by simulatedLatency plus up to
    // simulatedJitter seconds, and dropped with the chance simulatedLossRate.
    double simulatedLatency = 0.0;
    double simulatedJitter = 0.0;
    double simulatedLossRate = 0.0;

    // Datagrams held back by the latency simulation, in arrival order.
    std::deque<std::unique_ptr<Packet>> inQsimulated;

private:
    void openEmulated();
    NetConnection(const NetAddress& localAddress, std::u16string* failure);
    void openSocket();
    // False when the step failed and a failure is being collected.
    bool openSocketStep(int error, const char16_t* statement);
    // What the player reads about a socket that could not be opened.
    std::u16string openFailureForPlayer(int error, const std::u16string& technical) const;
    // Where this connection hears emulated endpoints: its own address when
    // it is one, 127.0.0.1 and its port for a socket that 127.0.0.1 reaches;
    // none when the service emulates nothing.
    std::optional<NetAddress> inProcessAddress() const;
    int sendBytes(const Packet& packet, const NetAddress& destination);
    // bInProcess: the datagram came through the in-process queue.
    bool receiveBytes(int& length, NetAddress& sender, bool& bInProcess);
    bool isSimulatingLatency() const;
    // Holds a copy of datagram back until its time; false when the queue is full.
    bool holdBack(Packet& datagram);
    Packet* releaseHeldBack();
    Packet* endPoll();
    // A failure's line, unless one of its kind went within the last second.
    void logLimited(LogLineLimiter& lines, std::u16string_view function,
                    const std::function<std::u16string()>& makeLine);
    // The counts of failures left out, once their second is over.
    void logHeldBackFailures();

    KivNetwork& network;
    std::unique_ptr<UdpSocket> socket;
    std::unique_ptr<uint8_t[]> receiveBuffer;
    // The last datagram answered; refilled by every receive.
    std::unique_ptr<Packet> receivePacket;
    int datagramsThisPoll = 0;
    // Where an opening failure goes instead of the fatal report; null: fatal.
    std::u16string* pOpenFailure = nullptr;
    // The port of 127.0.0.1 at which this socket hears the in-process queue,
    // registered with the network service; none for an emulated endpoint.
    std::optional<uint16_t> inProcessSocketPort;
    // A line a second of failed sends and of failed receives.
    LogLineLimiter sendFailureLines;
    LogLineLimiter receiveFailureLines;
};
