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
#include <string>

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
    // moves ping a tenth of the way.
    void processAck();
    // The sent datagram with this sequence, or null.
    Packet* findUnacked(int32_t sequence) const;
    // The next gap to ask the peer for, lowest first and round and round
    // until filled; 0 when nothing is missing. Walks the gaps between the
    // waiting payloads, not every number in between.
    int32_t getResendRequest();

    // True when a sequence is newer than what was taken and within the window.
    bool isInReceiveWindow(uint32_t sequence) const;
    // True when the peer has left too many of our datagrams unacknowledged.
    bool hasTooManyUnacked() const { return outQunacked.size() > kMaxUnacked; }

    uint32_t nodeUID;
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

private:
    bool isReassemblyOversize() const;
    void joinAndRelease(size_t fragmentCount);

    NetHost& host;
};
