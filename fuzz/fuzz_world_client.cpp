// Payload bytes into a game's world: the first byte picks the side. Odd, a
// client that holds a running game (a player, a ship, the controller) takes
// them as the server's; even, the server takes them as a client's (its
// input, chat and overlay requests). Either side then plays on for a while.
// Whatever arrives, no machine may crash, and every registered object stays
// reachable under its own UID.
#include "support/LockstepWorld.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkWorld(NetRole& role)
{
    for (const auto& [uid, object] : role.objectMap) {
        if (object->objectUID != int32_t(uid))
            std::abort();
        int depth = 0;
        for (BasicLink* up = object->pParent; up; up = up->pParent)
            if (++depth > int(role.objectMap.size()) + 1)
                std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    LockstepWorld world(1);
    if (!world.runUntil([&] { return world.allJoined(); }, 10.0))
        std::abort();
    bool bToClient = data[0] & 1;
    NetRole& receiver = bToClient ? static_cast<NetRole&>(*world.clients[0]) : *world.server;
    std::unique_ptr<Packet> payload = Packet::fromBytes(data + 1, int32_t(size - 1));
    payload->senderHostUID = bToClient ? world.server->hostUID : world.hostOf(0);
    world.asRole(receiver, [&] { receiver.processPayload(*payload); });
    world.frames(100);
    for (NetRole* role : world.roles())
        checkWorld(*role);
    return 0;
}
