#pragma once
// A stereo room for the music: eight damped feedback combs and four all-pass
// diffusers a side, the left and right sides slightly apart (after the
// well-known public-domain "Freeverb" design). Linear and time-invariant, so
// a loop's reverb tail can be folded back onto its start.

#include <vector>

class SynthReverb {
public:
    // roomSize 0..1 (longer tails), damping 0..1 (darker tails).
    SynthReverb(double roomSize, double damping);

    // The room's answer to a stereo interleaved signal, as long as it;
    // callers add it to the dry sound at the level they want.
    std::vector<float> process(const std::vector<float>& stereo) const;

private:
    double feedback;
    double damping;
};
