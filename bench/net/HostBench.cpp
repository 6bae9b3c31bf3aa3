// What the connection layer costs per datagram: two hosts on the emulated
// loopback, one sending full 512-byte packets, the other taking them in.
#include "headless/LoopbackLine.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kDatagrams = 10000;

struct CountingHost : NetHost {
    CountingHost(bool bServer) : NetHost(1, bServer, u"QZ7", 3.79, u"B")
    {
        connection = new NetConnection(NetAddress(NetAddress::kLocalhostIP, 0));
        bOwnsConnection = true;
        maxConnections = 2;
    }
    void processPayload(Packet& packet) override { bytes += packet.usedLength(); }
    int64_t bytes = 0;
};

struct Pair {
    Pair()
    {
        client.sendConnect(server.connection->address);
        for (int i = 0; i < 3; ++i) {
            server.update();
            client.update();
        }
    }
    // The clock the hosts run on, the network service on it, the English texts.
    LoopbackHost loopback;
    CountingHost server{true};
    CountingHost client{false};
};

// Sends and receives 10,000 packets of the given size, each one datagram; the client
// acknowledges every hundred so the sender's queue stays short.
void BM_HostRoundOf10000Datagrams(benchmark::State& state)
{
    Pair pair;
    Packet payload;
    for (int i = 0; i < int(state.range(0)); ++i) {
        uint8_t byte = uint8_t(i);
        payload.doBits(byte, 8);
    }
    Packet empty;
    int64_t wireBytes = 0;
    for (auto _ : state) {
        int64_t before = pair.server.connection->getStats()->bytesOut;
        for (int i = 0; i < kDatagrams; ++i) {
            pair.server.sendToAll(payload);
            if (i % 100 == 99) {
                pair.client.update();
                pair.client.sendToAll(empty);
                pair.server.update();
            }
        }
        pair.client.update();
        wireBytes += pair.server.connection->getStats()->bytesOut - before;
    }
    state.counters["ns_per_datagram"] =
        benchmark::Counter(double(state.iterations()) * kDatagrams, benchmark::Counter::kIsRate |
                                                                         benchmark::Counter::kInvert);
    state.counters["datagrams_per_second"] =
        benchmark::Counter(double(state.iterations()) * kDatagrams, benchmark::Counter::kIsRate);
    state.counters["wire_bytes_per_datagram"] = double(wireBytes) / (double(state.iterations()) * kDatagrams);
    state.counters["payload_bytes"] = double(payload.usedLength());
}
BENCHMARK(BM_HostRoundOf10000Datagrams)->Arg(16)->Arg(511)->Unit(benchmark::kMillisecond);

// The receiving host's own work on one full datagram: the bytes are prepared
// once, and each iteration hands a fresh copy to the host's dispatch.
void BM_HostProcessesFull512ByteDatagram(benchmark::State& state)
{
    Pair pair;
    Node& serverSide = *pair.client.nodes.front();
    Packet payload;
    // The largest packet that still travels in one datagram.
    for (int i = 0; i < 511; ++i) {
        uint8_t byte = uint8_t(i);
        payload.doBits(byte, 8);
    }
    pair.server.sendToAll(payload);
    Packet* sent = pair.client.connection->receive();
    auto bytes = std::vector<uint8_t>(sent->data(), sent->data() + sent->usedLength());
    NetAddress from = sent->address;
    for (auto _ : state) {
        // The same datagram again, made new by forgetting that it was taken.
        serverSide.sequenceIn = 0;
        auto datagram = Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
        datagram->address = from;
        pair.client.serviceInPacket(*datagram);
        if (pair.client.inQready.size() != 1)
            state.SkipWithError("the datagram was not taken");
        pair.client.inQready.clear();
    }
    benchmark::DoNotOptimize(serverSide.sequenceIn);
}
BENCHMARK(BM_HostProcessesFull512ByteDatagram);

// The host's work on one CONNECT of a flood of 60,000 a second, each forged
// from a source of its own (a million of them): the second's ACCEPTs go to
// the first few, and the others cost their reading, a hash and a count.
void BM_HostTakesAForgedConnectOfAFlood(benchmark::State& state)
{
    constexpr double kFloodPerSecond = 60000.0;
    constexpr uint32_t kForgedNet = 0x7F640000;
    constexpr uint32_t kForgedSources = 1000000;
    LoopbackHost loopback;
    CountingHost server{true};
    CountingHost knocker{false};
    knocker.sendConnect(server.connection->address);
    Packet* knock = server.connection->receive();
    if (!knock) {
        state.SkipWithError("no CONNECT was sent");
        return;
    }
    const auto bytes = std::vector<uint8_t>(knock->data(), knock->data() + knock->usedLength());
    uint32_t forged = 0;
    for (auto _ : state) {
        auto datagram = Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
        datagram->address = NetAddress(kForgedNet + forged++ % kForgedSources, 23999);
        server.serviceInPacket(*datagram);
        loopback.clock.advance(1.0 / kFloodPerSecond);
    }
    if (!server.nodes.empty())
        state.SkipWithError("a forged CONNECT joined");
}
BENCHMARK(BM_HostTakesAForgedConnectOfAFlood);

}  // namespace
