/*
 * A seedable pseudo-random generator whose state of kStateWords words and read index round-trip
 * through a fixed-size little-endian image. seed fills the state from one word. drawRaw returns
 * one tempered word per call, and regenerate recomputes every word once the index passes the end.
 * getI and getF refuse to run unless the current role executes on both server and client.
 */
#include "net/NetRandom.h"

#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "net/NetRole.h"

#include <cmath>

namespace {

constexpr int32_t kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

}  // namespace

void NetRandom::seed(uint32_t seedValue)
{
    state[0] = seedValue;
    for (int32_t i = 1; i < kStateWords; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + uint32_t(i);
    // Setting the index past the end makes the first draw after seeding regenerate the whole
    // state.
    index = kStateWords;
}

void NetRandom::regenerate()
{
    for (int32_t i = 0; i < kStateWords; ++i) {
        uint32_t y = (state[i] & kUpperMask) | (state[(i + 1) % kStateWords] & kLowerMask);
        state[i] = state[(i + kMiddle) % kStateWords] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0u);
    }
    index = 0;
}

uint32_t NetRandom::drawRaw()
{
    if (index >= kStateWords) {
        // A generator that was never seeded or given an image seeds itself with kDefaultSeed on
        // its first draw.
        if (index == kUnseeded)
            seed(kDefaultSeed);
        regenerate();
    }
    uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

void NetRandom::requireLockstep(const char16_t* function)
{
    NetRole* role = NetRole::current();
    if (!role || !(role->bExecutesOnServer && role->bExecutesOnClient))
        ErrorManager::fail(ErrorManager::assertionReport("THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient",
                                                         function, __FILE__, __LINE__));
}

uint32_t NetRandom::getI(uint32_t n)
{
    requireLockstep(u"NetRandom::getI");
    // A bound of zero returns without drawing, so no state is consumed.
    if (n == 0)
        return 0;
    return drawRaw() % n;
}

float NetRandom::getF(float r)
{
    requireLockstep(u"NetRandom::getF");
    if (r == 0.0f)
        return 0.0f;
    // This scales the raw word onto [0, r]; the top draw gives r exactly, which fmod turns into 0.
    double x = double(drawRaw()) * double(r) / 4294967295.0;
    float result = float(std::fmod(x, double(r)));
    // The remainder lies below r in double precision, but the draws just
    // under the top round to r itself as a float: keep the range half-open.
    if (result == r)
        result = std::nextafter(r, 0.0f);
    return result;
}

void NetRandom::writeImage(std::span<uint8_t, kImageBytes> image) const
{
    for (int32_t i = 0; i < kStateWords; ++i)
        writeLittleEndian32(image.data() + 4 * i, state[i]);
    writeLittleEndian32(image.data() + 4 * kStateWords, uint32_t(index));
}

bool NetRandom::readImage(std::span<const uint8_t, kImageBytes> image)
{
    int32_t storedIndex = int32_t(readLittleEndian32(image.data() + 4 * kStateWords));
    // The index is checked before any state word is written, so a rejected image leaves the
    // generator unchanged.
    if (storedIndex < 0 || storedIndex > kUnseeded)
        return false;
    for (int32_t i = 0; i < kStateWords; ++i)
        state[i] = readLittleEndian32(image.data() + 4 * i);
    index = storedIndex;
    return true;
}
