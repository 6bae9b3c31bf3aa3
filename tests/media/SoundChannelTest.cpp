/*
 * Tests of SoundChannel against the mixer that SoundFixture sets up. They cover how setFrequency
 * reads its argument and slides over time, how setVolume clamps, and how a fade to zero stops the
 * channel. They also check what becomes of the mixer channel when the object goes away or the
 * output is paused. pull renders audio for the given seconds, and rms measures the loudness of a
 * span of it in seconds.
 */
#include "media/SoundChannel.h"

#include "core/EngineMode.h"

#include "media/Sound.h"
#include "support/SoundFixture.h"

namespace {

class SoundChannelTest : public SoundFixture {
protected:
    float attribute(const SoundChannel& channel, AudioMixer::Attribute which)
    {
        // Starts at -1 so a failed lookup also shows as a value no case expects, besides failing
        // the EXPECT_TRUE.
        float value = -1.0f;
        EXPECT_TRUE(mixer().getAttribute(channel.channel, which, value));
        return value;
    }
};

TEST_F(SoundChannelTest, FrequencyIsAFactorUpToAHundredElseHertz)
{
    startAudio();
    Sound sound(0, 8, toneFile("tone.ogg", 441.0, 0.5));
    // Values up to 100 are factors of the sound's rate kRate, so 1.5 * kRate = 33075; values above
    // 100 are taken as hertz.
    const std::pair<float, float> cases[] = {
        {1.5f, 33075.0f},
        {8000.0f, 8000.0f},
        {100.0f, 100000.0f},  // a factor still, clamped to the highest rate
        {-2.0f, float(kRate)},  // counts as 0, which is the sound's own rate
    };
    for (const auto& [given, expected] : cases) {
        SoundChannel channel(&sound);
        channel.setFrequency(given, 0.0);
        EXPECT_FLOAT_EQ(attribute(channel, AudioMixer::ATTRIB_FREQ), expected) << given;
    }
    // A slide gets there in its time.
    SoundChannel channel(&sound);
    // A slide from the sound's own rate to half of it over 0.1 s is at 0.75 of the rate midway,
    // within 3 %, and exactly at 0.5 once 0.11 s have passed.
    channel.setFrequency(0.5f, 0.1);
    channel.play();
    pull(0.05);
    EXPECT_NEAR(attribute(channel, AudioMixer::ATTRIB_FREQ), kRate * 0.75, kRate * 0.03);
    pull(0.06);
    EXPECT_FLOAT_EQ(attribute(channel, AudioMixer::ATTRIB_FREQ), kRate * 0.5f);
}

TEST_F(SoundChannelTest, VolumeIsClampedAndAFadeToZeroStopsTheChannel)
{
    startAudio();
    // A looping sound does not end by itself, so the stop at the end comes from the fade.
    Sound sound(Sound::LOOP, 8, toneFile("loop.ogg", 441.0, 0.5));
    SoundChannel loud(&sound);
    loud.setVolume(3.0f, 0.0);
    EXPECT_FLOAT_EQ(attribute(loud, AudioMixer::ATTRIB_VOL), 1.0f);
    loud.setVolume(0.0f, -1.0);  // no time: set at once, not a fade
    EXPECT_FLOAT_EQ(attribute(loud, AudioMixer::ATTRIB_VOL), 0.0f);

    SoundChannel fading(&sound);
    fading.play();
    fading.setVolume(0.0f, 0.5);
    std::vector<float> out = pull(0.49);
    EXPECT_EQ(mixer().isActive(fading.channel), AudioMixer::ACTIVE_PLAYING);
    // The first 50 ms must be over three times as loud as the last 70 ms before the fade ends, so
    // the volume falls across the fade.
    EXPECT_GT(rms(out, 0.0, 0.05), 3.0 * rms(out, 0.42, 0.49));
    pull(0.02);
    // After 0.51 s in all, the 0.5 s fade has ended and the channel is stopped.
    EXPECT_EQ(mixer().isActive(fading.channel), AudioMixer::ACTIVE_STOPPED);
}

TEST_F(SoundChannelTest, StartedChannelOutlivesItsObjectAndAnUnstartedOneIsGivenBack)
{
    startAudio();
    Sound sound(0, 8, toneFile("long.ogg", 441.0, 1.0));
    uint32_t started = 0, unstarted = 0;
    {
        SoundChannel playing(&sound);
        playing.play();
        EXPECT_TRUE(playing.bPlayed);
        started = playing.channel;
        SoundChannel idle(&sound);
        unstarted = idle.channel;
    }
    // The started channel keeps playing and stays audible, while the unstarted one was released:
    // the mixer refuses to play it, and only one voice is in use.
    EXPECT_EQ(mixer().isActive(started), AudioMixer::ACTIVE_PLAYING);
    EXPECT_FALSE(mixer().play(unstarted, false));
    EXPECT_EQ(mixer().voicesInUse(), 1);
    EXPECT_GT(rms(pull(0.2), 0.02, 0.2), 0.3);
}

TEST_F(SoundChannelTest, ChannelRefusedByAPausedOutputIsGivenBack)
{
    startAudio();
    Sound sound(0, 8, toneFile("paused.ogg", 441.0, 1.0));
    // Only the audio object hears the pause here; the channel that play asks for is refused and
    // released, leaving no voice in use.
    audio->onKIVmodeChange(MODE_OK, MODE_PAUSED);
    sound.play();
    EXPECT_EQ(mixer().voicesInUse(), 0);
}

TEST_F(SoundChannelTest, ChannelOnNoSoundEndsTheProgram)
{
    // A death test: the constructor's assertion on a null sound ends the child process with code
    // 255 and the given message.
    EXPECT_EXIT(SoundChannel(nullptr), ::testing::ExitedWithCode(255),
                "Assertion failed.\n Statement: pSound!=NULL\n Function: SoundChannel::SoundChannel\\(\\)");
}

}  // namespace
