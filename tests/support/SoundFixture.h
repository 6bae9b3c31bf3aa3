#pragma once
// An engine with just what sounds and music need: a clock the test moves, a
// file manager reading from a temporary folder, and the audio object on a
// headless output the test pulls mixed frames from.

#include "core/FileManager.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "media/KivAudio.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "support/AudioMeasures.h"
#include "support/TestFiles.h"
#include "ToneOgg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class SoundFixture : public ::testing::Test {
protected:
    static constexpr int kRate = 22050;

    void SetUp() override
    {
        kivCore = &engine;
        engine.bDebugLocked = true;
        engine.pTimeKeeper = std::make_unique<TimeKeeper>(sleeper, bTickWhilePaused);
        files.bUseWad = false;
        configuration.setInt(u"KivAudio", u"frequency", kRate);
    }
    void TearDown() override
    {
        engine.pTimeKeeper.reset();
        kivCore = nullptr;
    }

    void startAudio(bool bMuted = false)
    {
        configuration.setBool(u"KivAudio", u"bNoAudio", bMuted);
        audio = std::make_unique<KivAudio>(configuration, &output);
    }
    AudioMixer& mixer() { return audio->getMixer(); }

    // Writes a tone file into the folder; its path.
    std::u16string toneFile(const std::string& name, double hz, double seconds, int channels = 1)
    {
        writeFileBytes(folder.path() / name, toneOgg(hz, seconds, kRate, channels));
        return folder.wideFile(name);
    }

    // The next stretch of the output, left and right interleaved; the frame
    // loop's update runs every 10 ms of it.
    std::vector<float> pull(double seconds)
    {
        std::vector<float> out;
        for (double done = 0.0; done < seconds - 1e-9; done += 0.01) {
            mixer().update();
            std::vector<float> piece(size_t(0.01 * kRate) * 2);
            mixer().mix(piece.data(), int(piece.size() / 2));
            out.insert(out.end(), piece.begin(), piece.end());
        }
        return out;
    }
    static double rms(const std::vector<float>& out, double fromSeconds, double toSeconds)
    {
        return rmsOf(out, kRate, fromSeconds, toSeconds, {2, 0});
    }

    void advanceTime(double seconds) { clock.advance(seconds); }

    TemporaryDataHome dataHome;
    TemporaryFolder folder;
    ManualClock clock;
    ManualSleeper sleeper{clock};
    Logger logger{(dataHome.path() / "sound.log").u16string(), clock};
    bool bTickWhilePaused = false;
    KivCore engine;
    FileManager files;
    MemoryIniFile configuration{(dataHome.path() / "config.ini").u16string()};
    HeadlessAudioOutput output{{"Speakers"}};
    std::unique_ptr<KivAudio> audio;
};
