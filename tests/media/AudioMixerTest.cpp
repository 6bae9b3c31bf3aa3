/*
 * Tests the mixer alone, with no output thread: each test encodes tones with toneOgg, loads them
 * as samples or streams, starts voices, and pulls interleaved stereo straight from mix, then
 * measures the result's loudness and pitch over windows in seconds. The fixture keeps every
 * encoded file in files, so the bytes handed to loadSample stay alive until the fixture goes. A
 * full-scale tone here measures an rms of about 0.354, so 0.3 means "clearly heard" and 1e-6 means
 * silence.
 */
#include "media/AudioMixer.h"

#include "support/AudioMeasures.h"
#include "ToneOgg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The rate the mixer renders at and the rate every measurement turns seconds into frames by; tones
// encoded at 22050 still measure at their own pitch, so the mixer converts between the rates.
constexpr int kOutputRate = 44100;

// The pointer is only good while the string lives unchanged, which is why encoded files are kept
// in files or in a local for as long as they are used.
const uint8_t* dataOf(const std::string& file)
{
    return reinterpret_cast<const uint8_t*>(file.data());
}

// Interleaved stereo, as an output would get it.
std::vector<float> pull(AudioMixer& mixer, double seconds)
{
    // Frames are seconds times the rate, truncated, times two floats; 0.3 s gives 13230 frames, or
    // 26460 floats. The vector starts zeroed, so each block is mixed into silence.
    std::vector<float> out(size_t(seconds * kOutputRate) * 2);
    // In the output's own block size, so that blocks meet as they do live.
    for (size_t done = 0; done < out.size(); done += 2048) {
        // The last block takes only what is left: for 26460 floats, 12 full blocks use 24576 and
        // the last mixes 942 frames.
        size_t frames = std::min<size_t>(1024, (out.size() - done) / 2);
        mixer.mix(out.data() + done, int(frames));
    }
    return out;
}

// side picks one of the two interleaved channels; side 0 is left and side 1 right, as the pan test
// reads them.
double rms(const std::vector<float>& out, int side, double fromSeconds, double toSeconds)
{
    return rmsOf(out, kOutputRate, fromSeconds, toSeconds, {2, side});
}

double pitchOf(const std::vector<float>& out, double fromSeconds, double toSeconds)
{
    // Pitch is read from the left channel only.
    return ::pitchOf(out, kOutputRate, fromSeconds, toSeconds, {2, 0});
}

class AudioMixerTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, so a failed load is reported and the test goes on with the handle
    // 0.
    uint32_t loadTone(double hz, double seconds, int rate, int channels = 1, uint32_t flags = 0,
                      uint32_t maxPlaybacks = 4)
    {
        files.push_back(toneOgg(hz, seconds, rate, channels));
        uint32_t sample = mixer.loadSample(dataOf(files.back()), files.back().size(), maxPlaybacks, flags);
        EXPECT_NE(sample, 0u) << mixer.errorCode();
        return sample;
    }
    uint32_t playTone(double hz, double seconds, int rate, int channels = 1, uint32_t flags = 0)
    {
        uint32_t channel = mixer.getSampleChannel(loadTone(hz, seconds, rate, channels, flags));
        EXPECT_TRUE(mixer.play(channel, false));
        return channel;
    }

    AudioMixer mixer{kOutputRate};
    std::vector<std::string> files;
};

TEST_F(AudioMixerTest, SampleInfoDescribesTheDecodedSound)
{
    // Stereo at 22050 Hz, looping, with room for three voices at once.
    uint32_t sample = loadTone(440.0, 0.5, 22050, 2, AudioMixer::SAMPLE_LOOP, 3);
    AudioMixer::SampleInfo info;
    ASSERT_TRUE(mixer.getSampleInfo(sample, info));
    EXPECT_EQ(info.frequency, 22050u);
    EXPECT_EQ(info.channels, 2u);
    EXPECT_EQ(info.maxPlaybacks, 3u);
    EXPECT_EQ(info.flags, AudioMixer::SAMPLE_LOOP);
    // Half a second of 16-bit stereo, give or take the encoder's last block.
    EXPECT_NEAR(double(info.length), 0.5 * 22050 * 4, 2048.0);
    EXPECT_EQ(info.length % 4, 0u);
}

