#pragma once
// The datagrams between the game and the master server that arranges
// internet games. Ours begin with the special magic word, the master
// server's with their message type:
//
//   HEARTBEAT   magic, type 1, flag byte (bit 0 hosting, 1 reply requested,
//               2 do not match, 3 friends game), language (1 byte), game name,
//               version (single), authorization code, home location (three
//               halves), search range, players, max players, keyword
//   UNREGISTER  magic, type 4
//   probe       magic alone, to a peer
//   ERROR       type 0, text
//   REGISTERED  type 2, heartbeat interval in seconds (single)
//   MATCH       type 3, flag byte (bit 0: host here), peer address, peer
//               location (three halves)
//
// What the master server sends is a stranger's: the reader stops at the
// first bad field and the datagram counts for nothing.

#include "core/NetAddress.h"

#include <cstdint>
#include <string>

class Packet;

class MasterServerExchange {
public:
    enum MessageType : int32_t {
        MASTER_ERROR = 0,
        MASTER_HEARTBEAT = 1,
        MASTER_REGISTERED = 2,
        MASTER_MATCH = 3,
        MASTER_UNREGISTER = 4,
    };
    static constexpr uint32_t kMagic = 0xFEFDFCFB;
    // An error text longer than this is cut before it is shown.
    static constexpr size_t kMaxShownErrorLength = 200;
    // A heartbeat interval outside this range is refused.
    static constexpr double kShortestInterval = 1.0;
    static constexpr double kLongestInterval = 86400.0;

    struct Heartbeat {
        bool bHosting = false;
        bool bReplyRequested = false;
        bool bDoNotMatch = false;
        bool bFriendsGame = false;
        int32_t language = 0;
        std::u16string gameName;
        double version = 0.0;
        std::u16string authorizationCode;
        float location[3] = {0.0f, 0.0f, -1.0f};
        int32_t searchRange = 2;
        int32_t players = 0;
        int32_t maxPlayers = 4;
        std::u16string keyword;
    };

    struct Reply {
        int32_t type = -1;
        std::u16string errorText;
        double heartbeatInterval = 0.0;
        bool bHostLocally = false;
        NetAddress peer;
        float location[3] = {0.0f, 0.0f, 0.0f};
    };

    static void writeHeartbeat(Packet& packet, const Heartbeat& heartbeat);
    static void writeUnregister(Packet& packet);
    static void writeProbe(Packet& packet);

    // Reads only the message type; -1 when the datagram has none.
    static int32_t readType(Packet& packet);
    // Reads a whole reply (ERROR, REGISTERED or MATCH) from the datagram's
    // start; false for a bad field or another type. The error text comes
    // back cut to its shown length, with control characters made blanks.
    static bool readReply(Packet& packet, Reply& reply);
    // The part of a MATCH after its type, as a host reads it during a game:
    // the flag and the peer's address; false for a bad field.
    static bool readMatchHead(Packet& packet, bool& bHostLocally, NetAddress& peer);
};
