#pragma once
// Smooth noise for clouds, rock, plasma and nebulae: random values on an
// integer lattice, blended with a smooth curve. The lattice repeats every
// period cells, so a picture that covers whole periods tiles without a seam;
// each octave of the fractal sum doubles both the frequency and the period.

#include <cstdint>

class ValueNoise {
public:
    ValueNoise(uint32_t seed, int period);

    // In [0, 1]; x and y in lattice cells.
    double at(double x, double y) const;
    // The sum of octaves, each at twice the frequency and persistence times
    // the weight of the one before, scaled back into [0, 1].
    double fractal(double x, double y, int octaves, double persistence = 0.5) const;

private:
    double lattice(int x, int y, int period, uint32_t octave) const;
    double smooth(double x, double y, int period, uint32_t octave) const;

    uint32_t seed;
    int period;
};