TEST_F(AudioMixerTest, RaisedToneIsOneAndAHalfTimesHigher)
{
    playTone(440.0, 0.3, 22050);
    EXPECT_NEAR(pitchOf(pull(mixer, 0.3), 0.05, 0.25), 440.0, 1.0);

    uint32_t channel = playTone(440.0, 1.0, 22050);
    // A rate of 33075 Hz for a sound recorded at 22050 steps through it 1.5 times as fast, so 440
    // Hz is heard as 660 Hz.
    ASSERT_TRUE(mixer.setAttribute(channel, AudioMixer::ATTRIB_FREQ, 22050 * 1.5f));
    std::vector<float> out = pull(mixer, 0.5);
    EXPECT_NEAR(pitchOf(out, 0.05, 0.45), 660.0, 1.5);
    // Played half as long again as fast, the 1 s tone ends after 2/3 s.
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_PLAYING);
    out = pull(mixer, 0.2);
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_STOPPED);
    EXPECT_LT(rms(out, 0, 0.18, 0.2), 1e-6);
}

TEST_F(AudioMixerTest, FadeToBelowZeroEndsTheVoiceWhenTheSlideEnds)
{
    uint32_t channel = playTone(440.0, 2.0, 44100, 1, AudioMixer::SAMPLE_LOOP);
    // A slide to below zero over 500 ms fades the voice and ends it when the slide runs out,
    // rather than leaving a silent voice behind.
    ASSERT_TRUE(mixer.slideAttribute(channel, AudioMixer::ATTRIB_VOL, -0.001f, 500));
    std::vector<float> out = pull(mixer, 0.49);
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_PLAYING);
    // Falling all the way: loud at the start, nearly silent at the end.
    double early = rms(out, 0, 0.0, 0.05), middle = rms(out, 0, 0.22, 0.27), late = rms(out, 0, 0.44, 0.49);
    EXPECT_GT(early, middle * 1.5);
    EXPECT_GT(middle, late * 3.0);
    // This takes the clock from 0.49 s to 0.51 s, past the slide's end; the window from 0.012 to
    // 0.02 s of it covers 0.502 to 0.51 s.
    out = pull(mixer, 0.02);
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_STOPPED);
    EXPECT_EQ(mixer.voicesInUse(), 0);
    EXPECT_LT(rms(out, 0, 0.012, 0.02), 1e-6);
    // The ended voice's handle is refused from now on.
    EXPECT_FALSE(mixer.setAttribute(channel, AudioMixer::ATTRIB_VOL, 1.0f));
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_HANDLE);
}

TEST_F(AudioMixerTest, PanMovesTheSoundBetweenTheSides)
{
    struct Case {
        float pan;
        double left, right;  // expected rms of a full-scale 0.5 sine: 0.354
    };
    // At pan 0.5 the left side is halved to 0.177 while the right stays full; each extreme
    // silences the other side.
    const Case cases[] = {{-1.0f, 0.354, 0.0}, {0.0f, 0.354, 0.354}, {0.5f, 0.177, 0.354}, {1.0f, 0.0, 0.354}};
    for (const Case& c : cases) {
        // A fresh mixer for each case, so no voice from an earlier case adds to what is measured.
        AudioMixer local{kOutputRate};
        std::string file = toneOgg(441.0, 0.5, 44100);
        uint32_t channel = local.getSampleChannel(local.loadSample(dataOf(file), file.size(), 1, 0));
        ASSERT_TRUE(local.setAttribute(channel, AudioMixer::ATTRIB_PAN, c.pan));
        ASSERT_TRUE(local.play(channel, false));
        std::vector<float> out = pull(local, 0.3);
        EXPECT_NEAR(rms(out, 0, 0.05, 0.25), c.left, 0.02) << "pan " << c.pan;
        EXPECT_NEAR(rms(out, 1, 0.05, 0.25), c.right, 0.02) << "pan " << c.pan;
    }
}

