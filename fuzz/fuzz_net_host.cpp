// Raw datagram bytes into a server with one connected peer. The harness
// writes the connection's secret over the first two words (unless the input asks
// for a connection-level datagram) and mends every data message's CRC-32 where it
// can find one, so that the fuzzer reaches the reassembly code rather than
// stopping at the checks. The host must neither crash nor grow without bound.
#include "headless/LoopbackLine.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct World {
    World()
    {
        host.connection = new NetConnection(NetAddress(NetAddress::kLocalhostIP, 0));
        host.bOwnsConnection = true;
        host.maxConnections = 2;
        peer = std::make_unique<NetConnection>(NetAddress(NetAddress::kLocalhostIP, 0));
    }

    // The clock the hosts run on, the network service on it, the English texts.
    LoopbackHost loopback;
    NetHost host{1, true, u"QZ7", 3.79, u"S"};
    std::unique_ptr<NetConnection> peer;
};

// The first data message's CRC, when the header reads cleanly.
void mendCrc(std::vector<uint8_t>& bytes)
{
    auto packet = Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
    uint32_t sequence = 0, ack = 0, length = 0, crc = 0;
    uint64_t secret = 0;
    uint8_t flags = 0;
    NetHost::doSecret(*packet, secret);
    packet->doUInt(sequence);
    packet->doBit(flags, 0);
    packet->doUInt(ack);
    uint8_t command = 0;
    packet->doBits(command, 1);
    if (packet->hasError() || command != NetHost::DATA)
        return;
    packet->doUInt(length);
    packet->doRaw(crc);
    if (packet->hasError() || length > bytes.size())
        return;
    auto payload = packet->readSubPacket(int32_t(length));
    if (packet->hasError())
        return;
    // The packet keeps its cursor to itself: find the CRC word just before the payload.
    uint32_t fixed = payload->crc32();
    for (size_t at = 0; at + 4 + length <= bytes.size(); ++at)
        if (std::memcmp(&bytes[at], &crc, 4) == 0 &&
            (length == 0 || std::memcmp(&bytes[at + 4], payload->data(), length) == 0)) {
            std::memcpy(&bytes[at], &fixed, 4);
            return;
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static World world;
    if (size > 65536)
        return 0;
    if (world.host.nodes.empty()) {
        Node& node = world.host.addNode(world.peer->address, u"p");
        node.secret = 0x0506070801020304;
    }
    std::vector<uint8_t> bytes(data, data + size);
    bool bSpecial = size >= 4 && std::memcmp(data, "\xFB\xFC\xFD\xFE", 4) == 0;
    if (!bSpecial && size >= 8) {
        uint64_t secret = world.host.nodes.front()->secret;
        std::memcpy(bytes.data(), &secret, 8);
        mendCrc(bytes);
    }
    auto datagram = Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
    world.peer->sendRaw(*datagram, world.host.connection->address);
    world.host.update();
    for (const auto& node : world.host.nodes)
        if (node->inQarrived.size() > size_t(Node::kReceiveWindow) ||
            node->inQcontiguous.size() > Node::kMaxFragmentsPerPacket + 1)
            std::abort();
    while (world.peer->receive()) {
    }
    world.loopback.clock.advance(0.01);
    return 0;
}
