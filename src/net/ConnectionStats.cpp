#include "net/ConnectionStats.h"

namespace {

// Every int32 counter, for the operations that treat them all alike.
constexpr int32_t ConnectionStats::*kCounters[] = {
    &ConnectionStats::packetsOut,       &ConnectionStats::packetsIn,      &ConnectionStats::bytesOut,
    &ConnectionStats::bytesIn,          &ConnectionStats::payloadBytesOut, &ConnectionStats::payloadBytesIn,
    &ConnectionStats::resendRequests,   &ConnectionStats::resends,        &ConnectionStats::packetsLost,
    &ConnectionStats::outOfOrder,
};

}  // namespace

ConnectionStats::ConnectionStats(double startTime) : startTime(startTime), endTime(startTime + kBucketSeconds) {}

void ConnectionStats::reset()
{
    for (int32_t ConnectionStats::*counter : kCounters)
        this->*counter = 0;
    for (auto& row : commandCounts)
        for (int32_t& count : row)
            count = 0;
}

void ConnectionStats::add(const ConnectionStats& other)
{
    // Sums wrap like the counters of a long session always have, instead of
    // overflowing into undefined behaviour.
    auto wrappingSum = [](int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); };
    for (int32_t ConnectionStats::*counter : kCounters)
        this->*counter = wrappingSum(this->*counter, other.*counter);
    for (int row = 0; row < kCommandRows; ++row)
        for (int kind = 0; kind < kCommandKinds; ++kind)
            commandCounts[row][kind] = wrappingSum(commandCounts[row][kind], other.commandCounts[row][kind]);
}
