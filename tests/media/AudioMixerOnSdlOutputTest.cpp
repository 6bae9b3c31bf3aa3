// The mixer pulled by a real output thread (SDL's dummy driver, which runs
// the same thread and pace as a sound card and throws the sound away) while
// the game thread loads, plays and frees sounds under it. The sanitizer build
// is what catches a voice mixed from freed memory here.

#include "media/AudioMixer.h"

#include "platform/SdlAudioOutput.h"
#include "ToneOgg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kRate = 22050;

// Hands the output's requests to the mixer and notes what came out.
class Tap : public AudioSource {
public:
    explicit Tap(AudioMixer& mixer) : mixer(mixer) {}
    void mix(float* interleavedStereo, int frames) override
    {
        std::fill(interleavedStereo, interleavedStereo + frames * 2, 0.0f);
        mixer.mix(interleavedStereo, frames);
        float loudest = 0.0f;
        for (int i = 0; i < frames * 2; ++i)
            loudest = std::max(loudest, std::fabs(interleavedStereo[i]));
        if (loudest > 0.0f)
            audibleBlocks.fetch_add(1);
        blocks.fetch_add(1);
    }

    AudioMixer& mixer;
    std::atomic<int> blocks{0};
    std::atomic<int> audibleBlocks{0};
};

class AudioMixerOnSdlOutputTest : public ::testing::Test {
protected:
    AudioMixerOnSdlOutputTest()
    {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        bHadDriver = old != nullptr;
        if (old)
            savedDriver = old;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~AudioMixerOnSdlOutputTest() override
    {
        if (bHadDriver)
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    // Waits, a few seconds at most, until the output has pulled more blocks.
    bool pulled(int more)
    {
        const int target = tap.blocks.load() + more;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (tap.blocks.load() < target) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::string savedDriver;
    bool bHadDriver = false;
    AudioMixer mixer{kRate};
    Tap tap{mixer};
};

}  // namespace

TEST_F(AudioMixerOnSdlOutputTest, TheGameThreadPlaysAndFreesSoundsWhileTheOutputMixes)
{
    const std::string effect = toneOgg(440.0, 0.3, kRate);
    const std::string music = toneOgg(220.0, 2.0, kRate, 2);
    SdlAudioOutput output;
    ASSERT_EQ(output.open(-1, kRate, tap), AudioOutput::OpenResult::Opened);

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const uint32_t sample = mixer.loadSample(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(), 4,
                                                 AudioMixer::SAMPLE_LOOP | AudioMixer::SAMPLE_OVER_POS);
        ASSERT_NE(sample, 0u) << mixer.errorCode();
        const uint32_t stream = mixer.createStream(reinterpret_cast<const uint8_t*>(music.data()), music.size(), 0);
        ASSERT_NE(stream, 0u) << mixer.errorCode();
        for (int voice = 0; voice < 4; ++voice)
            ASSERT_TRUE(mixer.play(mixer.getSampleChannel(sample), true));
        ASSERT_TRUE(mixer.play(stream, true));
        mixer.update();
        ASSERT_TRUE(pulled(2)) << "the output thread mixes the playing voices";

        // Freed while the output thread may be in the middle of a block.
        EXPECT_TRUE(mixer.freeSample(sample));
        EXPECT_TRUE(mixer.freeStream(stream));
        EXPECT_EQ(mixer.voicesInUse(), 0);
        EXPECT_FALSE(mixer.play(stream, true)) << "a freed stream's handle is refused";
    }
    ASSERT_TRUE(pulled(2));
    const int audibleBefore = tap.audibleBlocks.load();
    ASSERT_TRUE(pulled(2));
    EXPECT_EQ(tap.audibleBlocks.load(), audibleBefore) << "nothing plays once every sound is freed";
    EXPECT_GT(audibleBefore, 0) << "the sounds were heard while they played";
    output.close();
}
