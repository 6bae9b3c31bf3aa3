/*
 * Writes and reads master-server datagrams field by field through Packet's do-methods, which serve
 * both directions. The writers fill locals from the heartbeat and pass them in. The readers pass
 * fields to be filled and then check the packet's error state. A reply is read as its type, then
 * the fields that type calls for. It counts only when every field was read and, for REGISTERED,
 * the interval lies within the allowed range.
 */
#include "shell/MasterServerExchange.h"

#include "core/Packet.h"
#include "core/WideString.h"

#include <cmath>

namespace {

void writeFlag(Packet& packet, bool bValue)
{
    uint8_t bit = bValue ? 1 : 0;
    packet.doBit(bit, 0);
}

bool readFlag(Packet& packet)
{
    uint8_t bit = 0;
    packet.doBit(bit, 0);
    return bit != 0;
}

void doString(Packet& packet, const std::u16string& text)
{
    // The call is made on a copy, so the const heartbeat passed to the writer stays untouched.
    std::u16string copy = text;
    packet.doUString(copy);
}

// What a stranger wrote, fit to be shown on one line.
std::u16string shownText(std::u16string text)
{
    // The text is cut to 200 code units first, then each control or format unit becomes a blank; a
    // line break inside it turns into a space.
    if (text.size() > MasterServerExchange::kMaxShownErrorLength)
        text.resize(MasterServerExchange::kMaxShownErrorLength);
    for (char16_t& unit : text)
        if (isControlOrFormatCharacter(unit))
            unit = u' ';
    return text;
}

}  // namespace

void MasterServerExchange::writeHeartbeat(Packet& packet, const Heartbeat& heartbeat)
{
    uint32_t magic = kMagic;
    packet.doRaw(magic);
    int32_t type = MASTER_HEARTBEAT;
    packet.doInt(type);
    writeFlag(packet, heartbeat.bHosting);
    writeFlag(packet, heartbeat.bReplyRequested);
    writeFlag(packet, heartbeat.bDoNotMatch);
    // A negative language is sent as 0; a value above 255 keeps only its low byte.
    uint8_t language = uint8_t(heartbeat.language < 0 ? 0 : heartbeat.language);
    packet.doByte(language);
    doString(packet, heartbeat.gameName);
    double version = heartbeat.version;
    packet.doFloat(version);
    doString(packet, heartbeat.authorizationCode);
    writeFlag(packet, heartbeat.bFriendsGame);
    // Three coordinates, each as a half-precision float.
    for (float coordinate : heartbeat.location)
        packet.doFloat16(coordinate);
    // Search range, players and max players go out as ints, in that order.
    int32_t numbers[3] = {heartbeat.searchRange, heartbeat.players, heartbeat.maxPlayers};
    for (int32_t& number : numbers)
        packet.doInt(number);
    doString(packet, heartbeat.keyword);
}

void MasterServerExchange::writeUnregister(Packet& packet)
{
    uint32_t magic = kMagic;
    packet.doRaw(magic);
    int32_t type = MASTER_UNREGISTER;
    packet.doInt(type);
}

void MasterServerExchange::writeProbe(Packet& packet)
{
    uint32_t magic = kMagic;
    packet.doRaw(magic);
}

int32_t MasterServerExchange::readType(Packet& packet)
{
    int32_t type = -1;
    packet.doInt(type);
    // A datagram too short for a type gives -1, not whatever the packet left in the variable.
    return packet.hasError() ? -1 : type;
}

bool MasterServerExchange::readMatchHead(Packet& packet, bool& bHostLocally, NetAddress& peer)
{
    bHostLocally = readFlag(packet);
    packet.doAddress(peer);
    return !packet.hasError();
}

bool MasterServerExchange::readReply(Packet& packet, Reply& reply)
{
    reply.type = readType(packet);
    // Any other type, including -1, makes the reply bad.
    switch (reply.type) {
    case MASTER_ERROR:
        packet.doUString(reply.errorText);
        reply.errorText = shownText(reply.errorText);
        return !packet.hasError();
    case MASTER_REGISTERED:
        packet.doFloat(reply.heartbeatInterval);
        // A NaN or a wild interval would stop the heartbeats or flood the server.
        return !packet.hasError() && std::isfinite(reply.heartbeatInterval) &&
               reply.heartbeatInterval >= kShortestInterval && reply.heartbeatInterval <= kLongestInterval;
    case MASTER_MATCH:
        // MATCH starts with the same head a host reads mid-game; the peer's location follows it.
        if (!readMatchHead(packet, reply.bHostLocally, reply.peer))
            return false;
        for (float& coordinate : reply.location)
            packet.doFloat16(coordinate);
        return !packet.hasError();
    default:
        return false;
    }
}
