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

// SipHash-2-4 of three little-endian words: a keyed hash made for exactly
// this, short inputs whose hash an attacker must not be able to work out.
uint64_t sipHash(const std::array<uint64_t, 2>& key, uint64_t first, uint64_t second, uint64_t third)
{
    SipState state{key[0] ^ 0x736f6d6570736575ull, key[1] ^ 0x646f72616e646f6dull, key[0] ^ 0x6c7967656e657261ull,
                   key[1] ^ 0x7465646279746573ull};
    state.absorb(first);
    state.absorb(second);
    state.absorb(third);
    state.absorb(uint64_t(24) << 56);  // the message's length in bytes, in the last block
    state.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

// The first word of every connection-level datagram opens no connection.
uint64_t lowWordNotSpecialMagic(uint64_t secret)
{
    return uint32_t(secret) == kSpecialPacketMagic ? secret ^ 0xFFFFFFFFull : secret;
}

// A second or third word that no period and no count of joins reaches keeps
// the public ids' hashes apart from the secrets'.
constexpr uint64_t kPublicIdWord = ~uint64_t(0);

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

uint64_t PendingJoins::secretFor(const NetAddress& source, double now) const
{
    return secretIn(keyOf(source), periodOf(now));
}

uint32_t PendingJoins::publicIdOf(uint64_t secret) const
{
    return uint32_t(lowWordNotSpecialMagic(sipHash(key, secret, kPublicIdWord, kPublicIdWord)));
}

bool PendingJoins::isProof(const NetAddress& source, uint64_t secret, double now) const
{
    // A secret that made a peer is followed by a fresh one: it is no longer
    // the source's secret of its period.
    const uint64_t sourceKey = keyOf(source);
    const int64_t period = periodOf(now);
    return secret == secretIn(sourceKey, period) || secret == secretIn(sourceKey, period - 1);
}

void PendingJoins::spend(const NetAddress& source, uint64_t secret, double now)
{
    // A secret older than two periods proves nothing anyway.
    while (!spent.empty() && spent.front().time < now - 2 * kProofPeriod)
        spent.pop_front();
    if (spent.size() >= kMaxNames)
        spent.pop_front();
    const uint64_t sourceKey = keyOf(source);
    const int64_t period = periodOf(now);
    spent.push_back({sourceKey, secret == secretIn(sourceKey, period) ? period : period - 1, now});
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

uint64_t PendingJoins::secretIn(uint64_t source, int64_t period) const
{
    return lowWordNotSpecialMagic(sipHash(key, source, uint64_t(period), uint64_t(spentIn(source, period))));
}

int64_t PendingJoins::spentIn(uint64_t source, int64_t period) const
{
    return std::count_if(spent.begin(), spent.end(),
                         [&](const Spent& entry) { return entry.source == source && entry.period == period; });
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
