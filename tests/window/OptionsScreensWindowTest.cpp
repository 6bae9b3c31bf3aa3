// The settings pages, the hall of fame and the career screens drawn on the
// real device: each picture is left beside the program as <Name>.png for a
// person to look at.
#include "shell/ContextCareerMedals.h"
#include "shell/ContextCareerStatistics.h"
#include "shell/ContextCareerUnlockables.h"
#include "shell/ContextControlOptions.h"
#include "shell/ContextCountrySelect.h"
#include "shell/ContextDisplayOptions.h"
#include "shell/ContextHelp.h"
#include "shell/ContextHighScores.h"
#include "shell/ContextHighScoreOptions.h"
#include "shell/ContextKeyboardOptions.h"
#include "shell/ContextNetworkConfiguration.h"
#include "shell/ContextNetworkWizard1.h"
#include "shell/ContextSpeedTest.h"
#include "shell/ContextOptions.h"
#include "shell/ContextPlayerControls.h"
#include "shell/ContextSoloGame.h"
#include "shell/ContextSoundOptions.h"
#include "shell/ContextTouchOptions.h"

#include "app/GameConfiguration.h"
#include "app/ProfileManager.h"
#include "core/FileManager.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "core/Utf8Field.h"
#include "media/KivInput.h"
#include "shell/ShellServices.h"
#include "text/Language.h"

#include "support/DesignScreenWindow.h"
#include "media/PngFile.h"
#include "support/ShellResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Fixture that adds the shell on top of the design-screen window: input, language 0, loaded shell
// resources, and a fresh configuration and profile manager whose addresses are published through
// shellServices() for the pages to read.
class OptionsScreensWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        // A skipped or failed base setup leaves no usable window or device, so nothing after it
        // may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        input = std::make_unique<KivInput>(configuration, *window);
        language.setCurrentLanguage(0);
        shell.load(files, resources);
        gameConfiguration = std::make_unique<GameConfiguration>();
        profiles = std::make_unique<ProfileManager>();
        // The services hold raw pointers into this fixture, so TearDown must reset them before
        // these objects go.
        shellServices().pConfiguration = gameConfiguration.get();
        shellServices().pProfiles = profiles.get();
        shellServices().pNewHighScoreIndex = &newHighScoreIndex;
    }
    void TearDown() override
    {
        // Teardown runs in reverse of SetUp: services first, then the objects they pointed at,
        // then the shell, the input and the base window.
        shellServices() = ShellServices();
        profiles.reset();
        gameConfiguration.reset();
        shell.unload();
        input.reset();
        DesignScreenWindowTest::TearDown();
    }

    // Ticks the page for half a second, draws it and leaves its picture; true
    // when the title row was drawn.
    void picture(ContextMenu& page, const std::string& name)
    {
        // Fifty steps of 0.01 seconds move the engine clock half a second, with previousTime one
        // step behind currentTime, so animated pages have settled before the draw.
        for (int i = 0; i < 50; ++i) {
            engine.timer.previousTime = engine.timer.currentTime;
            engine.timer.currentTime += 0.01;
            page.tickFrame(0.0, 0.0);
        }
        graphics->clear();
        // The page is drawn over kMenuBackground; the checks below compare against it with alpha
        // forced to opaque.
        device->clear(kMenuBackground);
        page.renderFrame();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
        ASSERT_EQ(width, 800);
        // The picture goes to the program folder under the page's name; a failed write is recorded
        // but the checks below still run.
        EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + name + ".png", pixels, width, height));
        bool bTitle = false;
        // Row 40 (240 minus 200) between x 300 and 499 must hold at least one pixel that differs
        // from the background, ignoring alpha; that counts as a drawn title.
        for (int x = 300; x < 500; ++x)
            bTitle = bTitle || (pixels[size_t(240 - 200) * 800 + size_t(x)] | 0xFF000000u) != kMenuBackground;
        EXPECT_TRUE(bTitle) << name << ": no title";
        // The pixel at (5, 5) must still be the background, so a page that paints the whole screen
        // fails.
        EXPECT_EQ(pixels[5 * 800 + 5] | 0xFF000000u, kMenuBackground) << name;
    }

    FileManager files;
    ResourceManager resources;
    Language language;
    ShellResources shell;
    std::unique_ptr<KivInput> input;
    std::unique_ptr<GameConfiguration> gameConfiguration;
    std::unique_ptr<ProfileManager> profiles;
    // Starts at -1 and is handed to the services by address; TheHallOfFame overwrites it with the
    // index addHighScore returns.
    int32_t newHighScoreIndex = -1;
};

}  // namespace

