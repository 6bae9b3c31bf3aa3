// Payload bytes into the command walk of a client role that holds a small
// world (the server's initial state: a root with objects, one holding a child
// of its own). Whatever the payload says, the client must neither crash nor
// leave its object map and tree out of step. A peer may spawn any object
// class, visible ones included: the game runs, started to its main menu, so
// that as in the game they find its drawing device and everything its loader
// registered.
#include "GameAtMainMenu.h"
#include "ReplicationWorld.h"
#include "headless/LoopbackLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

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
    HeadlessProgram& program = gameAtMainMenu();
    static LoopbackHost world;
    static const std::vector<uint8_t> initial = initialState();
    auto client = std::make_unique<ReplicaClient>();
    client->processPayload(*Packet::fromBytes(initial.data(), int32_t(initial.size())));
    client->processPayload(*Packet::fromBytes(data, int32_t(size)));
    checkWorld(*client);
    world.network.THEROLE = nullptr;
    client.reset();
    program.finishSteppedFrame();
    return 0;
}
