#include "net/Node.h"

#include "net/HostId.h"
#include "net/NetHost.h"

#include <algorithm>
#include <iterator>

namespace {

// Larger than any round trip, so that "no datagram acknowledged" stands out.
constexpr double kNoRoundTrip = 1000000.0;
// How far one acknowledged datagram moves resendShare.
constexpr double kResendShareStep = 0.02;

}  // namespace

Node::Node(NetHost& host) : nodeUID(drawHostId()), lastReceiveTime(host.now()), host(host) {}

// The queues go in reverse order of declaration: unacknowledged datagrams
// first, then the partial packet, then what waited out of order.
Node::~Node() = default;

bool Node::newIncoming(std::unique_ptr<Packet> payload)
{
    // The host filters these out; a payload that slipped through would only
    // be a duplicate, so it goes the way of one.
    if (payload->sequence <= sequenceIn)
        return true;
    insertBySequence(inQarrived, std::move(payload));
    takeContiguous();
    releaseComplete();
    return !isReassemblyOversize();
}

void Node::insertBySequence(PacketQueue& list, std::unique_ptr<Packet> payload)
{
    auto position = list.end();
    while (position != list.begin()) {
        auto previous = std::prev(position);
        if ((*previous)->sequence == payload->sequence)
            return;
        if ((*previous)->sequence < payload->sequence)
            break;
        position = previous;
    }
    if (position != list.end())
        host.countOutOfOrder();
    list.insert(position, std::move(payload));
}

void Node::takeContiguous()
{
    while (!inQarrived.empty() && inQarrived.front()->sequence == sequenceIn + 1) {
        inQcontiguous.push_back(std::move(inQarrived.front()));
        inQarrived.pop_front();
        ++sequenceIn;
        lastReceiveTime = host.now();
    }
}

void Node::releaseComplete()
{
    for (;;) {
        auto last = std::find_if(inQcontiguous.begin(), inQcontiguous.end(),
                                 [](const std::unique_ptr<Packet>& fragment) { return !fragment->bMoreFragments; });
        if (last == inQcontiguous.end())
            return;
        joinAndRelease(size_t(std::distance(inQcontiguous.begin(), last)) + 1);
    }
}

void Node::joinAndRelease(size_t fragmentCount)
{
    if (fragmentCount == 1) {
        // The usual packet of one fragment goes on without a copy.
        host.takeReady(std::move(inQcontiguous.front()));
        inQcontiguous.pop_front();
        return;
    }
    int32_t total = 0;
    for (size_t i = 0; i < fragmentCount; ++i)
        total += inQcontiguous[i]->usedLength();
    auto whole = std::make_unique<Packet>(Packet::kStandardFlags, total);
    for (size_t i = 0; i < fragmentCount; ++i) {
        inQcontiguous.front()->appendTo(*whole);
        inQcontiguous.pop_front();
    }
    whole->rewindToRead();
    host.takeReady(std::move(whole));
}

bool Node::isReassemblyOversize() const
{
    if (inQcontiguous.size() > kMaxFragmentsPerPacket)
        return true;
    int64_t total = 0;
    for (const std::unique_ptr<Packet>& fragment : inQcontiguous)
        total += fragment->usedLength();
    return total > kMaxPacketBytes;
}

void Node::processAck()
{
    double best = kNoRoundTrip;
    double now = host.now();
    bool bMovedOn = false;
    bool bAnyResent = false;
    while (!outQunacked.empty() && outQunacked.front()->sequence <= sequenceAcked) {
        best = std::min(best, now - outQunacked.front()->time);
        bool bResent = resentSequences.erase(outQunacked.front()->sequence) > 0;
        resendShare += ((bResent ? 1.0 : 0.0) - resendShare) * kResendShareStep;
        bAnyResent = bAnyResent || bResent;
        outQunacked.pop_front();
        bMovedOn = true;
    }
    if (bMovedOn)
        timerResends = 0;
    // An acknowledgement that covers a resent datagram times no round trip:
    // it may answer any copy, and what followed the lost one waited for it
    // at the peer before it could be acknowledged.
    if (best < kNoRoundTrip && !bAnyResent)
        ping = ping * 0.9 + best * 0.1;
}

Packet* Node::findUnacked(int32_t sequence) const
{
    // Ascending and without gaps from the oldest kept, so the entry sits at a
    // known distance from the front.
    if (outQunacked.empty())
        return nullptr;
    int64_t index = int64_t(sequence) - outQunacked.front()->sequence;
    if (index < 0 || index >= int64_t(outQunacked.size()))
        return nullptr;
    Packet* candidate = outQunacked[size_t(index)].get();
    return candidate->sequence == sequence ? candidate : nullptr;
}

int32_t Node::getResendRequest()
{
    if (inQarrived.empty())
        return 0;
    int32_t firstMissing = 0;
    int32_t expected = sequenceIn + 1;
    for (const std::unique_ptr<Packet>& waiting : inQarrived) {
        if (waiting->sequence > expected) {
            if (firstMissing == 0)
                firstMissing = expected;
            int32_t candidate = std::max(expected, lastResendRequest + 1);
            if (candidate < waiting->sequence) {
                lastResendRequest = candidate;
                return candidate;
            }
        }
        expected = waiting->sequence + 1;
    }
    lastResendRequest = firstMissing;
    return firstMissing;
}

std::vector<int32_t> Node::getResendRequests()
{
    std::vector<int32_t> requests;
    if (inQarrived.empty())
        return requests;
    // Whatever waits, waits on sequenceIn + 1 (takeContiguous took the rest).
    requests.push_back(sequenceIn + 1);
    for (size_t turn = 1; turn < kMaxResendRequests; ++turn) {
        int32_t next = getResendRequest();
        if (next > 0 && std::find(requests.begin(), requests.end(), next) == requests.end())
            requests.push_back(next);
    }
    return requests;
}

Packet* Node::resendFor(int32_t sequence, double now)
{
    Packet* sent = findUnacked(sequence);
    if (!sent)
        return nullptr;
    double gate = ping * kResendGateRoundTrips;
    if (sent == outQunacked.front().get())
        gate *= std::max(kMinOldestGateShare, 1.0 - kOldestGateShrinkPerResendShare * resendShare);
    return now > sent->time + gate ? sent : nullptr;
}

double Node::timerResendInterval() const
{
    double interval = ping * kTimerResendRoundTrips + kTimerResendSlack;
    double ceiling = std::max(interval, kMaxTimerResendInterval);
    for (int32_t i = 0; i < timerResends && interval < ceiling; ++i)
        interval *= 2.0;
    return std::min(interval, ceiling);
}

Packet* Node::resendOnTimer(double now)
{
    if (outQunacked.empty())
        return nullptr;
    Packet* oldest = outQunacked.front().get();
    return now > oldest->time + timerResendInterval() ? oldest : nullptr;
}

void Node::noteResent(const Packet& datagram, bool bByTimer)
{
    resentSequences.insert(datagram.sequence);
    if (bByTimer)
        ++timerResends;
}

void Node::earnResendAllowance(int32_t bytes)
{
    resendAllowance = std::min(kMaxResendAllowance, resendAllowance + kResendAllowanceShare * bytes);
}

bool Node::takeResendAllowance(int32_t bytes)
{
    if (resendAllowance < bytes)
        return false;
    resendAllowance -= bytes;
    return true;
}

bool Node::isInReceiveWindow(uint32_t sequence) const
{
    return int64_t(sequence) > sequenceIn && int64_t(sequence) <= int64_t(sequenceIn) + kReceiveWindow;
}
