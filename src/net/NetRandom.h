#pragma once
// The generator for every decision that the server and the clients must take
// alike: the 32-bit Mersenne Twister (MT19937), unchanged, with two range
// functions on top. Each role owns one; a draw is allowed only while a
// lockstep record runs (both of the current role's execution flags set), so
// every machine draws the same numbers in the same order.
//
// A recorded game stores the generator as its image: the 624 state words,
// then the index, little-endian (2500 bytes).

#include <array>
#include <cstdint>
#include <span>

class NetRandom {
public:
    static constexpr int32_t kStateWords = 624;
    // The index of a generator that was never seeded: its first draw seeds it with 5489.
    static constexpr int32_t kUnseeded = 625;
    static constexpr int32_t kImageBytes = kStateWords * 4 + 4;
    static constexpr uint32_t kDefaultSeed = 5489;

    void seed(uint32_t seedValue);
    // A draw in 0 to n - 1; 0 without drawing when n is 0.
    uint32_t getI(uint32_t n);
    // A draw in [0, r) (in (r, 0] for a negative r); 0 without drawing when r is 0.
    float getF(float r);
    // One tempered word; only the range functions and tests use it.
    uint32_t drawRaw();

    void writeImage(std::span<uint8_t, kImageBytes> image) const;
    // Takes a stored image; false (and nothing changed) when its index lies
    // outside 0 to kUnseeded, which no generator ever holds.
    bool readImage(std::span<const uint8_t, kImageBytes> image);

    bool operator==(const NetRandom& other) const = default;

private:
    // Both execution flags of the running role must be set, or the game ends.
    static void requireLockstep(const char16_t* function);
    void regenerate();

    std::array<uint32_t, kStateWords> state{};
    int32_t index = kUnseeded;
};
