#pragma once
// What the tests of the network roles share: the host world (clock, network
// service, texts), a way to run code as a role, and hand-written payloads of
// replication commands, honest or hostile.

#include "ReplicationWorld.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"

#include "core/RuntimeClassManager.h"
#include "net/NetRole.h"

#include <cstdint>
#include <memory>

// Writes replication commands field by field, the way a peer's bytes would
// carry them, so that tests can say things no honest role writes.
class CommandWriter {
public:
    CommandWriter() : packet(own) {}
    // Writes on into another packet (a role's outgoing one, say).
    explicit CommandWriter(Packet& into) : packet(into) {}

    CommandWriter& code(uint8_t command)
    {
        packet.doBits(command, 2);
        return *this;
    }
    CommandWriter& uint(uint32_t value)
    {
        packet.doUInt(value);
        return *this;
    }
    CommandWriter& classOf(const RuntimeClass& record) { return uint(uint32_t(record.index)); }
    CommandWriter& spawn(const RuntimeClass& record) { return code(NetRole::SPAWNOBJ).classOf(record); }
    CommandWriter& spawnNamed(const RuntimeClass& record, uint32_t uid)
    {
        return code(NetRole::SPAWNNAMED).classOf(record).uint(uid);
    }
    // A call whose arguments are object UIDs (0 for null).
    CommandWriter& call(const RuntimeClass& record, uint32_t target)
    {
        return code(NetRole::RPCCALL).classOf(record).uint(target);
    }
    CommandWriter& intArg(int32_t value)
    {
        packet.doInt(value);
        return *this;
    }

    // A reading packet of what was written, as if it came from sender.
    std::unique_ptr<Packet> payload(uint32_t sender = 0x1234) const
    {
        std::unique_ptr<Packet> made = Packet::fromBytes(packet.data(), packet.usedLength());
        made->senderHostUID = sender;
        return made;
    }

    Packet own;
    Packet& packet;
};

// A registered class that has no factory, or null when every class has one.
inline const RuntimeClass* classWithoutFactory()
{
    RuntimeClassManager& registry = RuntimeClassManager::getInstance();
    registry.buildClassArray();
    for (const RuntimeClass* record : registry.classArray)
        if (!record->pfnCreateObject)
            return record;
    return nullptr;
}
