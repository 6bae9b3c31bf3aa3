#pragma once
// The synthesiser of the game's sounds, in the spirit of the little effect
// generators of arcade games: one oscillator (square with a duty cycle, saw,
// sine, triangle or noise) whose pitch slides, wobbles, steps in arpeggios
// and can be phase modulated by a second sine; an envelope of attack, hold,
// decay, sustain and release; resonant low and high pass filters whose
// cutoffs sweep; saturation and bit crushing. Sounds are built from several
// such voices mixed together (SynthMix).
//
// Everything is a pure function of the patch: noise comes from a generator
// seeded by the patch, so the same patch gives the same samples every run.

#include <cstdint>
#include <vector>

class Synth {
public:
    // Every sound of the game is made at this rate.
    static constexpr int kRate = 44100;

    enum class Wave { Square, Saw, Sine, Triangle, Noise };

    // From `at` seconds on, the pitch is the base pitch times `ratio`.
    struct PitchStep {
        double at = 0.0;
        double ratio = 1.0;
    };

    struct Patch {
        Wave wave = Wave::Square;

        // Pitch. Noise takes 32 new values a period, so 1400 Hz and up is
        // white and lower pitches rumble.
        double frequency = 440.0;
        double slide = 0.0;              // octaves per second
        double slideAcceleration = 0.0;  // octaves per second, per second
        double minFrequency = 20.0;      // slides stop at these
        double maxFrequency = 16000.0;
        std::vector<PitchStep> arpeggio;
        double vibratoDepth = 0.0;  // part of the pitch, 0.02 is 2 %
        double vibratoRate = 0.0;   // Hz
        double vibratoDelay = 0.0;  // seconds before the vibrato has grown in
        double duty = 0.5;          // square: the high part of a period
        double dutySweep = 0.0;     // per second
        // Phase modulation by a sine at fmRatio times the pitch: bells,
        // metal, zaps. The index falls by e every 1 / fmDecay seconds.
        double fmRatio = 0.0;
        double fmIndex = 0.0;
        double fmDecay = 0.0;

        // Volume: a linear attack to full, a hold there, a decay to the
        // sustain level, the sustain, then a release to silence. Decay and
        // release follow (1 - x) to the power `curve`.
        double attack = 0.002;
        double hold = 0.0;
        double decay = 0.0;
        double sustainLevel = 1.0;
        double sustain = 0.1;
        double release = 0.05;
        double curve = 2.0;
        double tremoloDepth = 0.0;  // 0..1
        double tremoloRate = 0.0;   // Hz

        // Filters (0 leaves one out); cutoffs sweep in octaves per second
        // between their limits.
        double lowpass = 0.0;
        double lowpassSweep = 0.0;
        double lowpassMin = 40.0;
        double lowpassMax = 18000.0;
        double resonance = 0.0;  // of the low pass, 0..0.98
        double highpass = 0.0;
        double highpassSweep = 0.0;
        double bandpass = 0.0;  // a resonant band around this, Hz
        double bandpassSweep = 0.0;
        double bandwidth = 0.5;  // 0 (wide) .. 0.98 (narrow)

        // Colour.
        double drive = 0.0;      // soft saturation, 0 is clean
        int crushBits = 0;       // 0 keeps full resolution
        double crushRate = 0.0;  // held samples a second, 0 is off
        double gain = 1.0;
        uint32_t seed = 1;
    };

    // Seconds from the start of the attack to the end of the release.
    static double length(const Patch& patch);
    static std::vector<float> render(const Patch& patch, int rate = kRate);
    // The pitch of a note number (69 is A4 at 440 Hz).
    static double noteFrequency(double note);
};
