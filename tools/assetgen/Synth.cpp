/*
 * Renders one synth voice into float samples. render steps through sample times t = i / rate. For
 * each sample it takes the waveform value from an Oscillator at the pitch pitchAt gives, saturates
 * it, then scales it by the envelope and tremolo. It then runs it through the optional low, high
 * and band pass filters, whose cutoffs are refreshed every kSweepFrames samples, and finally bit
 * crushes, holds and applies gain. The Oscillator keeps its phases between calls, so next must be
 * called once per sample, in order. The output is ceil(length × rate) samples long.
 */
#include "Synth.h"

#include "DrawRandom.h"
#include "SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
// Cutoffs that sweep are recomputed this often; in between they hold.
constexpr size_t kSweepFrames = 32;

// Smooths the corner of a waveform's jump so that high notes do not alias
// into harsh whistles (the polynomial band-limited step).
double polyBlep(double t, double dt)
{
    // t is the phase in [0, 1) and dt the phase step of one sample. Just after the jump the
    // correction runs from -1 at t = 0 up to 0 one step later.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the jump, t is mapped to (-1, 0] and the correction rises from 0 to 1, so the
    // step is rounded over two samples.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double envelope(const Synth::Patch& p, double t)
{
    // With attack 0 this branch never runs, because t is never negative, so the sound starts at
    // full level.
    if (t < p.attack)
        return t / p.attack;
    t -= p.attack;
    if (t < p.hold)
        return 1.0;
    t -= p.hold;
    // Decay falls from 1 to sustainLevel. Worked through the default patch (attack 0.002, sustain
    // 0.1, release 0.05, curve 2): at t = 0.127, 0.125 remains after the attack, which passes the
    // sustain and leaves 0.025 into the release, giving (1 − 0.5)² = 0.25.
    if (t < p.decay)
        return p.sustainLevel + (1.0 - p.sustainLevel) * std::pow(1.0 - t / p.decay, p.curve);
    t -= p.decay;
    if (t < p.sustain)
        return p.sustainLevel;
    t -= p.sustain;
    if (t < p.release)
        return p.sustainLevel * std::pow(1.0 - t / p.release, p.curve);
    return 0.0;
}

double pitchAt(const Synth::Patch& p, double t)
{
    // The slide is integrated in octaves. With frequency 160 and slide -20, t = 0.05 gives -1
    // octave (80 Hz) and t = 0.1 gives -2 octaves (40 Hz), which is clamped up to a minFrequency
    // of 48.
    const double octaves = p.slide * t + 0.5 * p.slideAcceleration * t * t;
    // The clamp is applied before the arpeggio ratio and vibrato, so those two can still move the
    // pitch past the limits.
    double f = std::clamp(p.frequency * std::exp2(octaves), p.minFrequency, p.maxFrequency);
    double ratio = 1.0;
    // Steps are checked in list order and each one whose time has passed overwrites the ratio, so
    // the last passed entry wins.
    for (const Synth::PitchStep& step : p.arpeggio) {
        if (t >= step.at)
            ratio = step.ratio;
    }
    f *= ratio;
    if (p.vibratoDepth > 0.0) {
        // The vibrato is silent until vibratoDelay and reaches full depth at twice that time: a
        // delay of 0.18 gives nothing before 0.18 s and full depth from 0.36 s.
        const double grown = p.vibratoDelay > 0.0 ? std::clamp(t / p.vibratoDelay - 1.0, 0.0, 1.0) : 1.0;
        f *= 1.0 + grown * p.vibratoDepth * std::sin(kTwoPi * p.vibratoRate * t);
    }
    return f;
}

double sweptCutoff(double start, double sweep, double low, double high, double t)
{
    return std::clamp(start * std::exp2(sweep * t), low, high);
}

// One oscillator running through the patch, sample by sample.
class Oscillator {
public:
    // heldNoise is drawn once here so a noise wave has a value from its very first sample.
    Oscillator(const Synth::Patch& patch, int rate) : p(patch), rate(rate), noise(patch.seed) { heldNoise = nextNoise(); }

    double next(double t)
    {
        const double f = pitchAt(p, t);
        const double dt = f / rate;
        double pm = 0.0;
        if (p.fmRatio > 0.0) {
            // The modulator's offset is in cycles, hence the division by 2π. Its strength falls as
            // exp(-fmDecay·t), so an fmDecay of 0 keeps the index constant.
            pm = p.fmIndex * std::exp(-p.fmDecay * t) * std::sin(kTwoPi * modulatorPhase) / kTwoPi;
            modulatorPhase += dt * p.fmRatio;
            modulatorPhase -= std::floor(modulatorPhase);
        }
        double phase = this->phase + pm;
        phase -= std::floor(phase);
        // dt is capped at 0.5 so the two polyBlep windows, one before and one after a jump, never
        // overlap at very high pitches.
        const double value = shape(phase, std::min(dt, 0.5), t);
        this->phase += dt;
        if (p.wave == Synth::Wave::Noise) {
            // 32 values a period.
            noisePhase += dt * 32.0;
            // When 32·f exceeds the rate, several values can be drawn in one sample; only the last
            // of them is heard.
            while (noisePhase >= 1.0) {
                noisePhase -= 1.0;
                heldNoise = nextNoise();
            }
        }
        // The phase is wrapped only after shape has used the value from before this step.
        this->phase -= std::floor(this->phase);
        return value;
    }

private:
    double shape(double phase, double dt, double t)
    {
        switch (p.wave) {
        case Synth::Wave::Square: {
            // Keeping the duty within 0.05..0.95 leaves room for both edges' polyBlep windows
            // within one period.
            const double duty = std::clamp(p.duty + p.dutySweep * t, 0.05, 0.95);
            double value = phase < duty ? 1.0 : -1.0;
            value += polyBlep(phase, dt);
            // Shifts the falling edge at phase == duty to phase 0, where polyBlep expects a jump.
            double falling = phase - duty + 1.0;
            falling -= std::floor(falling);
            value -= polyBlep(falling, dt);
            // A narrow pulse has its average away from zero; centred, it
            // does not thump when it starts and stops.
            return value - (2.0 * duty - 1.0);
        }
        case Synth::Wave::Saw:
            return 2.0 * phase - 1.0 - polyBlep(phase, dt);
        case Synth::Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Synth::Wave::Triangle:
            // The triangle rises from -1 at phase 0 to +1 at 0.5 and falls back to -1 by the end
            // of the period.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Synth::Wave::Noise:
            return heldNoise;
        }
        return 0.0;
    }

    double nextNoise() { return noise.uniform(-1.0, 1.0); }

    const Synth::Patch& p;
    int rate;
    DrawRandom noise;
    double phase = 0.0;
    double modulatorPhase = 0.0;
    double noisePhase = 0.0;
    double heldNoise = 0.0;
};

}  // namespace

