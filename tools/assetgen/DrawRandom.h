#pragma once
// The random numbers of the drawings: a small generator of our own with a
// fixed seed per picture, so that the same source always draws the same
// pixels. Never seeded from the clock.

#include <cstdint>

class DrawRandom {
public:
    explicit DrawRandom(uint32_t seed);

    uint32_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [low, high).
    double uniform(double low, double high);

private:
    uint64_t state;
};
