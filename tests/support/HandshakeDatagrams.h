#pragma once
// Connection-level datagrams as a peer writes them: the magic word, the kind
// and the body.

#include "core/Packet.h"
#include "net/HostId.h"
#include "net/NetHost.h"

#include "support/PacketBytes.h"

#include <cstdint>
#include <functional>
#include <string>

inline Bytes specialDatagram(NetHost::SpecialKind kind, const std::function<void(Packet&)>& body)
{
    Packet packet;
    uint32_t magic = kSpecialPacketMagic;
    uint32_t kindWord = kind;
    packet.doRaw(magic);
    packet.doRaw(kindWord);
    body(packet);
    return usedBytes(packet);
}

inline Bytes connectDatagram(std::u16string gameId, double version, std::u16string name)
{
    return specialDatagram(NetHost::CONNECT, [&](Packet& p) {
        p.doUString(gameId);
        p.doFloat(version);
        p.doUString(name);
    });
}

inline Bytes acceptDatagram(std::u16string gameId, double version, uint32_t serverId, uint32_t peerId)
{
    return specialDatagram(NetHost::ACCEPT, [&](Packet& p) {
        p.doUString(gameId);
        p.doFloat(version);
        p.doRaw(serverId);
        p.doRaw(peerId);
    });
}

inline Bytes fullDatagram(std::u16string reason)
{
    return specialDatagram(NetHost::FULL, [&](Packet& p) { p.doUString(reason); });
}

inline Bytes disconnectDatagram(uint32_t senderId)
{
    return specialDatagram(NetHost::DISCONNECT, [&](Packet& p) { p.doRaw(senderId); });
}
