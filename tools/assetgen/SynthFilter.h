#pragma once
// A resonant state-variable filter (the trapezoidal form, which stays stable
// and in tune however fast its cutoff moves), giving low, band and high pass
// from one state. The synthesiser sweeps its cutoff while a sound plays.

class SynthFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    // resonance 0 (none) to just below 1 (rings); rate in Hz.
    SynthFilter(Mode mode, double cutoff, double resonance, int rate);

    // Cutoffs beyond the usable range are held at its edges.
    void setCutoff(double cutoff);
    float process(float input);

private:
    Mode mode;
    double damping;
    int rate;
    double a1 = 0, a2 = 0, a3 = 0;
    double state1 = 0, state2 = 0;
};
