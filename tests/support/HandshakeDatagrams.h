#pragma once
// Connection-level datagrams as a peer writes them: the magic word, the kind
// and the body.

#include "core/Packet.h"
#include "net/HostId.h"
#include "net/NetHost.h"

#include "support/PacketBytes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Written in a packet of the size the game gives one (not the default quarter
// of a megabyte): a flood of thousands cleared a gigabyte and took the
// sanitizer tree's test from 0.1 s to 40.
inline Bytes specialDatagram(NetHost::SpecialKind kind, const std::function<void(Packet&)>& body)
{
    Packet packet(Packet::kStandardFlags, NetHost::kSpecialDatagramCapacity);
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

// The words an ACCEPT carries after the game id and the version: everything
// its reader learns of the server, including a stranger who knocked once.
struct AcceptWords {
    uint32_t serverId = 0;  // the server's public id
    uint64_t secret = 0;    // what the peer is to send under
    uint32_t peerId = 0;    // the peer's public id
};

inline Bytes acceptDatagram(std::u16string gameId, double version, AcceptWords words)
{
    return specialDatagram(NetHost::ACCEPT, [&](Packet& p) {
        p.doUString(gameId);
        p.doFloat(version);
        p.doRaw(words.serverId);
        NetHost::doSecret(p, words.secret);
        p.doRaw(words.peerId);
    });
}

// The words of an ACCEPT as its receiver reads them; none when the datagram
// is no whole ACCEPT.
inline std::optional<AcceptWords> readAccept(const Bytes& bytes)
{
    auto packet = Packet::fromBytes(bytes.data(), int32_t(bytes.size()));
    uint32_t magic = 0, kind = 0;
    std::u16string gameId;
    double version = 0.0;
    AcceptWords words;
    packet->doRaw(magic);
    packet->doRaw(kind);
    packet->doUString(gameId);
    packet->doFloat(version);
    packet->doRaw(words.serverId);
    NetHost::doSecret(*packet, words.secret);
    packet->doRaw(words.peerId);
    if (packet->hasError() || magic != kSpecialPacketMagic || kind != NetHost::ACCEPT)
        return std::nullopt;
    return words;
}

inline Bytes fullDatagram(std::u16string reason)
{
    return specialDatagram(NetHost::FULL, [&](Packet& p) { p.doUString(reason); });
}

inline Bytes disconnectDatagram(uint64_t secret)
{
    return specialDatagram(NetHost::DISCONNECT, [&](Packet& p) { NetHost::doSecret(p, secret); });
}
