/*
 * Tests of SoundStream, the music object, against the SoundFixture mixer. They cover opening the
 * stream on play at a fraction of its length, and freeing the stream and its data once played out.
 * They also check holding the stream's place through a pause, surviving a device loss at the place
 * reached, and switching music through the audio object's setMusic. Mode changes go through step,
 * which tells the audio object first and the stream second.
 */
#include "media/SoundStream.h"

#include "core/EngineMode.h"
#include "support/SoundFixture.h"

namespace {

class SoundStreamTest : public SoundFixture {
protected:
    // Where the music is, as a fraction of its length.
    double fractionOf(const SoundStream& music)
    {
        // The mixer's position over the length, so 0.5 means halfway whatever the file's size.
        return double(mixer().getPosition(music.stream)) / double(mixer().getLength(music.stream));
    }
    // The engine's mode steps as the audio object and the stream hear them.
    void step(SoundStream& music, int from, int to)
    {
        audio->onKIVmodeChange(from, to);
        music.onKIVmodeChange(from, to);
    }
};

TEST_F(SoundStreamTest, PlayStartsAtTheFractionUnlessItPlaysAlready)
{
    startAudio();
    SoundStream music(0, toneFile("music.ogg", 441.0, 2.0, 2));
    // No stream exists until play opens one.
    EXPECT_EQ(music.stream, 0u);
    music.play(0.5f);
    ASSERT_NE(music.stream, 0u);
    EXPECT_EQ(mixer().getPosition(music.stream), mixer().getLength(music.stream) / 2);
    // totalStreamBytes is a static count of stream data; with only this stream open, it equals
    // this stream's buffer size.
    EXPECT_EQ(SoundStream::totalStreamBytes, int64_t(music.data.buffer.size));
    pull(0.5);
    music.play(0.0f);  // plays already: nothing changes
    // Starting halfway into the 2 s tone and pulling 0.5 s of it gives 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(fractionOf(music), 0.75, 0.01);
    pull(0.6);
    // Another 0.6 s would run to 1.05 of the length, so the non-looping stream has stopped.
    EXPECT_EQ(mixer().isActive(music.stream), AudioMixer::ACTIVE_STOPPED);
    // Once the stream has stopped, purgeIfUnused frees the stream and its data and brings the byte
    // count back to 0.
    music.purgeIfUnused();
    EXPECT_EQ(music.stream, 0u);
    EXPECT_FALSE(music.data.isLoaded());
    EXPECT_EQ(SoundStream::totalStreamBytes, 0);
}

TEST_F(SoundStreamTest, FocusLossHoldsTheMusicWhereItIs)
{
    startAudio();
    SoundStream music(SoundStream::LOOP, toneFile("loop.ogg", 441.0, 2.0));
    music.play(0.0f);
    pull(0.5);
    step(music, MODE_OK, MODE_PAUSED);
    // The position at the pause, which must not move while paused.
    const double held = fractionOf(music);
    EXPECT_LT(rms(pull(0.3), 0.0, 0.3), 1e-6);
    step(music, MODE_PAUSED, MODE_OK);
    EXPECT_DOUBLE_EQ(fractionOf(music), held);
    EXPECT_GT(rms(pull(0.1), 0.0, 0.1), 0.3);
}

TEST_F(SoundStreamTest, DeviceLossResumesAudibleMusicWhereItWas)
{
    startAudio();
    SoundStream music(SoundStream::LOOP, toneFile("resume.ogg", 441.0, 2.0));
    music.play(0.0f);
    pull(0.8);  // 40 % of the way
    step(music, MODE_OK, MODE_PAUSED);
    step(music, MODE_PAUSED, MODE_FROZEN);
    EXPECT_EQ(music.stream, 0u);
    // On the device loss the stream is freed and its place is kept as a fraction: 0.8 s of 2 s is
    // 0.4.
    EXPECT_NEAR(music.resumeFraction, 0.4, 0.01);
    step(music, MODE_FROZEN, MODE_PAUSED);
    step(music, MODE_PAUSED, MODE_OK);
    // Back in MODE_OK the stream is reopened at that fraction, and resumeFraction is reset to 0.
    ASSERT_NE(music.stream, 0u);
    EXPECT_NEAR(fractionOf(music), 0.4, 0.01);
    EXPECT_EQ(music.resumeFraction, 0.0f);
    EXPECT_GT(rms(pull(0.1), 0.0, 0.1), 0.3);

    // Music faded out before the loss stays quiet.
    music.setVolume(0.0f, 0.1);
    // The 0.1 s fade ends within the 0.2 s pulled, so the music is silent when the device goes.
    pull(0.2);
    step(music, MODE_OK, MODE_PAUSED);
    step(music, MODE_PAUSED, MODE_FROZEN);
    step(music, MODE_FROZEN, MODE_PAUSED);
    step(music, MODE_PAUSED, MODE_OK);
    // No stream is reopened for music that was silent.
    EXPECT_EQ(music.stream, 0u);
}

TEST_F(SoundStreamTest, SetMusicSwitchesOnlyToAnotherStream)
{
    startAudio();
    SoundStream menu(SoundStream::LOOP, toneFile("menu.ogg", 441.0, 2.0));
    SoundStream level(SoundStream::LOOP, toneFile("level.ogg", 300.0, 2.0));
    audio->setMusic(&menu);
    EXPECT_EQ(audio->pCurrentMusic, &menu);
    pull(0.5);
    // 0.5 s into the 2 s menu music is 0.25, so the second call did not restart it.
    audio->setMusic(&menu);  // the same: not restarted
    EXPECT_NEAR(fractionOf(menu), 0.25, 0.01);
    audio->setMusic(&level);
    EXPECT_EQ(mixer().isActive(menu.stream), AudioMixer::ACTIVE_STOPPED);
    EXPECT_EQ(mixer().isActive(level.stream), AudioMixer::ACTIVE_PLAYING);
    // Clearing the music stops the current stream and leaves no current music.
    audio->setMusic(nullptr);
    EXPECT_EQ(audio->pCurrentMusic, nullptr);
    EXPECT_EQ(mixer().isActive(level.stream), AudioMixer::ACTIVE_STOPPED);
}

}  // namespace
