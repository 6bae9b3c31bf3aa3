// What a network tick pays to put the state of a wave on the wire and to take
// it off again: 20 objects with a position, a velocity, an angle, a few flags,
// a health count and a name, in one packet.

#include "BenchTargets.h"
#include "core/Packet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int kObjects = 20;
// A network tick is 50 ms; the state update of a wave may take a sliver of it.
constexpr double kGoalNanoseconds = 20000.0;

struct ObjectState {
    uint32_t uid = 0;
    float x = 0, y = 0, z = 0;
    float velocityX = 0, velocityY = 0;
    float angle = 0;
    double energy = 0;
    bool bVisible = false, bFiring = false, bShielded = false;
    int32_t health = 0;
    std::u16string name;

    void serialise(Packet& packet)
    {
        packet.doUInt(uid);
        packet.doVector(x, y, z);
        packet.doFloat16(velocityX);
        packet.doFloat16(velocityY);
        packet.doFloat16(angle);
        packet.doFloat(energy);
        packet.doBool(bVisible);
        packet.doBool(bFiring);
        packet.doBool(bShielded);
        packet.doInt(health);
        packet.doUString(name, 32);
    }
};

using World = std::array<ObjectState, kObjects>;

World makeWorld()
{
    World world;
    for (int i = 0; i < kObjects; ++i) {
        ObjectState& o = world[size_t(i)];
        o.uid = uint32_t(10 + i * 7);
        o.x = 40.0f * float(i);
        o.y = 480.0f - 13.5f * float(i);
        o.velocityX = -3.25f + float(i);
        o.velocityY = 0.5f * float(i);
        o.angle = 0.1f * float(i);
        o.energy = 100.0 - i;
        o.bVisible = true;
        o.bFiring = i % 3 == 0;
        o.bShielded = i % 5 == 0;
        o.health = 1000 - 37 * i;
        o.name = u"zorbel" + std::u16string(1, char16_t(u'A' + i));
    }
    return world;
}

void encode(World& world, Packet& packet)
{
    packet.resetForWriting();
    for (ObjectState& o : world)
        o.serialise(packet);
}

void BM_EncodeStateUpdate(benchmark::State& state)
{
    World world = makeWorld();
    Packet packet;
    for (auto _ : state) {
        encode(world, packet);
        benchmark::DoNotOptimize(packet.usedLength());
    }
    state.counters["bytes"] = packet.usedLength();
}
BENCHMARK(BM_EncodeStateUpdate);

void BM_DecodeStateUpdate(benchmark::State& state)
{
    World world = makeWorld();
    Packet written;
    encode(world, written);
    auto bytes = written.data();
    int32_t length = written.usedLength();
    World read;
    for (auto _ : state) {
        // A fresh reader of the bytes, as each datagram that arrives is.
        auto packet = Packet::fromBytes(bytes, length);
        for (ObjectState& o : read)
            o.serialise(*packet);
        if (packet->hasError())
            state.SkipWithError("the state update did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DecodeStateUpdate);

void checkGoals(const bench::Timings& timings)
{
    for (const char* name : {"BM_EncodeStateUpdate", "BM_DecodeStateUpdate"}) {
        auto found = timings.find(name);
        if (found == timings.end())
            continue;
        std::string goal = "< " + std::to_string(int(kGoalNanoseconds));
        bench::printTarget(std::string(name == std::string("BM_EncodeStateUpdate") ? "encode" : "decode") +
                               " 20-object state update",
                           found->second, "ns per packet", goal, found->second < kGoalNanoseconds);
    }
    // The host's own work on a full datagram: a frame's worth of peers must cost little.
    if (auto found = timings.find("BM_HostProcessesFull512ByteDatagram"); found != timings.end())
        bench::printTarget("host processing of a 512-byte datagram", found->second / 1000.0, "us", "< 2",
                           found->second < 2000.0);
    // A flood of forged CONNECTs at what a LAN carries must leave the host
    // most of a core: 60,000 a second at 2 us each take an eighth of one.
    if (auto found = timings.find("BM_HostTakesAForgedConnectOfAFlood"); found != timings.end())
        bench::printTarget("host's work on a forged CONNECT of a flood", found->second / 1000.0, "us", "< 2",
                           found->second < 2000.0);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, checkGoals);
}
