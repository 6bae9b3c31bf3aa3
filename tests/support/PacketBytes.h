#pragma once
// Helpers for tests of what travels in packets: the bytes a packet holds, and
// a stand-in for the network role's object map.

#include "core/KivBase.h"
#include "core/ObjectResolver.h"
#include "core/Packet.h"
#include "support/Bytes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The bytes written so far.
inline Bytes usedBytes(const Packet& packet)
{
    return Bytes(packet.data(), packet.data() + packet.usedLength());
}

// A packet holding these bytes, as one arrives to be read.
inline std::unique_ptr<Packet> packetOf(const Bytes& bytes)
{
    return Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
}

// Answers the UIDs it was given, as the network role will.
class MapResolver : public ObjectResolver {
public:
    KivBase* findObject(uint32_t objectUID) override
    {
        auto found = objects.find(objectUID);
        return found == objects.end() ? nullptr : found->second;
    }
    std::map<uint32_t, KivBase*> objects;
};