// Values out of range are clamped; what is not a number is refused; a slide
// of no time happens at once.
TEST_F(AudioMixerTest, AttributesAreClampedAndZeroLengthSlidesApplyAtOnce)
{
    // Looping, so that its voices outlast the slides of a second.
    uint32_t sample = loadTone(440.0, 0.5, 22050, 1, AudioMixer::SAMPLE_LOOP);
    struct Case {
        AudioMixer::Attribute attribute;
        float value;
        uint32_t milliseconds;  // 0: set, else slid
        float expected;
    };
    // Set values are clamped at once; slid values are clamped where the slide ends.
    const Case cases[] = {
        {AudioMixer::ATTRIB_FREQ, 1e9f, 0, AudioMixer::kMaxFrequency},
        {AudioMixer::ATTRIB_FREQ, -5.0f, 0, AudioMixer::kMinFrequency},
        {AudioMixer::ATTRIB_FREQ, 0.0f, 0, 22050.0f},  // 0 is the sound's own rate
        {AudioMixer::ATTRIB_VOL, 3.0f, 0, 1.0f},
        {AudioMixer::ATTRIB_VOL, -2.0f, 0, 0.0f},
        {AudioMixer::ATTRIB_PAN, 5.0f, 0, 1.0f},
        {AudioMixer::ATTRIB_PAN, -5.0f, 0, -1.0f},
        {AudioMixer::ATTRIB_FREQ, 1e9f, 1000, AudioMixer::kMaxFrequency},
        {AudioMixer::ATTRIB_VOL, 7.0f, 1000, 1.0f},
    };
    for (const Case& c : cases) {
        uint32_t channel = mixer.getSampleChannel(sample);
        ASSERT_TRUE(mixer.play(channel, false));
        // Every case starts from half volume, so a clamp to 1 or 0 is a change that shows.
        mixer.setAttribute(channel, AudioMixer::ATTRIB_VOL, 0.5f);
        bool done = c.milliseconds ? mixer.slideAttribute(channel, c.attribute, c.value, c.milliseconds)
                                   : mixer.setAttribute(channel, c.attribute, c.value);
        ASSERT_TRUE(done);
        // Pulls the slide's length plus 10 ms, so the slide has finished before the value is read.
        if (c.milliseconds)
            pull(mixer, c.milliseconds / 1000.0 + 0.01);
        float value = 0.0f;
        ASSERT_TRUE(mixer.getAttribute(channel, c.attribute, value));
        EXPECT_FLOAT_EQ(value, c.expected) << "attribute " << c.attribute << " value " << c.value;
        // The sample allows four voices and has no SAMPLE_OVER_POS, so nine cases would run out of
        // voices unless each one is stopped; a stopped voice no longer counts, as the end of this
        // test shows.
        mixer.stop(channel);
    }

    uint32_t channel = mixer.getSampleChannel(sample);
    mixer.play(channel, false);
    // NaN is refused with ERROR_ILLPARAM rather than clamped like other out-of-range values.
    EXPECT_FALSE(mixer.setAttribute(channel, AudioMixer::ATTRIB_VOL, std::nanf("")));
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_ILLPARAM);
    EXPECT_FALSE(mixer.slideAttribute(channel, AudioMixer::ATTRIB_FREQ, std::nanf(""), 100));
    // An attribute number outside the enumeration is refused with ERROR_ILLTYPE.
    EXPECT_FALSE(mixer.setAttribute(channel, AudioMixer::Attribute(9), 1.0f));
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_ILLTYPE);
    // A fade-out of no time stops the voice there and then.
    ASSERT_TRUE(mixer.slideAttribute(channel, AudioMixer::ATTRIB_VOL, -1.0f, 0));
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_STOPPED);
    EXPECT_EQ(mixer.countSampleChannels(sample), 0);
}

