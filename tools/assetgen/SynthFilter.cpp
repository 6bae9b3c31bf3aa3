/*
 * A state-variable filter with two integrator states. The constructor turns resonance into damping
 * and calls setCutoff, which may be called again between samples without resetting the states.
 * process advances one sample and returns the mode's output.
 */
#include "SynthFilter.h"

#include <algorithm>
#include <cmath>

SynthFilter::SynthFilter(Mode mode, double cutoff, double resonance, int rate)
    : mode(mode), damping(2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98)), rate(rate)
{
    setCutoff(cutoff);
}

void SynthFilter::setCutoff(double cutoff)
{
    // At 44100 Hz the cutoff is held within 10..19845 Hz, below the tan's pole at half the rate.
    const double limited = std::clamp(cutoff, 10.0, 0.45 * rate);
    const double g = std::tan(M_PI * limited / rate);
    a1 = 1.0 / (1.0 + g * (g + damping));
    a2 = g * a1;
    a3 = g * a2;
}

float SynthFilter::process(float input)
{
    const double v3 = input - state2;
    const double v1 = a1 * state1 + a2 * v3;
    const double v2 = state2 + a2 * state1 + a3 * v3;
    state1 = 2.0 * v1 - state1;
    state2 = 2.0 * v2 - state2;
    switch (mode) {
    case Mode::LowPass:
        return float(v2);
    case Mode::BandPass:
        return float(v1);
    case Mode::HighPass:
        break;
    }
    // The high pass is what remains of the input after the damped band and the low pass are taken
    // away.
    return float(input - damping * v1 - v2);
}
