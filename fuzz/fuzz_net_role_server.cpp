// Payload bytes from a client into the command walk of a server role that
// holds a small world. The server runs only the requests clients may make;
// everything else must be refused without a crash and without touching the
// world.
#include "ReplicationWorld.h"
#include "headless/LoopbackLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LoopbackHost world;
    auto server = std::make_unique<ReplicaServer>();
    server->registerObject(new ReplicaRoot, 1);
    for (int i = 0; i < 3; ++i) {
        auto* object = new ReplicaObject;
        server->registerObject(object);
        server->root->addChild(object);
    }
    size_t objects = server->objectMap.size();
    server->processPayload(*Packet::fromBytes(data, int32_t(size)));
    // Clients may neither spawn nor delete: the map keeps its size.
    if (server->objectMap.size() != objects)
        std::abort();
    world.network.THEROLE = nullptr;
    return 0;
}
