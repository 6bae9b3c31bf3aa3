// The mixer under a heavy game load: 32 voices of the game's own sound
// effects and one of its in-game songs playing at once at 44.1 kHz stereo,
// read from the archive the build packs. What a second of that costs the
// processor, and the longest a single output callback takes.

#include "BenchEngine.h"
#include "BenchTargets.h"
#include "CountingDevice.h"

#include "app/LoaderTables.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/MemoryFile.h"
#include "media/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kOutputRate = 44100;
// What SDL asks for in one callback at this rate.
constexpr int kCallbackFrames = 1024;
// The frame loop decodes music ahead every frame, 100 times a second.
constexpr int kUpdateFrames = kOutputRate / 100;
constexpr int kVoices = 32;
constexpr int kAudioSeconds = 60;

const uint8_t* bytesOf(const std::string& file)
{
    return reinterpret_cast<const uint8_t*>(file.data());
}

// What a fight sounds like: hits, explosions and a zap, over a song the
// waves play, each as the loader registers it.
constexpr const char16_t* kEffects[] = {u"plasmaHit", u"explosionSmall", u"explosionMedium", u"lightningHit"};
constexpr std::u16string_view kSong = u"musicGame1";

// The bytes of a file of the mounted archive.
std::string archivedFile(const std::u16string& path)
{
    const MemoryFile file(0, path);
    return std::string(reinterpret_cast<const char*>(file.buffer.pData), file.buffer.size);
}

std::u16string songPath()
{
    for (const LoaderStream& stream : LoaderTables::kStreams)
        if (stream.name == kSong)
            return stream.path;
    return {};
}

// The files, read once and shared by every run.
struct Files {
    std::vector<std::string> effects;
    std::string music;
    Files()
    {
        bench::BenchEngine<bench::CountingDevice> engine;
        FileManager& files = *engine.engine->pFileManager;
        files.bUseWad = true;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        for (const char16_t* name : kEffects) {
            const LoaderSound* sound = LoaderTables::findSound(name);
            effects.push_back(sound ? archivedFile(sound->path) : std::string());
        }
        music = archivedFile(songPath());
    }
};

const Files& files()
{
    static const Files made;
    return made;
}

// A mixer with every voice playing, looping so that none runs out: each at
// its own pitch (a factor of its sound's own rate, as the game varies its
// effects) and pan, some of them fading in or sliding their pitch.
class Scene {
public:
    Scene() : mixer(kOutputRate)
    {
        std::vector<uint32_t> samples;
        for (const std::string& file : files().effects)
            samples.push_back(mixer.loadSample(bytesOf(file), file.size(), kVoices, AudioMixer::SAMPLE_LOOP));
        for (int i = 0; i < kVoices; ++i) {
            uint32_t channel = mixer.getSampleChannel(samples[size_t(i) % samples.size()]);
            mixer.setAttribute(channel, AudioMixer::ATTRIB_PAN, float(i % 5 - 2) / 2.0f);
            float ownRate = 0.0f;
            mixer.getAttribute(channel, AudioMixer::ATTRIB_FREQ, ownRate);
            mixer.setAttribute(channel, AudioMixer::ATTRIB_FREQ, ownRate * (0.75f + 0.05f * float(i % 10)));
            if (i % 4 == 0)
                mixer.slideAttribute(channel, AudioMixer::ATTRIB_FREQ, ownRate * 1.36f, 20000);
            if (i % 4 == 1)
                mixer.slideAttribute(channel, AudioMixer::ATTRIB_VOL, 0.2f, 30000);
            mixer.play(channel, false);
        }
        const std::string& music = files().music;
        uint32_t stream = mixer.createStream(bytesOf(music), music.size(), AudioMixer::SAMPLE_LOOP);
        mixer.play(stream, true);
    }

    // One output callback, with the frame loop's decoding when its turn comes.
    void callback(std::vector<float>& out)
    {
        framesSinceUpdate += kCallbackFrames;
        while (framesSinceUpdate >= kUpdateFrames) {
            mixer.update();
            framesSinceUpdate -= kUpdateFrames;
        }
        mixer.mix(out.data(), kCallbackFrames);
    }

    AudioMixer mixer;
    int framesSinceUpdate = 0;
};

constexpr int callbacksPerSecond()
{
    return (kOutputRate + kCallbackFrames - 1) / kCallbackFrames;
}

void BM_MixOneSecondOfTheGame(benchmark::State& state)
{
    Scene scene;
    std::vector<float> out(size_t(kCallbackFrames) * 2);
    for (auto _ : state) {
        for (int i = 0; i < callbacksPerSecond(); ++i)
            scene.callback(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneSecondOfTheGame)->Unit(benchmark::kMillisecond);

struct Measured {
    double cpuMillisecondsPerSecond = 0.0;
    double worstMixMilliseconds = 0.0;
};

// A minute of audio: the processor time of all of it (mixing and decoding),
// and the wall time of the slowest mix() alone, which is what the output
// thread waits on.
Measured playAMinute()
{
    Scene scene;
    std::vector<float> out(size_t(kCallbackFrames) * 2);
    const int callbacks = kAudioSeconds * kOutputRate / kCallbackFrames;
    Measured measured;
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < callbacks; ++i) {
        scene.framesSinceUpdate += kCallbackFrames;
        while (scene.framesSinceUpdate >= kUpdateFrames) {
            scene.mixer.update();
            scene.framesSinceUpdate -= kUpdateFrames;
        }
        auto begin = std::chrono::steady_clock::now();
        scene.mixer.mix(out.data(), kCallbackFrames);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
        measured.worstMixMilliseconds = std::max(measured.worstMixMilliseconds, took.count());
    }
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double audioSeconds = double(callbacks) * kCallbackFrames / kOutputRate;
    measured.cpuMillisecondsPerSecond = cpuSeconds * 1000.0 / audioSeconds;
    if (scene.mixer.voicesInUse() != kVoices + 1)
        measured.cpuMillisecondsPerSecond = -1.0;  // a voice ran out: the load was not what it claims
    return measured;
}

void checkGoals(const bench::Timings&)
{
    const Measured measured = playAMinute();
    // 1 % of one core is 10 ms of processor time per second of audio.
    const double percent = measured.cpuMillisecondsPerSecond / 10.0;
    bench::printTarget("audio cpu per second of audio (32 voices + music, 44.1 kHz stereo)", percent,
                       "% of one core", "< 1", percent >= 0.0 && percent < 1.0);
    // A callback must end well within the block it fills (23.2 ms of sound).
    const double blockMilliseconds = 1000.0 * kCallbackFrames / kOutputRate;
    bench::printTarget("audio worst callback (1024 frames)", measured.worstMixMilliseconds, "ms",
                       "< " + std::to_string(blockMilliseconds / 4).substr(0, 4) + " (a quarter of its block)",
                       measured.worstMixMilliseconds < blockMilliseconds / 4);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, checkGoals);
}
