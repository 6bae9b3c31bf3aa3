#pragma once
// One remote peer of a NetHost: a client's server, or one of a server's
// clients. On the receiving side it turns datagrams that arrive late, twice or
// out of order back into whole packets in sending order and hands them to its
// host; on the sending side it keeps what the peer has not acknowledged yet,
// measures the round trip and names the gaps to ask the peer for.
//
// Everything here is filled from datagrams of a stranger, so every queue has a
// bound: the host only lets in sequences within kReceiveWindow of what was
// taken in order, and a packet that keeps growing past the largest packet the
// game can write ends the peer instead of the memory.

#include "core/KivBase.h"
#include "core/NetAddress.h"
#include "core/Packet.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

class NetHost;

class Node : public KivBase {
public:
    using PacketQueue = std::deque<std::unique_ptr<Packet>>;

    // How far past sequenceIn a datagram may be and still be kept. Our own
    // senders put the largest packet (513 fragments) and a second of ticks
    // well inside it; a datagram further ahead is dropped and asked for again
    // once the gaps below it have filled.
    static constexpr int32_t kReceiveWindow = 1024;
    // The most a packet being joined may hold: the largest packet the game
    // writes, in as many fragments as the fragment rule cuts it into.
    static constexpr int32_t kMaxPacketBytes = Packet::kDefaultCapacity;
    static constexpr size_t kMaxFragmentsPerPacket = size_t(kMaxPacketBytes / 512 + 1);
    // Sent datagrams kept for resends. A peer acknowledges with every datagram
    // it sends, so only one that has stopped acknowledging gets near this.
    static constexpr size_t kMaxUnacked = 4096;
    static constexpr double kInitialPing = 0.25;
    // Resend requests one datagram carries: with its data message they fill
    // the flag byte's seven command bits.
    static constexpr size_t kMaxResendRequests = 6;
    // A datagram asked for again is resent once its last copy is this many
    // round trips old: a request written before that copy could have arrived
    // says nothing about it.
    static constexpr double kResendGateRoundTrips = 1.1;
    // Except the datagram the peer's progress waits on: the larger the share
    // of our datagrams that needed resending, the sooner its next copy may
    // follow, down to a quarter of the gate. On a bad line one copy a round
    // trip would leave the peer without anything in order for longer than
    // the time-out; on a good one the extra copies would be waste.
    static constexpr double kMinOldestGateShare = 0.25;
    static constexpr double kOldestGateShrinkPerResendShare = 2.5;
    // The oldest unacknowledged datagram goes again on its own after this
    // many round trips plus kTimerResendSlack (the peer answers at its next
    // network tick), the wait doubling with every such resend up to
    // kMaxTimerResendInterval, until the acknowledgement moves on.
    static constexpr double kTimerResendRoundTrips = 1.5;
    static constexpr double kTimerResendSlack = 0.1;
    static constexpr double kMaxTimerResendInterval = 2.0;
    // What a peer's requests may make us send again: every datagram sent
    // for the first time adds this share of its size, up to the most; every
    // copy sent on request takes its size. So each datagram may be asked for
    // once in its two copies: on a line that loses half our datagrams the
    // copies asked for stay within it (a third of what they may take, as the
    // copies are lost too), and a peer that holds his acknowledgement back
    // and asks for everything again cannot make us send more than three
    // times the game's own traffic to him, however large the window.
    static constexpr double kResendAllowanceShare = 2.0;
    static constexpr double kMaxResendAllowance = 65536.0;

    // Draws the node's id; the node hands whole packets to host.
    explicit Node(NetHost& host);
    ~Node() override;

    // Files a payload cut from a datagram whose sequence lies within the
    // window, and releases what has become whole. False when the peer has sent
    // a packet larger than any the game writes: the host then drops the peer.
    [[nodiscard]] bool newIncoming(std::unique_ptr<Packet> payload);
    // Sorted insert, walking from the end since nearly every payload is the
    // newest; a sequence already in the list is a duplicate and is dropped.
    void insertBySequence(PacketQueue& list, std::unique_ptr<Packet> payload);
    // Moves the payloads that continue sequenceIn to inQcontiguous.
    void takeContiguous();
    // Joins complete packets and hands them to the host's ready queue.
    void releaseComplete();
    // Drops what sequenceAcked covers; the shortest round trip among them
    // moves ping a tenth of the way, unless one of them was resent. Each
    // moves resendShare a fiftieth of the way.
    void processAck();
    // The sent datagram with this sequence, or null.
    Packet* findUnacked(int32_t sequence) const;
    // The next gap to ask the peer for, lowest first and round and round
    // until filled; 0 when nothing is missing. Walks the gaps between the
    // waiting payloads, not every number in between.
    int32_t getResendRequest();
    // The gaps one datagram asks for, at most kMaxResendRequests: first the
    // one everything waits on (sequenceIn + 1), then the others in turn.
    std::vector<int32_t> getResendRequests();

    // The sent datagram to send again for a request of the sequence, now;
    // null when there is none or its last copy is too recent (see the gates).
    Packet* resendFor(int32_t sequence, double now);
    // The oldest unacknowledged datagram when its timer has run out (a lost
    // tail that nobody can ask for), else null.
    Packet* resendOnTimer(double now);
    // The wait before the oldest unacknowledged datagram goes again unasked.
    double timerResendInterval() const;
    // Notes that the datagram went again: it no longer times a round trip,
    // and a timer resend backs the timer off.
    void noteResent(const Packet& datagram, bool bByTimer);

    // A datagram of bytes went for the first time.
    void earnResendAllowance(int32_t bytes);
    // Whether copies of bytes in all may go on request; they are taken
    // from the allowance when they may.
    [[nodiscard]] bool takeResendAllowance(int32_t bytes);

    // True when a sequence is newer than what was taken and within the window.
    bool isInReceiveWindow(uint32_t sequence) const;
    // True when the peer has left too many of our datagrams unacknowledged.
    bool hasTooManyUnacked() const { return outQunacked.size() > kMaxUnacked; }

    // The peer's public id: what the game's state names its player by.
    uint32_t nodeUID;
    // The 64 bits that open every datagram between us and this peer, both
    // ways: given in the ACCEPT to the peer's address alone, it is what
    // proves that a datagram comes from the other end. Whoever cannot read
    // the traffic between the two cannot know it; whoever can, can. Never
    // replicated, recorded or shown.
    uint64_t secret = 0;
    NetAddress address;
    int32_t sequenceAcked = 0;
    int32_t sequenceIn = 0;
    double ping = kInitialPing;
    double lastReceiveTime;
    std::u16string name;
    // Received payloads not yet in order, ascending sequence, no two alike.
    PacketQueue inQarrived;
    // Payloads taken in order that wait for the last fragment of their packet.
    PacketQueue inQcontiguous;
    // Datagrams sent and not yet acknowledged, ascending sequence.
    PacketQueue outQunacked;
    int32_t sequenceOut = 0;
    int32_t lastResendRequest = 0;
    // Timer resends since the acknowledgement last moved on.
    int32_t timerResends = 0;
    // The share of acknowledged datagrams that went more than once, smoothed.
    double resendShare = 0.0;
    // The bytes the peer's requests may still make us send again.
    double resendAllowance = 0.0;

private:
    bool isReassemblyOversize() const;
    void joinAndRelease(size_t fragmentCount);

    NetHost& host;
    // Unacknowledged datagrams that went more than once.
    std::set<int32_t> resentSequences;
};
