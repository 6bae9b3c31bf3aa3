// Arbitrary bytes as a datagram from the master server: read as a reply and
// as the head of a match that arrives during a game. Never a crash; a reply
// that is taken has a sane interval and a bounded error text.
#include "core/Packet.h"
#include "shell/MasterServerExchange.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    std::unique_ptr<Packet> packet = Packet::fromBytes(data, int32_t(size));
    MasterServerExchange::Reply reply;
    if (MasterServerExchange::readReply(*packet, reply)) {
        if (reply.errorText.size() > MasterServerExchange::kMaxShownErrorLength)
            std::abort();
        if (reply.type == MasterServerExchange::MASTER_REGISTERED &&
            !(reply.heartbeatInterval >= MasterServerExchange::kShortestInterval &&
              reply.heartbeatInterval <= MasterServerExchange::kLongestInterval))
            std::abort();
    }
    std::unique_ptr<Packet> again = Packet::fromBytes(data, int32_t(size));
    if (MasterServerExchange::readType(*again) == MasterServerExchange::MASTER_MATCH) {
        bool bHost = false;
        NetAddress peer;
        MasterServerExchange::readMatchHead(*again, bHost, peer);
    }
    return 0;
}
