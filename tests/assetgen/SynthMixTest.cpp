/*
 * Tests SynthMix's operations on float sample buffers. They cover closing a loop so its end runs
 * smoothly into its start, and wrapping a loop's tail back onto its start. They also cover
 * levelling to a target loudness under a peak ceiling, mastering a whole song, and panning mono
 * into stereo. Signals come from Synth renders or hand-filled buffers and are checked with
 * SynthMix's own loudness, peak and decibel measures.
 */
#include "SynthMix.h"

#include "Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The largest step from one frame to the next, over a channel.
double largestStep(const std::vector<float>& samples, int channels, size_t from, size_t to)
{
    double largest = 0.0;
    // Compares each frame with the one before it on every channel, so the result is the largest
    // absolute jump between frames from and to - 1.
    for (size_t i = from + 1; i < to; ++i)
        for (int c = 0; c < channels; ++c)
            largest = std::max(largest, double(std::fabs(samples[i * size_t(channels) + size_t(c)] -
                                                         samples[(i - 1) * size_t(channels) + size_t(c)])));
    return largest;
}

// A hum that does not fit its loop a whole number of times, with hiss.
std::vector<float> humAndHiss(double seconds)
{
    Synth::Patch hum;
    hum.wave = Synth::Wave::Saw;
    // 97.3 cycles in a one-second loop is not a whole number, so cutting the sound at the loop
    // length would not join smoothly.
    hum.frequency = 97.3;
    hum.attack = 0.0;
    hum.sustain = seconds;
    hum.release = 0.0;
    hum.lowpass = 2000.0;
    Synth::Patch hiss = hum;
    hiss.wave = Synth::Wave::Noise;
    hiss.frequency = 8000.0;
    hiss.lowpass = 3000.0;
    std::vector<float> out = Synth::render(hum);
    SynthMix::add(out, Synth::render(hiss), 0.0, 0.3);
    return out;
}

}  // namespace

TEST(SynthMixTest, ClosedLoopRunsFromItsEndIntoItsStart)
{
    const size_t loop = 44100;
    // 1.3 s of sound goes in, and closeLoop must shorten the buffer to exactly the 44100-frame
    // loop.
    std::vector<float> samples = humAndHiss(1.3);
    SynthMix::closeLoop(samples, 1, loop);
    ASSERT_EQ(samples.size(), loop);
    // Played twice in a row, the join is no rougher than the sound itself.
    std::vector<float> twice = samples;
    twice.insert(twice.end(), samples.begin(), samples.end());
    // With from loop - 1 and to loop + 1, only one step is measured: from the last sample of the
    // first copy to the first sample of the second.
    const double join = largestStep(twice, 1, loop - 1, loop + 1);
    EXPECT_LE(join, largestStep(samples, 1, 0, loop));
    // A second call on a buffer already only one loop long must throw.
    EXPECT_THROW(SynthMix::closeLoop(samples, 1, loop), std::runtime_error);
}

TEST(SynthMixTest, WrappedLoopSoundsWhatRangPastItsEndAtItsStart)
{
    std::vector<float> stereo(2 * 150, 0.0f);
    stereo[2 * 120] = 0.5f;      // inside the loop
    stereo[2 * 130 + 1] = 0.25f;  // past the end of a 100-frame loop
    // Frames past 100 move back by 100 frames and the buffer is cut to 100 stereo frames, so frame
    // 120's left sample lands on frame 20 and frame 130's right sample on frame 30.
    SynthMix::wrapLoop(stereo, 2, 100);
    ASSERT_EQ(stereo.size(), 200u);
    EXPECT_EQ(stereo[2 * 20], 0.5f);
    EXPECT_EQ(stereo[2 * 30 + 1], 0.25f);
}

TEST(SynthMixTest, LevelReachesTheLoudnessUnlessThePeakWouldPassItsCeiling)
{
    const struct {
        double loudnessDb;
        double peakDb;
        double expectedLoudnessDb;
    } cases[] = {{-20.0, -3.0, -20.0}, {-6.0, -3.0, -6.0}, {-2.0, -3.0, -6.0}};
    for (const auto& c : cases) {
        // A steady sine: its loudness is its peak less 3 dB.
        std::vector<float> sine(22050);
        for (size_t i = 0; i < sine.size(); ++i)
            sine[i] = float(0.1 * std::sin(2.0 * M_PI * 441.0 * double(i) / Synth::kRate));
        SynthMix::level(sine, 1, c.loudnessDb, c.peakDb);
        EXPECT_NEAR(SynthMix::decibels(SynthMix::loudness(sine, 1)), c.expectedLoudnessDb, 0.05);
        // Allows 1e-6 dB of rounding over the ceiling.
        EXPECT_LE(SynthMix::decibels(SynthMix::peak(sine)), c.peakDb + 1e-6);
    }
    std::vector<float> silence(1000);
    // Silence must be refused rather than levelled.
    EXPECT_THROW(SynthMix::level(silence, 1, -20.0, -3.0), std::runtime_error);
}

TEST(SynthMixTest, MasterKeepsEveryPeakUnderTheCeiling)
{
    std::vector<float> song = humAndHiss(0.5);
    // After mastering with a -2 dB ceiling, the peak must be at most 10^(-2/20), about 0.794, yet
    // still above 10^(-8/20), about 0.398.
    song[1000] = 3.0f;  // a stray spike far above the rest
    SynthMix::master(song, -16.0, -2.0);
    EXPECT_LE(SynthMix::peak(song), std::pow(10.0, -2.0 / 20.0));
    EXPECT_GT(SynthMix::peak(song), std::pow(10.0, -8.0 / 20.0));
}

TEST(SynthMixTest, PannedSoundMovesBetweenTheSides)
{
    const std::vector<float> one(10, 1.0f);
    const struct {
        double pan;
        float left, right;
    } cases[] = {{-1.0, float(M_SQRT2), 0.0f}, {0.0, 1.0f, 1.0f}, {1.0, 0.0f, float(M_SQRT2)}};
    for (const auto& c : cases) {
        std::vector<float> stereo;
        // Added at frame 5 of an empty buffer, so the buffer grows to 5 + 10 frames, 30 samples;
        // sample 8 is frame 4 and stays silent, and samples 10 and 11 are frame 5.
        SynthMix::addPanned(stereo, one, 5, 1.0, c.pan);
        ASSERT_EQ(stereo.size(), 30u);
        EXPECT_EQ(stereo[8], 0.0f);
        EXPECT_NEAR(stereo[10], c.left, 1e-6) << c.pan;
        EXPECT_NEAR(stereo[11], c.right, 1e-6) << c.pan;
    }
}