TEST_F(AudioMixerTest, GlobalVolumesScaleSamplesAndStreamsApart)
{
    files.push_back(toneOgg(441.0, 1.0, 44100));
    uint32_t stream = mixer.createStream(dataOf(files.back()), files.back().size(), 0);
    ASSERT_NE(stream, 0u);
    // Global volumes run from 0 to 10000, so 5000 halves the stream: 0.354 becomes 0.177.
    ASSERT_TRUE(mixer.setConfig(AudioMixer::CONFIG_GVOL_STREAM, 5000));
    ASSERT_TRUE(mixer.setConfig(AudioMixer::CONFIG_GVOL_SAMPLE, 0));
    // 20000 is above the range, so it is accepted and stored as 10000.
    EXPECT_TRUE(mixer.setConfig(AudioMixer::CONFIG_GVOL_MUSIC, 20000));
    EXPECT_EQ(mixer.getConfig(AudioMixer::CONFIG_GVOL_MUSIC), 10000u);
    // An unknown config number is refused.
    EXPECT_FALSE(mixer.setConfig(42, 1));
    playTone(300.0, 1.0, 44100);
    ASSERT_TRUE(mixer.play(stream, true));
    std::vector<float> out = pull(mixer, 0.3);
    // Only the stream is heard, at half its level.
    EXPECT_NEAR(rms(out, 0, 0.05, 0.25), 0.177, 0.01);
    EXPECT_NEAR(pitchOf(out, 0.05, 0.25), 441.0, 1.5);
}

TEST_F(AudioMixerTest, FullSampleTakesOverTheVoiceThatPlayedFurthest)
{
    // Two voices at most; with SAMPLE_OVER_POS a third request takes over the voice that has
    // played longest.
    uint32_t sample = loadTone(440.0, 1.0, 44100, 1, AudioMixer::SAMPLE_OVER_POS, 2);
    uint32_t first = mixer.getSampleChannel(sample);
    mixer.play(first, false);
    pull(mixer, 0.1);
    uint32_t second = mixer.getSampleChannel(sample);
    mixer.play(second, false);
    pull(mixer, 0.1);
    // By now first has played 0.2 s and second 0.1 s, so first's voice is the one given to third
    // and first's handle goes dead.
    uint32_t third = mixer.getSampleChannel(sample);
    ASSERT_NE(third, 0u);
    EXPECT_EQ(mixer.countSampleChannels(sample), 2);
    EXPECT_EQ(mixer.isActive(first), AudioMixer::ACTIVE_STOPPED);
    EXPECT_FALSE(mixer.play(first, false));
    EXPECT_EQ(mixer.isActive(second), AudioMixer::ACTIVE_PLAYING);

    // Without the flag a full sample gives no voice.
    uint32_t strict = loadTone(440.0, 1.0, 44100, 1, 0, 1);
    ASSERT_NE(mixer.getSampleChannel(strict), 0u);
    EXPECT_EQ(mixer.getSampleChannel(strict), 0u);
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_NOCHAN);
}

TEST_F(AudioMixerTest, FreeingASampleEndsItsVoices)
{
    uint32_t sample = loadTone(440.0, 1.0, 44100);
    uint32_t channel = mixer.getSampleChannel(sample);
    mixer.play(channel, false);
    ASSERT_TRUE(mixer.freeSample(sample));
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_STOPPED);
    EXPECT_EQ(mixer.voicesInUse(), 0);
    EXPECT_EQ(mixer.getSampleChannel(sample), 0u);
    // -1 answers a handle that names no sample, unlike 0, which is a sample without voices.
    EXPECT_EQ(mixer.countSampleChannels(sample), -1);
    EXPECT_FALSE(mixer.freeSample(sample));
    // A new sample in the freed slot does not answer to the old handle.
    uint32_t next = loadTone(440.0, 0.2, 44100);
    EXPECT_NE(next, sample);
    AudioMixer::SampleInfo info;
    EXPECT_FALSE(mixer.getSampleInfo(sample, info));
}

