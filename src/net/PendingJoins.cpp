#include "net/PendingJoins.h"

#include "net/HostId.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

uint64_t rotateLeft(uint64_t value, int bits)
{
    return value << bits | value >> (64 - bits);
}

struct SipState {
    uint64_t v0, v1, v2, v3;

    void round()
    {
        v0 += v1;
        v1 = rotateLeft(v1, 13) ^ v0;
        v0 = rotateLeft(v0, 32);
        v2 += v3;
        v3 = rotateLeft(v3, 16) ^ v2;
        v0 += v3;
        v3 = rotateLeft(v3, 21) ^ v0;
        v2 += v1;
        v1 = rotateLeft(v1, 17) ^ v2;
        v2 = rotateLeft(v2, 32);
    }

    void absorb(uint64_t word)
    {
        v3 ^= word;
        round();
        round();
        v0 ^= word;
    }
};

// SipHash-2-4 of two little-endian words: a keyed hash made for exactly this,
// short inputs whose hash an attacker must not be able to work out.
uint64_t sipHash(const std::array<uint64_t, 2>& key, uint64_t first, uint64_t second)
{
    SipState state{key[0] ^ 0x736f6d6570736575ull, key[1] ^ 0x646f72616e646f6dull, key[0] ^ 0x6c7967656e657261ull,
                   key[1] ^ 0x7465646279746573ull};
    state.absorb(first);
    state.absorb(second);
    state.absorb(uint64_t(16) << 56);  // the message's length in bytes, in the last block
    state.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

// The first word of every connection-level datagram names no peer.
uint32_t notSpecialMagic(uint32_t id)
{
    return id == kSpecialPacketMagic ? ~id : id;
}

}  // namespace

PendingJoins::PendingJoins()
{
    std::random_device system;
    for (uint64_t& word : key)
        word = uint64_t(system()) << 32 | system();
}

bool PendingJoins::knock(const NetAddress& source, std::u16string name, double now)
{
    forgetKnocksBefore(now - 2 * kProofPeriod);
    const uint64_t sourceKey = keyOf(source);
    auto known = find(sourceKey);
    if (known != knocks.end()) {
        if (now - known->time < kReplyInterval)
            return false;
        knocks.erase(known);
    }
    if (knocks.size() >= kMaxNames)
        knocks.pop_front();
    knocks.push_back({sourceKey, now, std::move(name)});
    return true;
}

uint32_t PendingJoins::idFor(const NetAddress& source, double now) const
{
    return idIn(keyOf(source), periodOf(now));
}

uint32_t PendingJoins::publicIdOf(uint32_t secret) const
{
    // The second word keeps these hashes apart from the secrets' own, whose
    // second word is a period: no period reaches it.
    return notSpecialMagic(uint32_t(sipHash(key, secret, ~uint64_t(0))));
}

bool PendingJoins::isProof(const NetAddress& source, uint32_t id, double now) const
{
    const uint64_t sourceKey = keyOf(source);
    const int64_t period = periodOf(now);
    if (id != idIn(sourceKey, period) && id != idIn(sourceKey, period - 1))
        return false;
    return std::none_of(spent.begin(), spent.end(),
                        [&](const Spent& entry) { return entry.source == sourceKey && entry.id == id; });
}

void PendingJoins::spend(const NetAddress& source, uint32_t id, double now)
{
    // An id older than two periods proves nothing anyway.
    while (!spent.empty() && spent.front().time < now - 2 * kProofPeriod)
        spent.pop_front();
    if (spent.size() >= kMaxNames)
        spent.pop_front();
    spent.push_back({keyOf(source), id, now});
}

std::u16string PendingJoins::takeName(const NetAddress& source)
{
    auto known = find(keyOf(source));
    if (known == knocks.end())
        return u"";
    std::u16string name = std::move(known->name);
    knocks.erase(known);
    return name;
}

uint64_t PendingJoins::keyOf(const NetAddress& source)
{
    return uint64_t(source.getIP()) << 16 | source.getPort();
}

int64_t PendingJoins::periodOf(double time)
{
    return int64_t(std::floor(time / kProofPeriod));
}

uint32_t PendingJoins::idIn(uint64_t source, int64_t period) const
{
    return notSpecialMagic(uint32_t(sipHash(key, source, uint64_t(period))));
}

std::deque<PendingJoins::Knock>::iterator PendingJoins::find(uint64_t source)
{
    return std::find_if(knocks.begin(), knocks.end(), [&](const Knock& knock) { return knock.source == source; });
}

void PendingJoins::forgetKnocksBefore(double time)
{
    while (!knocks.empty() && knocks.front().time < time)
        knocks.pop_front();
}
