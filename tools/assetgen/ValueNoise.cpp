/*
 * Hashes integer lattice points, with the seed and the octave, to values in [0, 1]. smooth blends
 * the four corners of a cell with a smoothstep curve. fractal sums octaves, doubling both the
 * frequency and the wrap period each time.
 */
#include "ValueNoise.h"

#include <cmath>

// Forcing the period to at least 1 keeps the modulo in lattice from dividing by zero.
ValueNoise::ValueNoise(uint32_t noiseSeed, int latticePeriod) : seed(noiseSeed), period(latticePeriod > 0 ? latticePeriod : 1)
{
}

double ValueNoise::lattice(int x, int y, int wrap, uint32_t octave) const
{
    // The double modulo maps negatives into [0, wrap): x = -1 with wrap 4 gives 3.
    const uint32_t ix = uint32_t(((x % wrap) + wrap) % wrap);
    const uint32_t iy = uint32_t(((y % wrap) + wrap) % wrap);
    uint32_t h = seed * 0x27D4EB2Du ^ octave * 0x165667B1u;
    h ^= ix * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= iy * 0x9E3779B1u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h ^= h >> 13;
    // The low 24 bits divided by their maximum give a value in [0, 1], both ends included.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double ValueNoise::smooth(double x, double y, int wrap, uint32_t octave) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = int(fx);
    const int y0 = int(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    // 3t² - 2t³ has zero slope at both cell edges, so neighbouring cells meet without a crease.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double top = lattice(x0, y0, wrap, octave) + (lattice(x0 + 1, y0, wrap, octave) - lattice(x0, y0, wrap, octave)) * sx;
    const double bottom =
        lattice(x0, y0 + 1, wrap, octave) + (lattice(x0 + 1, y0 + 1, wrap, octave) - lattice(x0, y0 + 1, wrap, octave)) * sx;
    return top + (bottom - top) * sy;
}

double ValueNoise::at(double x, double y) const
{
    return smooth(x, y, period, 0);
}

double ValueNoise::fractal(double x, double y, int octaves, double persistence) const
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    double frequency = 1;
    int wrap = period;
    for (int k = 0; k < octaves; ++k) {
        sum += smooth(x * frequency, y * frequency, wrap, uint32_t(k)) * weight;
        total += weight;
        weight *= persistence;
        frequency *= 2;
        // Doubling wrap with the frequency keeps every octave repeating over the same span: period
        // 4 at frequency 2 wraps at 8 scaled cells, which is 4 original cells.
        wrap *= 2;
    }
    // Dividing by the total weight brings the sum back into [0, 1]; with no octaves the result is
    // 0.
    return total > 0 ? sum / total : 0;
}
