// Payload bytes into the command walk of a client role that holds a small
// world (the server's initial state: a root with objects, one holding a child
// of its own). Whatever the payload says, the client must neither crash nor
// leave its object map and tree out of step.
#include "ReplicationWorld.h"

#include "engine/ByteBuffer.h"
#include "engine/MemoryIniFile.h"
#include "engine/TimeKeeper.h"
#include "net/KivNetwork.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Engine {
    ManualClock clock;
    ManualSleeper sleeper{clock};
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper{sleeper, bTickWhilePaused};
    MemoryIniFile configuration{ByteBuffer()};
    KivNetwork network{configuration, timeKeeper};
};

// The initial state a server with a small world sends.
std::vector<uint8_t> initialState()
{
    ReplicaServer server;
    server.registerObject(new ReplicaRoot, 1);
    KivBase* parent = server.root;
    for (int i = 0; i < 4; ++i) {
        auto* object = new ReplicaObject;
        server.registerObject(object);
        parent->addChild(object);
        if (i == 1)
            parent = object;  // the later ones are grandchildren
    }
    Packet packet;
    server.writeInitialState(&packet);
    return std::vector<uint8_t>(packet.data(), packet.data() + packet.usedLength());
}

// Every registered object is reachable through the map under its own UID,
// and every parent link of a registered object ends at the role.
void checkWorld(NetRole& role)
{
    for (const auto& [uid, object] : role.objectMap) {
        if (object->objectUID != int32_t(uid))
            std::abort();
        int depth = 0;
        for (BasicLink* up = object->pParent; up; up = up->pParent)
            if (++depth > int(role.objectMap.size()) + 1)
                std::abort();  // a cycle
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    static const std::vector<uint8_t> world = initialState();
    auto client = std::make_unique<ReplicaClient>();
    engine.network.THEROLE = client.get();
    client->processPayload(*Packet::fromBytes(world.data(), int32_t(world.size())));
    client->processPayload(*Packet::fromBytes(data, int32_t(size)));
    checkWorld(*client);
    engine.network.THEROLE = nullptr;
    return 0;
}
