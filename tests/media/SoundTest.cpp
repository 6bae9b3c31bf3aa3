/*
 * Tests of Sound against the SoundFixture mixer. They cover deferred loading on first play, the
 * static byte count, and freeing and reloading the sample across a device loss. They also cover
 * the minimum interval between starts, pitch drawn from the global random generator, purging,
 * running without sound output, and a file the mixer rejects.
 */
#include "media/Sound.h"

#include "core/EngineMode.h"
#include "core/GlobalRandom.h"
#include "media/SoundChannel.h"
#include "support/SoundFixture.h"

namespace {

class SoundTest : public SoundFixture {};

TEST_F(SoundTest, LoadsOnFirstUseAndCountsItsBytes)
{
    startAudio();
    // totalSoundBytes is static and shared by all sounds, so changes are measured from its value
    // here.
    const int64_t before = Sound::totalSoundBytes;
    Sound sound(0, 4, toneFile("beep.ogg", 441.0, 0.5));
    EXPECT_EQ(sound.sample, 0u);  // deferred: only the file's presence is checked
    sound.play();
    ASSERT_NE(sound.sample, 0u);
    // The loaded sample reports the fixture's rate kRate, and its length in bytes is added to the
    // count.
    EXPECT_EQ(sound.info.frequency, uint32_t(kRate));
    EXPECT_EQ(Sound::totalSoundBytes, before + sound.info.length);
    EXPECT_GT(rms(pull(0.2), 0.02, 0.2), 0.3);

    // Losing the device loses the sample; the next play loads it again.
    sound.onKIVmodeChange(MODE_PAUSED, MODE_FROZEN);
    EXPECT_EQ(sound.sample, 0u);
    EXPECT_EQ(Sound::totalSoundBytes, before);
    sound.play();
    EXPECT_NE(sound.sample, 0u);

    // With deferred loading off, the constructor loads the sample at once, and Sound::LOOP shows
    // up as the mixer's SAMPLE_LOOP flag.
    engine.bDeferredLoading = false;
    Sound immediate(Sound::LOOP, 1, toneFile("hum.ogg", 441.0, 0.5));
    EXPECT_NE(immediate.sample, 0u);
    EXPECT_EQ(immediate.info.flags & AudioMixer::SAMPLE_LOOP, AudioMixer::SAMPLE_LOOP);
}

TEST_F(SoundTest, StartTooSoonAfterTheLastIsDropped)
{
    startAudio();
    Sound sound(0, 8, toneFile("pop.ogg", 441.0, 0.5));
    // A start less than 25 ms after the last accepted start is dropped.
    sound.minimumInterval = 0.025;
    advanceTime(1.0);
    sound.play();
    EXPECT_EQ(mixer().voicesInUse(), 1);
    advanceTime(0.02);
    // This start is 20 ms after the first, so it is dropped.
    sound.play();
    // The dropped start's channel was given back at once.
    EXPECT_EQ(mixer().voicesInUse(), 1);
    advanceTime(0.01);
    // This start is 10 ms after the dropped try but 30 ms after the first start, so it plays: the
    // interval runs from the last accepted start.
    sound.playAtFrequency(2.0f);
    EXPECT_EQ(mixer().voicesInUse(), 2);
}

TEST_F(SoundTest, PlayDrawsThePitchFromTheGlobalGenerator)
{
    startAudio();
    Sound sound(0, 1, toneFile("chirp.ogg", 441.0, 1.0));
    sound.pitchMin = 0.2f;
    sound.pitchMax = 0.6f;
    randomSeed = 1;  // the first draw is 41
    sound.play();
    EXPECT_EQ(randomSeed, 2745024u);
    // The factor is 1 plus pitchMin plus the draw's share of 65536 times the range: 1 + 0.2 + 41 /
    // 65536 * 0.4, about 1.20025, so the tone should be near 529.3 Hz.
    const double factor = 1.0 + (0.2 + 41.0 / 65536.0 * 0.4);
    // The tone's upward zero crossings over a stretch give its pitch.
    std::vector<float> out = pull(0.5);
    int crossings = 0;
    double first = 0, last = 0;
    // Only the first sample of each interleaved pair is read, from 50 ms on, and each crossing's
    // place is interpolated between the two samples around it.
    for (size_t i = size_t(0.05 * kRate); i < out.size() / 2; ++i) {
        float a = out[2 * (i - 1)], b = out[2 * i];
        if (a < 0.0f && b >= 0.0f) {
            double at = double(i - 1) + a / (a - b);
            if (crossings++ == 0)
                first = at;
            last = at;
        }
    }
    // Crossings minus one full periods span last - first samples, which gives the frequency in
    // hertz; it must land within 1.5 Hz.
    EXPECT_NEAR((crossings - 1) * kRate / (last - first), 441.0 * factor, 1.5);
}

TEST_F(SoundTest, PurgeFreesOnlyASampleWithoutChannels)
{
    startAudio();
    Sound sound(0, 2, toneFile("purge.ogg", 441.0, 0.3));
    sound.play();
    // The channel still plays, so the sample stays.
    sound.purgeIfUnused();
    EXPECT_NE(sound.sample, 0u);
    // 0.4 s outlasts the 0.3 s tone.
    pull(0.4);  // played out: the channel is gone
    sound.purgeIfUnused();
    EXPECT_EQ(sound.sample, 0u);
}

TEST_F(SoundTest, WithoutSoundNothingIsCreated)
{
    // startAudio(true) gives the fixture no sound output, so none of the calls below leaves a
    // sample, channel or voice behind.
    startAudio(true);
    Sound sound(0, 2, toneFile("quiet.ogg", 441.0, 0.3));
    sound.play();
    sound.playAtFrequency(8000.0f);
    SoundChannel channel(&sound);
    channel.setVolume(0.5f, 1.0);
    channel.play();
    EXPECT_EQ(sound.sample, 0u);
    EXPECT_EQ(channel.channel, 0u);
    EXPECT_FALSE(channel.bPlayed);
    EXPECT_EQ(mixer().voicesInUse(), 0);
}

TEST_F(SoundTest, FileTheMixerCannotLoadEndsTheProgram)
{
    startAudio();
    // The file opens like an Ogg stream but holds only filler bytes, so the mixer rejects its
    // format when play first loads it, and the program ends with the given message.
    writeFileBytes(folder.path() / "broken.ogg", std::string("OggS") + std::string(100, '\x01'));
    Sound sound(0, 1, folder.wideFile("broken.ogg"));
    EXPECT_EXIT(sound.play(), ::testing::ExitedWithCode(255),
                "Error: BASS_ERROR_FILEFORM\n Statement: pSample=BASS_SampleLoad\\( true, f.block.pData, 0, "
                "f.block.size, savedMaxPlaybacks, bassFlags\\| BASS_SAMPLE_OVER_POS \\| BASS_SAMPLE_VAM \\)\n"
                " Function: Sound::recreateSound\\(\\)\n File: Sound\n");
}

}  // namespace
