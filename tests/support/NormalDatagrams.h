#pragma once
// Normal datagrams as a peer writes them, byte by byte: the connection's
// secret, the sequence, the flag byte (bit 0: more fragments follow; one
// command bit per message), the acknowledgement, then the messages.

#include "core/Packet.h"
#include "net/NetHost.h"

#include "support/PacketBytes.h"

#include <cstdint>
#include <utility>
#include <vector>

// An unsigned number as the packet's variable-length encoding writes it.
inline Bytes varint(uint32_t value)
{
    Bytes bytes;
    do {
        uint8_t low = uint8_t(value & 0x7F);
        value >>= 7;
        bytes.push_back(value ? uint8_t(low | 0x80) : low);
    } while (value);
    return bytes;
}

inline Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// One message: its command and its bytes.
using Message = std::pair<uint8_t, Bytes>;

// At most seven messages fit the flag byte's command bits.
inline Bytes normalDatagram(uint64_t secret, uint32_t sequence, bool bMore, uint32_t acknowledgement,
                            const std::vector<Message>& messages)
{
    uint8_t flags = bMore;
    Bytes body;
    for (size_t i = 0; i < messages.size(); ++i) {
        flags = uint8_t(flags | messages[i].first << (i + 1));
        body = body + messages[i].second;
    }
    Bytes head;
    for (int shift = 0; shift < 64; shift += 8)
        head.push_back(uint8_t(secret >> shift));
    return head + varint(sequence) + Bytes{flags} + varint(acknowledgement) + body;
}

// A data message carrying payload; with bCorrupt its CRC-32 does not match.
inline Message dataMessage(const Bytes& payload, bool bCorrupt = false)
{
    uint32_t crc = packetOf(payload)->crc32() ^ (bCorrupt ? 1u : 0u);
    Bytes crcBytes = {uint8_t(crc), uint8_t(crc >> 8), uint8_t(crc >> 16), uint8_t(crc >> 24)};
    return {NetHost::DATA, varint(uint32_t(payload.size())) + crcBytes + payload};
}

inline Message resendMessage(uint32_t sequence)
{
    return {NetHost::RESEND_REQUEST, varint(sequence)};
}
