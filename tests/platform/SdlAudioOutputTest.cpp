#include "platform/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts what the output's thread asks for, and hands it silence.
class CountingSource : public AudioSource {
public:
    void mix(float* interleavedStereo, int frames) override
    {
        for (int i = 0; i < frames * 2; ++i)
            interleavedStereo[i] = 0.0f;
        calls.fetch_add(1);
        totalFrames.fetch_add(frames);
    }

    std::atomic<int> calls{0};
    std::atomic<long> totalFrames{0};
};

// SDL's dummy driver, the one machines without a sound card run: it has one
// playback device and pulls blocks on its own thread at the pace of the sound.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    SdlAudioOutputTest()
    {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        if (old)
            savedDriver = old;
        bHadDriver = old != nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~SdlAudioOutputTest() override
    {
        if (bHadDriver)
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    // Waits, a few seconds at most, until the source has been asked this often.
    static bool waitForCalls(const CountingSource& source, int calls)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.calls.load() < calls && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return source.calls.load() >= calls;
    }

    std::string savedDriver;
    bool bHadDriver = false;
};

}  // namespace

TEST_F(SdlAudioOutputTest, DummyDriverListsTheSilentDeviceFirstAndPullsFromTheOpenOne)
{
    SdlAudioOutput output;
    std::vector<AudioDeviceInfo> devices = output.devices();
    ASSERT_GE(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "No sound");
    EXPECT_EQ(devices[0].driver, "");
    EXPECT_EQ(devices[1].driver, "dummy");

    CountingSource source;
    ASSERT_EQ(output.open(-1, 22050, source), AudioOutput::OpenResult::Opened);
    EXPECT_GT(output.bufferMilliseconds(), 0);
    EXPECT_EQ(output.open(1, 22050, source), AudioOutput::OpenResult::AlreadyOpen);
    ASSERT_TRUE(waitForCalls(source, 3));

    // Once closed, the source is never called again.
    output.close();
    const int calls = source.calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(source.calls.load(), calls);
    EXPECT_EQ(output.bufferMilliseconds(), 0);
}

TEST_F(SdlAudioOutputTest, SilentDeviceOpensWithoutPullingAndBadRequestsAreRefused)
{
    SdlAudioOutput output;
    CountingSource source;
    struct Case {
        int device;
        int frequency;
        AudioOutput::OpenResult result;
    };
    const Case cases[] = {
        {int(output.devices().size()), 22050, AudioOutput::OpenResult::NoSuchDevice},
        {-2, 22050, AudioOutput::OpenResult::NoSuchDevice},
        {-1, 0, AudioOutput::OpenResult::FormatRefused},
        {1, -44100, AudioOutput::OpenResult::FormatRefused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(output.open(c.device, c.frequency, source), c.result) << c.device << " at " << c.frequency;

    ASSERT_EQ(output.open(0, 22050, source), AudioOutput::OpenResult::Opened);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(source.calls.load(), 0);
    output.close();
}