TEST_F(OptionsScreensWindowTest, EveryPage)
{
    struct Page {
        const char* name;
        std::function<ContextMenu*()> make;
    };
    // Each page comes from its own factory, so it is built after SetUp and freed through the
    // unique_ptr before the next one is made.
    const Page pages[] = {
        {"OptionsPage", [] { return new ContextOptions; }},
        {"HelpScreen", [] { return new ContextHelp; }},
        {"OptionsSound", [] { return new ContextSoundOptions; }},
        {"OptionsDisplay", [] { return new ContextDisplayOptions; }},
        {"OptionsHighScores", [] { return new ContextHighScoreOptions; }},
        {"OptionsControls", [] { return new ContextControlOptions; }},
        {"OptionsTouch", [] { return new ContextTouchOptions; }},
        {"OptionsKeyboard", [] { return new ContextKeyboardOptions; }},
        {"OptionsPlayerControls", [] { return new ContextPlayerControls(0); }},
    };
    // Set before any page is built, so a page that reads the volume when it is constructed sees 7.
    gameConfiguration->musicVolume = 7;
    for (const Page& page : pages) {
        std::unique_ptr<ContextMenu> screen(page.make());
        picture(*screen, page.name);
    }
}

TEST_F(OptionsScreensWindowTest, TheHallOfFame)
{
    // The first score's index is kept so the screen can tell which entry is new; the second
    // entry's is dropped.
    newHighScoreIndex = gameConfiguration->addHighScore(1234567, 121, 2, true, u"Zoe");
    gameConfiguration->addHighScore(95000, 12, 1, false, u"Kim");
    ContextHighScores screen;
    picture(screen, "HighScores");
}

TEST_F(OptionsScreensWindowTest, TheCareerScreens)
{
    profiles->addProfile(u"Ace");
    ProfileData& profile = profiles->currentProfile();
    // Medals, an unlock and statistics on the current profile give each career page values to
    // draw.
    profile.medalCount[10] = 1;
    profile.medalCount[0] = 2;
    profile.medalCount[5] = 7;
    profile.bUnlocked[1] = true;
    profile.unlockableSetting[1] = 1;
    profile.statistics.score = 5;
    profile.statistics.scoreBillions = 2;
    profile.statistics.playTime = 3725.0;
    profile.statistics.shotsFired = 3;
    profile.statistics.shotsImpacted = 2;
    ContextCareerMedals medals;
    picture(medals, "CareerMedals");
    ContextCareerStatistics statistics;
    picture(statistics, "CareerStatistics");
    ContextCareerUnlockables unlockables;
    picture(unlockables, "CareerUnlockables");
}

TEST_F(OptionsScreensWindowTest, TheSoloGameMenu)
{
    profiles->addProfile(u"Ace");
    // The solo menu reads this flag from the current profile.
    profiles->currentProfile().bHasWaveSave = true;
    ContextSoloGame menu;
    picture(menu, "SoloGame");
}

TEST_F(OptionsScreensWindowTest, TheNetworkConfigurationPages)
{
    // The code, country index and home position fill the fields the four network pages show.
    storeUtf8Field32(gameConfiguration->authorizationCode, u"acde-fghj-k");
    gameConfiguration->countryIndex = 74;
    gameConfiguration->homeLocation[0] = 0.0318f;  // France
    gameConfiguration->homeLocation[1] = 0.7519f;
    gameConfiguration->homeLocation[2] = -0.6585f;
    ContextNetworkWizard1 connection;
    picture(connection, "ConnectionTest");
    ContextSpeedTest speed;
    picture(speed, "SpeedTest");
    ContextNetworkConfiguration configuration;
    picture(configuration, "NetConfig");
    ContextCountrySelect country;
    picture(country, "CountrySelect");
}