TEST_F(AudioMixerTest, LoopingStreamRunsOnWithoutAGap)
{
    // A tone of whole periods (220 in 0.5 s), so a seamless loop is a
    // seamless sine and its pitch stays exact across the loop points.
    files.push_back(toneOgg(440.0, 0.5, 44100, 2));
    // The 0.5 s stereo tone is 22050 frames of 4 bytes, which is the 88200 bytes getLength is
    // expected to give.
    uint32_t stream = mixer.createStream(dataOf(files.back()), files.back().size(), AudioMixer::SAMPLE_LOOP);
    ASSERT_NE(stream, 0u);
    const uint64_t length = mixer.getLength(stream);
    EXPECT_EQ(length, uint64_t(0.5 * 44100) * 4);
    ASSERT_TRUE(mixer.play(stream, true));
    std::vector<float> out;
    // update runs once before each 10 ms pull, the same order a game frame would use, so the
    // stream is refilled as it plays.
    for (int frame = 0; frame < 160; ++frame) {  // 1.6 s in frames of 10 ms
        mixer.update();
        std::vector<float> piece = pull(mixer, 0.01);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(mixer.isActive(stream), AudioMixer::ACTIVE_PLAYING);
    // Every 5 ms window around the loop points holds a full tone.
    for (double at = 0.40; at < 1.55; at += 0.005)
        ASSERT_GT(rms(out, 0, at, at + 0.005), 0.3) << "gap at " << at << " s";
    EXPECT_NEAR(pitchOf(out, 0.3, 1.3), 440.0, 0.5);
    // 1.6 s into a 0.5 s loop is 0.1 s into it.
    EXPECT_NEAR(double(mixer.getPosition(stream)) / 4, 0.1 * 44100, 64.0);
}

TEST_F(AudioMixerTest, StreamWithoutLoopEndsAndSeeksInRange)
{
    files.push_back(toneOgg(441.0, 0.5, 44100));
    uint32_t stream = mixer.createStream(dataOf(files.back()), files.back().size(), 0);
    const uint64_t length = mixer.getLength(stream);
    ASSERT_TRUE(mixer.play(stream, true));
    // From the middle of 0.5 s, 0.25 s is left: still playing after 0.2 s, ended after 0.3 s.
    ASSERT_TRUE(mixer.setPosition(stream, length / 2));
    EXPECT_EQ(mixer.getPosition(stream), length / 2);
    pull(mixer, 0.2);
    EXPECT_EQ(mixer.isActive(stream), AudioMixer::ACTIVE_PLAYING);
    pull(mixer, 0.1);
    EXPECT_EQ(mixer.isActive(stream), AudioMixer::ACTIVE_STOPPED);
    EXPECT_EQ(mixer.getPosition(stream), length);
    // The end itself is not a valid position to seek to; only positions before the length are.
    EXPECT_FALSE(mixer.setPosition(stream, length));
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_POSITION);
    // Played again from the start, it is heard again.
    ASSERT_TRUE(mixer.play(stream, true));
    EXPECT_GT(rms(pull(mixer, 0.1), 0, 0.02, 0.1), 0.3);
    ASSERT_TRUE(mixer.freeStream(stream));
    EXPECT_FALSE(mixer.play(stream, true));
    EXPECT_EQ(mixer.voicesInUse(), 0);
}

