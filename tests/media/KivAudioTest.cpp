/*
 * Tests how KivAudio opens an audio output, falls back between devices, stores its settings and
 * follows the engine's mode. Each test builds KivAudio from a MemoryIniFile configuration and a
 * HeadlessAudioOutput. That output lists named devices, can be told which device numbers fail, and
 * records each device it was asked to open, its frequency and the source it reads. A Logger on a
 * ManualClock writes to a file in a temporary data home, and the checks read the constructor's
 * lines back from that file.
 */
#include "media/KivAudio.h"

#include "core/EngineMode.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/ManualClock.h"
#include "support/HeadlessEngine.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class KivAudioTest : public ::testing::Test {
protected:
    // Each call builds a fresh KivAudio on the shared configuration, so settings one start writes
    // are seen by the next; a null output is allowed.
    std::unique_ptr<KivAudio> start(AudioOutput* use) { return std::make_unique<KivAudio>(configuration, use); }

    // The start-up lines, without the time prefix and the function name.
    std::vector<std::string> startLines()
    {
        std::vector<std::string> lines;
        const std::string prefix = "KivAudio::KivAudio(): ";
        for (const std::string& text : logTexts(logPath)) {
            if (text.starts_with(prefix))
                lines.push_back(text.substr(prefix.size()));
        }
        return lines;
    }
    // The start-up lines from the first attempt to open a device on.
    std::vector<std::string> attemptLines()
    {
        // Keeps the open attempts, their results and the mute notice, and drops the device list
        // and the capability lines.
        std::vector<std::string> lines = startLines(), attempts;
        for (const std::string& line : lines) {
            if (line.starts_with("Attempting") || line.starts_with("...") || line == "Sound has been muted.")
                attempts.push_back(line);
        }
        return attempts;
    }

    TemporaryDataHome dataHome;
    ManualClock clock;
    std::filesystem::path logPath = dataHome.path() / "audio.log";
    Logger logger{logPath.u16string(), clock};
    MemoryIniFile configuration{(dataHome.path() / "config.ini").u16string()};
    // Three named devices, which the log lists as 1 to 3 after the silent device 0 and the default
    // -1.
    HeadlessAudioOutput output{{"Speakers", "Headset", "USB"}};
};

TEST_F(KivAudioTest, StartUpListsTheDevicesAndOpensTheDefault)
{
    auto audio = start(&output);
    EXPECT_FALSE(audio->bNoAudio);
    // The default device -1 opens at the first try at 22050 Hz, and the output's source is the
    // mixer.
    EXPECT_EQ(output.attempts, std::vector<int>{-1});
    EXPECT_EQ(output.openFrequency, 22050);
    EXPECT_EQ(output.source(), &audio->getMixer());
    EXPECT_EQ(startLines(), (std::vector<std::string>{
                                "Starting...",
                                "Using BASS version 02040a08",
                                "Available audio devices: ",
                                "-1.  (default device)",
                                "0.  No sound (driver=none) flags=ENABLED  ",
                                "1.  Speakers (driver=headless) flags=ENABLED DEFAULT ",
                                "2.  Headset (driver=headless) flags=ENABLED  ",
                                "3.  USB (driver=headless) flags=ENABLED  ",
                                "Creating audio: 22050 Hz.",
                                "Attempting to initialize device -1...",
                                "...success!",
                                "\tinfo.flags: DSCAPS_CONTINUOUSRATE DSCAPS_SECONDARYMONO DSCAPS_SECONDARYSTEREO "
                                "DSCAPS_SECONDARY16BIT",
                                "\tinfo.hwsize: 0",
                                "\tinfo.hwfree: 0",
                                "\tinfo.freesam: 0",
                                "\tinfo.free3d: 0",
                                "\tinfo.minrate: 100",
                                "\tinfo.maxrate: 100000",
                                "\tinfo.eax: false",
                                "\tinfo.minbuf: 20",
                                "\tinfo.dsver: 0",
                                "\tinfo.latency: 20",
                                "\tinfo.initflags: 4",
                                "\tinfo.speakers: 2",
                                "Started.",
                            }));
}

