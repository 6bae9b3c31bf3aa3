/*
 * Steps a 64-bit SplitMix64 state by a fixed increment, mixes it and returns the top 32 bits;
 * uniform() divides by 2^32 into [0, 1), then scales into [low, high).
 */
#include "DrawRandom.h"

// SplitMix64: good spread even from neighbouring seeds.
DrawRandom::DrawRandom(uint32_t seed) : state(0x9E3779B97F4A7C15ull ^ seed) {}

uint32_t DrawRandom::next()
{
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

double DrawRandom::uniform()
{
    return next() / 4294967296.0;
}

double DrawRandom::uniform(double low, double high)
{
    return low + (high - low) * uniform();
}
