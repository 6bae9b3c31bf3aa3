// The game-wide object in the running program, as the program's assembly
// puts it together: made after the engine by the window's idle step, the
// class list checked and logged, the configuration pushed into the engine and
// the screen stack, every frame run on its screen stack until the last screen
// closes, and deleted (saving) before the engine.

#include "app/GameConfiguration.h"
#include "app/MyGlobal.h"
#include "app/ProfileManager.h"
#include "core/GlobalRandom.h"
#include "core/Logger.h"
#include "core/RuntimeClassManager.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "engine/WMhooks.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "shell/GameAssembly.h"
#include "text/Language.h"

#include "support/HeadlessEngine.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Members are built in declaration order, and later ones rely on earlier ones: the sleeper takes
// the clock, and the platform takes the window, graphics backend and sleeper. Reordering the
// fields would hand them unbuilt objects.
class GlobalProgramTest : public ::testing::Test {
protected:
    GlobalProgramTest()
    {
        window.useSingleMode(800, 480);
        // Assembly only connects the game's parts; the engine and the game-wide object appear once
        // the first doFrame runs, which each test does before anything else.
        assembleGame();
    }
    ~GlobalProgramTest() override
    {
        // The idle hooks are reset before the assembly is undone, so the next test starts from the
        // same unassembled state.
        WMhooks::restart();
        disassembleGame();
    }

    // The log file is read again on each call, so every check sees all lines written up to that
    // moment.
    std::vector<std::string> logged() const { return logTexts(wideToUtf8(Logger::getLogPath())); }
    // Matches a whole line exactly; a missing text gives -1, which sorts before any line that is
    // found.
    long indexOf(const std::string& text) const
    {
        std::vector<std::string> texts = logged();
        auto found = std::find(texts.begin(), texts.end(), text);
        return found == texts.end() ? -1 : long(found - texts.begin());
    }

    TemporaryDataHome dataHome;
    ManualClock clock;
    ManualSleeper sleeper{clock};
    HeadlessWindow window;
    RecordingGraphicsBackend graphics;
    PlatformServices platform{window, graphics, sleeper};
};

TEST_F(GlobalProgramTest, RunsOnItsScreenStackAndClosesBeforeTheEngine)
{
    ASSERT_TRUE(WMhooks::doFrame(platform));
    ASSERT_NE(kiv, nullptr);
    Global* global = Global::active();
    ASSERT_NE(global, nullptr);
    ContextManager* stack = global->rootScreen();
    ASSERT_NE(stack, nullptr);
    EXPECT_LT(indexOf("Loader::Loader(): Loading resources..."), indexOf("createKIV(): Entering game loop."));

    // Frames run on the stack until loading is done and the screens after it
    // stand on the stack.
    int frames = 1;
    // The loop stops on whichever comes first: the loader logging its language mode, doFrame
    // asking to close, or 2000 frames.
    while (WMhooks::doFrame(platform) && indexOf("Loader::loadStuff(): Multilanguage mode (-2).") < 0 && frames < 2000)
        ++frames;
    ASSERT_LT(frames, 2000);
    // Twenty more frames let the screens after loading open, and each must keep the program
    // running.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WMhooks::doFrame(platform));
    std::vector<std::string> texts = logged();
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& text) {
                               return text.starts_with("Global::initPostLoader(): Global initialization complete");
                           }),
              texts.end());
    ASSERT_NE(stack->getLastChild(), nullptr);
    EXPECT_FALSE(stack->bQuit);

    // The last screen gone, the stack quits and the idle step asks to close.
    stack->destroyChildren();
    EXPECT_FALSE(WMhooks::doFrame(platform));
    EXPECT_TRUE(stack->bQuit);

    // Closing deletes the game-wide object and the engine, which leaves the profile and
    // configuration files on disk. The engine's clean-exit line must be the last one logged.
    WMhooks::onClose();
    EXPECT_EQ(kiv, nullptr);
    EXPECT_EQ(Global::active(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(wideToUtf8(ProfileManager::getProfilePath())));
    EXPECT_TRUE(std::filesystem::exists(wideToUtf8(Kiv::getConfigPath())));
    EXPECT_EQ(logged().back(), "Kiv::~Kiv(): Done. Clean exit.");
}

TEST_F(GlobalProgramTest, LogsEveryClassWithItsIndex)
{
    ASSERT_TRUE(WMhooks::doFrame(platform));
    const RuntimeClassManager& classes = RuntimeClassManager::getInstance();
    ASSERT_FALSE(classes.bBadClasses);
    ASSERT_FALSE(classes.classArray.empty());
    std::vector<std::string> texts = logged();
    for (size_t index = 0; index < classes.classArray.size(); ++index) {
        char id[16];
        // The ID is written as eight lower-case hex digits with leading zeros; for example, 0x1A2B
        // prints as 00001a2b.
        std::snprintf(id, sizeof id, "%08x", classes.classArray[index]->classID);
        const std::string line = "Global::initPreLoader(): " + std::to_string(index) + " (" + id +
                                 "): " + wideToUtf8(classes.classArray[index]->name);
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    }
}

TEST_F(GlobalProgramTest, ConfigurationReachesTheEngineAndTheStack)
{
    ASSERT_TRUE(WMhooks::doFrame(platform));
    Global* global = Global::active();
    // A cap of 50 frames per second gives a frame period of 1/50 = 0.02 s.
    global->configuration.maxFps = 50;
    // Bindings in slot 4 of the first two sets become the stack's two skip keys.
    global->configuration.keyBinding(0, 4) = 30;
    global->configuration.keyBinding(1, 4) = 44;
    global->configuration.bMuteAudio = false;
    // Sound 12 becomes 5000 for samples and music 6 becomes 2500 for streams, so halving the
    // setting halves the mixer value.
    global->configuration.soundVolume = 12;
    global->configuration.musicVolume = 6;
    Global::applyConfiguration(-1, -1);
    EXPECT_DOUBLE_EQ(kiv->timer.framePeriod, 0.02);
    EXPECT_EQ(global->rootScreen()->skipKeys[0], 30);
    EXPECT_EQ(global->rootScreen()->skipKeys[1], 44);
    AudioMixer& mixer = kiv->pKivAudio->getMixer();
    EXPECT_EQ(mixer.getConfig(AudioMixer::CONFIG_GVOL_SAMPLE), 5000u);
    EXPECT_EQ(mixer.getConfig(AudioMixer::CONFIG_GVOL_STREAM), 2500u);
    // Muting zeroes all three volumes, music included, whatever the levels are.
    global->configuration.bMuteAudio = true;
    Global::applyConfiguration(-1, -1);
    EXPECT_EQ(mixer.getConfig(AudioMixer::CONFIG_GVOL_SAMPLE), 0u);
    EXPECT_EQ(mixer.getConfig(AudioMixer::CONFIG_GVOL_STREAM), 0u);
    EXPECT_EQ(mixer.getConfig(AudioMixer::CONFIG_GVOL_MUSIC), 0u);
}

// Shadows under texts and frames belong to the high detail level.
TEST_F(GlobalProgramTest, HighDetailTurnsTheShadowsOn)
{
    ASSERT_TRUE(WMhooks::doFrame(platform));
    Global* global = Global::active();
    // The level goes up, down and up again, so the flag is shown to follow every change and not
    // only the first.
    for (int32_t level : {1, 0, 1}) {
        global->configuration.detailLevel = level;
        Global::applyConfiguration(-1, -1);
        EXPECT_EQ(kiv->pKivGraphics->bTextShadows, level >= 1) << level;
    }
}

}  // namespace