// The default first, then every real device in turn, then the silent one.
TEST_F(KivAudioTest, FailingDevicesFallBackInOrder)
{
    struct Case {
        const char* name;
        std::set<int> failing;
        bool bMuted;
        std::vector<int> attempts;
        std::vector<std::string> lines;
        bool bNoAudio;
    };
    // Device 0 is the silent one: the fall-back walks -1, then 1, 2 and 3 while each fails, and
    // reaches 0 only when all have failed or the player muted sound, which skips every other
    // device.
    const Case cases[] = {
        {"default fails", {-1, 1}, false, {-1, 1, 2},
         {"Attempting to initialize device -1...", "... failed with 'BASS_ERROR_DRIVER'",
          "Attempting to initialize device 1...", "... failed with 'BASS_ERROR_DRIVER'",
          "Attempting to initialize device 2...", "...success!"},
         false},
        {"every device fails", {-1, 1, 2, 3}, false, {-1, 1, 2, 3, 0},
         {"Attempting to initialize device -1...", "... failed with 'BASS_ERROR_DRIVER'",
          "Attempting to initialize device 1...", "... failed with 'BASS_ERROR_DRIVER'",
          "Attempting to initialize device 2...", "... failed with 'BASS_ERROR_DRIVER'",
          "Attempting to initialize device 3...", "... failed with 'BASS_ERROR_DRIVER'",
          "Attempting to initialize device 0 (mute)..."},
         true},
        {"muted by the player", {}, true, {0},
         {"Sound has been muted.", "Attempting to initialize device 0 (mute)..."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case logs into a folder of its own and points logPath there, so attemptLines reads
        // only this case's lines.
        TemporaryFolder folder;
        Logger caseLogger{folder.wideFile("audio.log"), clock};
        logPath = folder.file("audio.log");
        HeadlessAudioOutput machine{{"Speakers", "Headset", "USB"}};
        machine.failingDevices = c.failing;
        // Set in every case, since the configuration is shared and a previous case's value would
        // carry over.
        configuration.setBool(u"KivAudio", u"bNoAudio", c.bMuted);
        auto audio = start(&machine);
        EXPECT_EQ(machine.attempts, c.attempts);
        EXPECT_EQ(attemptLines(), c.lines);
        EXPECT_EQ(audio->bNoAudio, c.bNoAudio);
        // The silent device plays nothing: nothing may pull from the mixer.
        EXPECT_EQ(machine.source() == nullptr, c.bNoAudio);
    }
}

TEST_F(KivAudioTest, WithoutAnOutputTheGameRunsSilent)
{
    // With no output, device -1 fails with BASS_ERROR_DEVICE and the silent device 0 is tried
    // next.
    auto audio = start(nullptr);
    EXPECT_TRUE(audio->bNoAudio);
    EXPECT_EQ(attemptLines(), (std::vector<std::string>{"Attempting to initialize device -1...",
                                                        "... failed with 'BASS_ERROR_DEVICE'",
                                                        "Attempting to initialize device 0 (mute)..."}));
}

TEST_F(KivAudioTest, FailingSilentDeviceEndsTheProgram)
{
    // When even device 0 fails, the constructor exits with code 255 after printing the error name,
    // the failing statement, the function and the file; the expected text is a regular expression,
    // hence the escaped brackets.
    output.failingDevices = {-1, 0, 1, 2, 3};
    EXPECT_EXIT(start(&output), ::testing::ExitedWithCode(255),
                "Error: BASS_ERROR_DRIVER\n Statement: BASS_Init\\(0,frequency,BASS_DEVICE_3D,kiv->hWindowHandle,NULL\\)"
                "\n Function: KivAudio::KivAudio\\(\\)\n File: KivAudio\n");
}

TEST_F(KivAudioTest, ConfigurationGetsItsDefaultsAndTheFrequencyGoesBack)
{
    const std::u16string section(KivAudio::kConfigSection);
    {
        // The first start fills in the missing settings: "No" for bNoAudio, 22050 for the
        // frequency and 32 channels.
        auto audio = start(&output);
        EXPECT_EQ(configuration.getString(section, u"bNoAudio"), u"No");
        EXPECT_EQ(configuration.getString(section, u"frequency"), u"22050");
        EXPECT_EQ(configuration.getString(section, u"channels"), u"32");
        // The settings change the rate while the game runs; it counts from
        // the next start.
        audio->frequency = 44100;
        EXPECT_EQ(audio->getMixer().outputFrequency(), 22050);
    }
    // Destroying the audio object at the end of the block stored the changed frequency, so the
    // next start opens both the output and the mixer at 44100.
    EXPECT_EQ(configuration.getString(section, u"frequency"), u"44100");
    HeadlessAudioOutput next{{"Speakers"}};
    auto audio = start(&next);
    EXPECT_EQ(next.openFrequency, 44100);
    EXPECT_EQ(audio->getMixer().outputFrequency(), 44100);
}

TEST_F(KivAudioTest, ErrorCodesHaveTheirNames)
{
    // Each known code maps to its name, -1 included.
    const std::pair<int32_t, const char16_t*> cases[] = {
        {0, u"BASS_OK"},           {1, u"BASS_ERROR_MEM"},        {5, u"BASS_ERROR_HANDLE"},
        {14, u"BASS_ERROR_ALREADY"}, {23, u"BASS_ERROR_DEVICE"},   {41, u"BASS_ERROR_FILEFORM"},
        {46, u"BASS_ERROR_BUSY"},  {-1, u"BASS_ERROR_UNKNOWN"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(KivAudio::getBASSErrorString(code), name) << code;
}

// Naming an error is for a log line: an unknown code is logged and named empty.
TEST_F(KivAudioTest, AnUnknownErrorCodeIsLoggedAndNamedEmpty)
{
    // The log shows each unknown code as eight hex digits, with negatives in two's complement: 10
    // is 0000000a and -2 is fffffffe.
    for (int32_t code : {10, 47, -2, 0x7FFFFFFF})
        EXPECT_EQ(KivAudio::getBASSErrorString(code), u"") << code;
    // These lines go to the fixture's log file and are read back by their prefix.
    std::vector<std::string> lines;
    for (const std::string& text : logTexts(logPath))
        if (text.starts_with("KivAudio::getBASSErrorString(): "))
            lines.push_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "KivAudio::getBASSErrorString(): Unknown BASS error: 0000000a",
                         "KivAudio::getBASSErrorString(): Unknown BASS error: 0000002f",
                         "KivAudio::getBASSErrorString(): Unknown BASS error: fffffffe",
                         "KivAudio::getBASSErrorString(): Unknown BASS error: 7fffffff",
                     }));
}

TEST_F(KivAudioTest, LosingFocusHoldsAllSoundAndRegainingItStartsItAgain)
{
    auto audio = start(&output);
    AudioMixer& mixer = audio->getMixer();
    struct Step {
        int from, to;
        bool bRunning;
    };
    // Every mode other than MODE_OK holds the output, and moving between paused and frozen does
    // not start it again; only returning to MODE_OK does.
    const Step steps[] = {
        {MODE_OK, MODE_PAUSED, false},
        {MODE_PAUSED, MODE_FROZEN, false},
        {MODE_FROZEN, MODE_PAUSED, false},
        {MODE_PAUSED, MODE_OK, true},
    };
    for (const Step& step : steps) {
        audio->onKIVmodeChange(step.from, step.to);
        EXPECT_EQ(mixer.isOutputRunning(), step.bRunning) << step.from << " to " << step.to;
    }
}

// The engine saves the user configuration before it tears its parts down, so
// the audio object's store at its end would come too late for the file.
TEST(KivAudioEngineTest, RateChosenWhileRunningIsSavedForTheNextStart)
{
    HeadlessEngine engine;
    engine.start();
    // 22050 is the default; stopping the engine must write the changed rate to the user
    // configuration file, and a restart must read it back.
    EXPECT_EQ(engine.engine->pKivAudio->frequency, 22050);
    engine.engine->pKivAudio->frequency = 44100;
    engine.stop();
    EXPECT_EQ(MemoryIniFile(Kiv::getConfigPath()).getString(u"KivAudio", u"frequency"), u"44100");
    engine.start();
    EXPECT_EQ(engine.engine->pKivAudio->frequency, 44100);
}

}  // namespace
