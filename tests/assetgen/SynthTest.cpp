/*
 * Tests Synth's single-note renderer by measuring what it produces. The checks cover the pitch of
 * each tone wave, length and envelope levels, pitch slide and arpeggio steps. They also cover
 * filters, seeded noise, bit crushing, and the formula from note number to frequency. held builds
 * a patch with 10 ms of attack and release around a sustain of the given length. Tests change
 * fields from there and measure the mono output over windows in seconds.
 */
#include "Synth.h"
#include "support/AudioMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double monoPitchOf(const std::vector<float>& samples, double from, double to)
{
    return ::pitchOf(samples, Synth::kRate, from, to);
}

double monoRms(const std::vector<float>& samples, double from, double to)
{
    return rmsOf(samples, Synth::kRate, from, to);
}

Synth::Patch held(Synth::Wave wave, double frequency, double seconds)
{
    Synth::Patch p;
    p.wave = wave;
    p.frequency = frequency;
    p.attack = 0.01;
    p.sustain = seconds;
    p.release = 0.01;
    return p;
}

}  // namespace

TEST(SynthTest, EveryToneWaveSoundsAtItsPitch)
{
    // The measuring window skips the first and last 50 ms, leaving out the attack and release.
    for (Synth::Wave wave : {Synth::Wave::Square, Synth::Wave::Saw, Synth::Wave::Sine, Synth::Wave::Triangle}) {
        const std::vector<float> samples = Synth::render(held(wave, 440.0, 0.5));
        EXPECT_NEAR(monoPitchOf(samples, 0.05, 0.45), 440.0, 1.0) << int(wave);
        EXPECT_GT(monoRms(samples, 0.05, 0.45), 0.3) << int(wave);
    }
}

TEST(SynthTest, LengthIsTheEnvelopeAndTheSoundEndsSilent)
{
    Synth::Patch p = held(Synth::Wave::Saw, 220.0, 0.3);
    p.hold = 0.05;
    p.decay = 0.1;
    p.sustainLevel = 0.5;
    p.release = 0.2;
    // Length is attack, hold, decay, sustain and release added up: 0.01 + 0.05 + 0.1 + 0.3 + 0.2 =
    // 0.66 s.
    EXPECT_DOUBLE_EQ(Synth::length(p), 0.01 + 0.05 + 0.1 + 0.3 + 0.2);
    const std::vector<float> samples = Synth::render(p);
    EXPECT_EQ(samples.size(), size_t(std::ceil(Synth::length(p) * Synth::kRate)));
    EXPECT_EQ(samples.front(), 0.0f);
    // Full, then half as loud on the sustain, then fading to nothing.
    EXPECT_NEAR(monoRms(samples, 0.165, 0.46) / monoRms(samples, 0.015, 0.055), 0.5, 0.05);
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
}

TEST(SynthTest, SlideOfAnOctaveASecondDoublesThePitchInASecond)
{
    Synth::Patch p = held(Synth::Wave::Sine, 300.0, 1.2);
    // Slide is in octaves a second: 1.0 doubles 300 Hz to 600 Hz after 1 s, and -1.0 halves it to
    // 150 Hz; both tolerances are about 1%.
    p.slide = 1.0;
    const std::vector<float> samples = Synth::render(p);
    EXPECT_NEAR(monoPitchOf(samples, 0.98, 1.02), 600.0, 6.0);
    p.slide = -1.0;
    EXPECT_NEAR(monoPitchOf(Synth::render(p), 0.98, 1.02), 150.0, 2.0);
}

TEST(SynthTest, ArpeggioStepsThePitch)
{
    Synth::Patch p = held(Synth::Wave::Square, 400.0, 0.6);
    // Each pair gives a time in seconds and a frequency multiple: from 0.2 s the pitch is 1.5 x
    // 400 = 600 Hz, and from 0.4 s it is 2 x 400 = 800 Hz.
    p.arpeggio = {{0.2, 1.5}, {0.4, 2.0}};
    const std::vector<float> samples = Synth::render(p);
    EXPECT_NEAR(monoPitchOf(samples, 0.02, 0.18), 400.0, 2.0);
    EXPECT_NEAR(monoPitchOf(samples, 0.22, 0.38), 600.0, 3.0);
    EXPECT_NEAR(monoPitchOf(samples, 0.42, 0.58), 800.0, 4.0);
}

TEST(SynthTest, FiltersTakeAwayTheirSideOfTheSpectrum)
{
    const struct {
        double frequency;
        double lowpass;
        double highpass;
    } cases[] = {{3000.0, 500.0, 0.0}, {100.0, 0.0, 2000.0}};
    for (const auto& c : cases) {
        Synth::Patch open = held(Synth::Wave::Sine, c.frequency, 0.3);
        Synth::Patch filtered = open;
        filtered.lowpass = c.lowpass;
        filtered.highpass = c.highpass;
        EXPECT_LT(monoRms(Synth::render(filtered), 0.1, 0.3), 0.15 * monoRms(Synth::render(open), 0.1, 0.3))
            << c.frequency << " Hz";
    }
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeedOnly)
{
    Synth::Patch p = held(Synth::Wave::Noise, 8000.0, 0.1);
    p.seed = 7;
    const std::vector<float> first = Synth::render(p);
    // The same seed must render bit-identical noise, and a different seed must render different
    // noise.
    EXPECT_EQ(first, Synth::render(p));
    EXPECT_GT(monoRms(first, 0.02, 0.1), 0.3);
    p.seed = 8;
    EXPECT_NE(first, Synth::render(p));
}

TEST(SynthTest, CrushedSoundTakesFewLevels)
{
    Synth::Patch p = held(Synth::Wave::Sine, 440.0, 0.1);
    p.attack = 0.0001;
    // With 3 bits every sample must lie on a level a quarter apart, so each value times 4 is a
    // whole number, e.g. 0.75 gives 3.
    p.crushBits = 3;
    for (float value : Synth::render(p)) {
        const double steps = value * 4.0;
        ASSERT_NEAR(steps, std::round(steps), 1e-5);
    }
}

TEST(SynthTest, NoteNumbersAreEqualTemperedFromA440)
{
    // Note 69 is 440 Hz and twelve notes up doubles it; note 60 is 440 * 2^(-9/12), about 261.626
    // Hz.
    EXPECT_DOUBLE_EQ(Synth::noteFrequency(69.0), 440.0);
    EXPECT_DOUBLE_EQ(Synth::noteFrequency(81.0), 880.0);
    EXPECT_NEAR(Synth::noteFrequency(60.0), 261.626, 0.001);
}
