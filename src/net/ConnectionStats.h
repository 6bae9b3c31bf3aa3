#pragma once
// What passed through a connection in one second of engine time. A
// connection keeps a short history of these buckets for the debug graphs,
// and one more that sums every bucket it has closed.

#include "core/KivBase.h"

#include <cstdint>

class ConnectionStats : public KivBase {
public:
    // The replication commands counted in commandCounts' first row, by their
    // 2-bit code; the other rows are only reset and summed.
    static constexpr int kCommandRows = 4;
    static constexpr int kCommandKinds = 4;

    // IP and UDP headers, counted on top of every datagram's bytes.
    static constexpr int32_t kDatagramOverhead = 28;
    // The span of one bucket.
    static constexpr double kBucketSeconds = 1.0;

    // Every counter 0; the bucket spans one second from startTime.
    explicit ConnectionStats(double startTime = 0.0);

    // Sets every counter to 0; the span stays.
    void reset();
    // Adds other's counters to these.
    void add(const ConnectionStats& other);

    int32_t packetsOut = 0;
    int32_t packetsIn = 0;
    // Bytes including kDatagramOverhead per datagram.
    int32_t bytesOut = 0;
    int32_t bytesIn = 0;
    int32_t payloadBytesOut = 0;
    int32_t payloadBytesIn = 0;
    int32_t resendRequests = 0;
    int32_t resends = 0;
    // Dropped by the loss simulation.
    int32_t packetsLost = 0;
    // Payloads that arrived ahead of one sent before them.
    int32_t outOfOrder = 0;
    double startTime = 0.0;
    double endTime = kBucketSeconds;
    double duration = kBucketSeconds;
    int32_t commandCounts[kCommandRows][kCommandKinds] = {};
};