double Synth::length(const Patch& patch)
{
    return patch.attack + patch.hold + patch.decay + patch.sustain + patch.release;
}

double Synth::noteFrequency(double note)
{
    // Equal temperament around A4: note 81 gives 880 Hz and note 60 about 261.63 Hz.
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

std::vector<float> Synth::render(const Patch& p, int rate)
{
    // The default patch lasts 0.002 + 0.1 + 0.05 = 0.152 s, which at 44100 Hz gives ceil(6703.2) =
    // 6704 samples.
    const size_t frames = size_t(std::ceil(length(p) * rate));
    std::vector<float> out(frames);
    Oscillator oscillator(p, rate);
    std::unique_ptr<SynthFilter> lowpass, highpass, bandpass;
    if (p.lowpass > 0.0)
        lowpass = std::make_unique<SynthFilter>(SynthFilter::Mode::LowPass, p.lowpass, p.resonance, rate);
    if (p.highpass > 0.0)
        highpass = std::make_unique<SynthFilter>(SynthFilter::Mode::HighPass, p.highpass, 0.0, rate);
    if (p.bandpass > 0.0)
        bandpass = std::make_unique<SynthFilter>(SynthFilter::Mode::BandPass, p.bandpass, p.bandwidth, rate);
    // Dividing by tanh(driveGain) keeps a full-scale ±1 input peaking at ±1 however hard the drive
    // is.
    const double driveGain = 1.0 + p.drive;
    // crushBits 4 gives 8 levels per unit, so values are rounded to multiples of 1/8 between -1
    // and 1.
    const double crushLevels = p.crushBits > 0 ? std::exp2(p.crushBits - 1) : 0.0;
    // Starting the phase at 1 makes the very first sample be captured, rather than holding 0.
    double crushPhase = 1.0;
    float crushHeld = 0.0f;

    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double value = oscillator.next(t);
        if (p.drive > 0.0)
            value = std::tanh(driveGain * value) / std::tanh(driveGain);
        double level = envelope(p, t);
        // Tremolo swings the level between 1, at t = 0, and 1 − tremoloDepth.
        if (p.tremoloDepth > 0.0)
            level *= 1.0 - p.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * p.tremoloRate * t));
        value *= level;
        // Only the low pass uses the patch's own limits; the high pass sweeps within 20..18000 Hz
        // and the band pass within 40..18000 Hz.
        if (i % kSweepFrames == 0) {
            if (lowpass && p.lowpassSweep != 0.0)
                lowpass->setCutoff(sweptCutoff(p.lowpass, p.lowpassSweep, p.lowpassMin, p.lowpassMax, t));
            if (highpass && p.highpassSweep != 0.0)
                highpass->setCutoff(sweptCutoff(p.highpass, p.highpassSweep, 20.0, 18000.0, t));
            if (bandpass && p.bandpassSweep != 0.0)
                bandpass->setCutoff(sweptCutoff(p.bandpass, p.bandpassSweep, 40.0, 18000.0, t));
        }
        // The filters run in series, in the order low, high, band.
        if (lowpass)
            value = lowpass->process(float(value));
        if (highpass)
            value = highpass->process(float(value));
        if (bandpass)
            value = bandpass->process(float(value));
        if (crushLevels > 0.0)
            value = std::round(value * crushLevels) / crushLevels;
        // Sample and hold: a new value is taken crushRate times a second and held in between.
        if (p.crushRate > 0.0) {
            crushPhase += p.crushRate / rate;
            if (crushPhase >= 1.0) {
                crushPhase -= std::floor(crushPhase);
                crushHeld = float(value);
            }
            value = crushHeld;
        }
        // Gain is applied last, after the crushing, so it scales the crushed levels too.
        out[i] = float(value * p.gain);
    }
    return out;
}