TEST_F(AudioMixerTest, PausedOutputHoldsEveryVoiceWhereItIs)
{
    uint32_t channel = playTone(441.0, 1.0, 44100);
    pull(mixer, 0.2);
    // Positions are in bytes: mono 16-bit is 2 bytes a frame, so 0.1 s later the position should
    // be about 8820 bytes further on, within 2048.
    const uint64_t before = mixer.getPosition(channel);
    mixer.pauseOutput();
    EXPECT_LT(rms(pull(mixer, 0.2), 0, 0.0, 0.2), 1e-6);
    EXPECT_EQ(mixer.getPosition(channel), before);
    // Nothing new starts while the output is held.
    uint32_t other = mixer.getSampleChannel(loadTone(300.0, 0.2, 44100));
    // While the output is paused, starting a voice fails with ERROR_START.
    EXPECT_FALSE(mixer.play(other, false));
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_START);
    mixer.startOutput();
    EXPECT_GT(rms(pull(mixer, 0.1), 0, 0.0, 0.1), 0.3);
    EXPECT_NEAR(double(mixer.getPosition(channel)), double(before) + 0.1 * 44100 * 2, 2048.0);

    // Stopping the output ends the voices for good.
    mixer.stopOutput();
    // After stopOutput, restarting the output does not bring back the voices that were playing.
    mixer.startOutput();
    EXPECT_EQ(mixer.isActive(channel), AudioMixer::ACTIVE_STOPPED);
    EXPECT_LT(rms(pull(mixer, 0.1), 0, 0.0, 0.1), 1e-6);
}

// Damaged files are refused or cut short; nothing they say may crash, hang or
// make the mixer allocate without bound.
TEST_F(AudioMixerTest, DamagedFilesAreRefusedOrPlayAsFarAsTheyGo)
{
    const std::string good = toneOgg(440.0, 1.0, 22050, 2);
    std::string flipped = good;
    // Every 97th byte from a third of the way in is changed, leaving the file's start alone, so it
    // still loads but decodes damaged data.
    for (size_t i = good.size() / 3; i < good.size(); i += 97)
        flipped[i] = char(flipped[i] ^ 0x5A);
    struct Case {
        const char* name;
        std::string bytes;
        bool bRefused;
    };
    // The first four must be refused outright; the last two may load or not, but if they load they
    // must play without crashing.
    const Case cases[] = {
        {"empty", "", true},
        {"page header only", std::string("OggS\0\x02", 6) + std::string(20, '\0'), true},
        {"not ogg", std::string(4096, 'x'), true},
        {"headers only", good.substr(0, 200), true},
        {"cut in half", good.substr(0, good.size() / 2), false},
        {"bytes flipped", flipped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t sample = mixer.loadSample(dataOf(c.bytes), c.bytes.size(), 1, 0);
        uint32_t stream = mixer.createStream(dataOf(c.bytes), c.bytes.size(), AudioMixer::SAMPLE_LOOP);
        // A refused file must report a file or format error, not some other code.
        if (c.bRefused) {
            EXPECT_EQ(sample, 0u);
            EXPECT_EQ(stream, 0u);
            EXPECT_TRUE(mixer.errorCode() == AudioMixer::ERROR_FILEFORM ||
                        mixer.errorCode() == AudioMixer::ERROR_FORMAT);
            continue;
        }
        if (sample) {
            uint32_t channel = mixer.getSampleChannel(sample);
            mixer.play(channel, false);
        }
        if (stream)
            mixer.play(stream, true);
        // Three seconds of frames with update, long enough for the stream to loop and for damaged
        // data to be reached.
        for (int frame = 0; frame < 30; ++frame) {
            mixer.update();
            pull(mixer, 0.1);
        }
        if (sample)
            mixer.freeSample(sample);
        if (stream)
            mixer.freeStream(stream);
    }
    EXPECT_EQ(mixer.voicesInUse(), 0);
    // A maximum of zero voices is refused with ERROR_ILLPARAM, even for a good file.
    EXPECT_EQ(mixer.loadSample(dataOf(good), good.size(), 0, 0), 0u);
    EXPECT_EQ(mixer.errorCode(), AudioMixer::ERROR_ILLPARAM);
}

}  // namespace
