// The options pages through the screen stack: what each shows, what its items
// change in the game configuration, and when the engine is handed the settings.
#include "shell/ContextOptions.h"

#include "engine/Kiv.h"
#include "engine/WMhooks.h"
#include "media/KivInput.h"
#include "shell/ContextControlOptions.h"
#include "shell/ContextDisplayOptions.h"
#include "shell/ContextGameplayOptions.h"
#include "shell/ContextGraphicsOptions.h"
#include "shell/ContextHighScoreOptions.h"
#include "shell/ContextPopup.h"
#include "shell/ContextSoundOptions.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuItemOptionSelector.h"
#include "shell/MenuItemTextSelector.h"

#include "support/FontFixture.h"
#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class OptionsFixture : public testing::Test {
protected:
    template <class Page>
    Page* show(Page* page)
    {
        driver.open(page);
        driver.frames(2);
        return page;
    }
    MenuItem& item(StringId caption)
    {
        // Finds an item by its caption's string id and reports a failure naming the numeric id if
        // no item carries it.
        MenuItem* found = driver.findItem(caption);
        EXPECT_NE(found, nullptr) << "no item captioned " << int(caption);
        return *found;
    }
    // The points a press on a selector aims at, on the screen.
    Vec3 leftArrow(MenuItem& selector) { return selector.getNavigationPoint(0); }
    // Point 1 is the raising arrow. In a right-to-left language it lies to the left of point 0 on
    // screen.
    Vec3 rightArrow(MenuItem& selector) { return selector.getNavigationPoint(1); }
    // The item's own centre on the screen, between its arrows: a press there clicks without
    // stepping.
    Vec3 middle(MenuItem& selector) { return selector.findContext()->screenPointFor(selector.position); }

    GameConfiguration& config() { return *services.configuration; }

    MenuDriver driver;
    ShellServicesScope services;
};

class ContextOptionsTest : public OptionsFixture {};
class ContextSoundOptionsTest : public OptionsFixture {};
class ContextDisplayOptionsTest : public OptionsFixture {};
class ContextGraphicsOptionsTest : public OptionsFixture {};
class ContextHighScoreOptionsTest : public OptionsFixture {};

}  // namespace

TEST_F(ContextOptionsTest, EachButtonOpensItsPageOnTop)
{
    struct Case {
        StringId button;
        StringId title;
        bool (*isPage)(Context*);
    };
    // The captureless lambdas convert to the plain function pointer isPage, each testing the
    // dynamic type of the screen on top.
    const Case cases[] = {
        {STR_GAMEPLAY, STR_GAMEPLAY, [](Context* c) { return dynamic_cast<ContextGameplayOptions*>(c) != nullptr; }},
        {STR_CONTROLS, STR_CONTROLS, [](Context* c) { return dynamic_cast<ContextControlOptions*>(c) != nullptr; }},
        {STR_GRAPHICS, STR_GRAPHICS, [](Context* c) { return dynamic_cast<ContextGraphicsOptions*>(c) != nullptr; }},
        {STR_SOUND, STR_SOUND, [](Context* c) { return dynamic_cast<ContextSoundOptions*>(c) != nullptr; }},
    };
    auto* options = show(new ContextOptions);
    EXPECT_TRUE(options->bDeleteWhenClosed);
    // Each sub-page must open on top, be deleted when closed, and give the top back to the options
    // page on Escape before the next button is tried.
    for (const Case& c : cases) {
        driver.click(driver.pointOf(&item(c.button)));
        ASSERT_TRUE(c.isPage(driver.top())) << int(c.button);
        EXPECT_TRUE(driver.top()->bDeleteWhenClosed);
        driver.tap(KivInput::kKeyEscape);
        driver.frame();
        EXPECT_EQ(driver.top(), options);
    }
}

TEST_F(ContextOptionsTest, TheLanguageButtonOnlyWhereSeveralLanguagesMayRun)
{
    Kiv& engine = driver.kivEngine();
    // With singleLanguage 0 the page builds no language button; this page is only constructed, not
    // opened.
    engine.singleLanguage = 0;
    {
        ContextOptions single;
        EXPECT_EQ(single.pLanguageButton, nullptr);
    }
    engine.singleLanguage = -1;
    // With singleLanguage −1 the button is offered at y −150. Clicking it sets defaultLanguage to
    // −1 and requests a restart.
    engine.defaultLanguage = 3;
    show(new ContextOptions);
    MenuItem& language = item(STR_CHANGELANGUAGE);
    EXPECT_EQ(language.position.y, -150.0f);
    driver.click(driver.pointOf(&language));
    EXPECT_EQ(engine.defaultLanguage, -1);
    EXPECT_TRUE(WMhooks::bRestartRequested);
    // bRestartRequested is a static flag, so it is cleared here so that it does not carry into
    // later tests.
    WMhooks::bRestartRequested = false;
}

TEST_F(ContextOptionsTest, GameplayPageSwitchesTheTips)
{
    show(new ContextGameplayOptions);
    ASSERT_TRUE(config().bInGameHelp);
    MenuItem& tips = item(STR_TUTORIAL);
    driver.click(driver.pointOf(&tips));
    EXPECT_FALSE(config().bInGameHelp);
    driver.click(driver.pointOf(&tips));
    EXPECT_TRUE(config().bInGameHelp);
    // Switching tips changes only the configuration; nothing is handed to the engine.
    EXPECT_TRUE(services.applied.empty());
}

// A press near an arrow steps; a press in the middle only clicks; the value
// stays in its range and an arrow that cannot step is not offered.
TEST_F(ContextSoundOptionsTest, VolumesStepByTheArrowsAndAreHeardAtOnce)
{
    show(new ContextSoundOptions);
    // Effects volume opens at its maximum of 24. Its selector sits at x 64, which the
    // right-to-left test below mirrors to −64.
    auto& effects = static_cast<MenuItemOptionSelector&>(item(STR_SOUNDVOLUME));
    EXPECT_EQ(effects.position.x, 64.0f);
    EXPECT_EQ(effects.position.y, 50.0f);
    ASSERT_EQ(config().soundVolume, 24);

    driver.click(rightArrow(effects));
    EXPECT_EQ(config().soundVolume, 24) << "the maximum holds";
    ASSERT_EQ(services.applied.size(), 1u) << "every press is applied";

    driver.click(leftArrow(effects));
    EXPECT_EQ(config().soundVolume, 23);
    ASSERT_EQ(services.applied.size(), 2u);
    EXPECT_EQ(services.applied.back().soundVolume, 23) << "heard at once";
    // A sound apply carries width −1. The display page's closing apply instead carries the chosen
    // size (1024 in the last display test).
    EXPECT_EQ(services.applied.back().width, -1);

    driver.click(middle(effects));
    EXPECT_EQ(config().soundVolume, 23);
    EXPECT_EQ(services.applied.size(), 3u) << "a press in the middle still clicks";

    // At 0 the lowering arrow holds the music volume, and the raising arrow steps it to 1 and
    // applies it.
    config().musicVolume = 0;
    MenuItem& music = item(STR_MUSICVOLUME);
    driver.click(leftArrow(music));
    EXPECT_EQ(config().musicVolume, 0);
    driver.click(rightArrow(music));
    EXPECT_EQ(config().musicVolume, 1);
    EXPECT_EQ(services.applied.back().musicVolume, 1);
}

TEST_F(ContextSoundOptionsTest, MuteAppliesAtOnceQualityWaitsForTheNextStart)
{
    show(new ContextSoundOptions);
    // Mute is applied on the click, giving one entry in applied.
    driver.click(driver.pointOf(&item(STR_MUTEAUDIO)));
    EXPECT_TRUE(config().bMuteAudio);
    ASSERT_EQ(services.applied.size(), 1u);
    EXPECT_TRUE(services.applied.back().bMuteAudio);

    auto& quality = static_cast<MenuItemTextSelector&>(item(STR_SOUNDQUALITY));
    EXPECT_EQ(quality.valueText(), u"High");
    // Quality steps from High to Very high, stored as audioQuality 2. Neither this nor the in-game
    // music box adds to applied.
    driver.click(rightArrow(quality));
    EXPECT_EQ(config().audioQuality, 2);
    EXPECT_EQ(quality.valueText(), u"Very high");
    EXPECT_EQ(services.applied.size(), 1u) << "the quality is not applied while the page is open";

    driver.click(driver.pointOf(&item(STR_INGAMEMUSIC)));
    EXPECT_FALSE(config().bInGameMusic);
    EXPECT_EQ(services.applied.size(), 1u);
}

TEST_F(ContextSoundOptionsTest, ClosingAppliesBeingCoveredDoesNot)
{
    auto* page = show(new ContextSoundOptions);
    // A popup covering the sound page does not count as closing it, so nothing is applied when it
    // opens or when Escape removes it.
    auto* cover = new ContextPopup;
    cover->body = u"Covering";
    cover->build();
    driver.open(cover);
    driver.frames(2);
    EXPECT_TRUE(services.applied.empty());
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    ASSERT_EQ(driver.top(), page);
    EXPECT_TRUE(services.applied.empty());

    // The second Escape closes the sound page itself, and that applies the settings once, with no
    // video size (−1 by −1).
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    ASSERT_EQ(services.applied.size(), 1u);
    EXPECT_EQ(services.applied[0].width, -1);
    EXPECT_EQ(services.applied[0].height, -1);
}

TEST_F(ContextGraphicsOptionsTest, DetailAndTheAdvancedButton)
{
    show(new ContextGraphicsOptions);
    // Detail opens on High. The lowering arrow sets detailLevel 0, shown as Low.
    auto& detail = static_cast<MenuItemTextSelector&>(item(STR_DETAIL));
    EXPECT_EQ(detail.valueText(), u"High");
    driver.click(leftArrow(detail));
    EXPECT_EQ(config().detailLevel, 0);
    EXPECT_EQ(detail.valueText(), u"Low");
    MenuItem& advanced = item(STR_ADVANCEDOPTIONS);
    EXPECT_EQ(advanced.position.x, 257.0f);
    EXPECT_EQ(advanced.position.y, -200.0f);
    // The advanced button at (257, −200) opens the display options page.
    driver.click(driver.pointOf(&advanced));
    EXPECT_NE(dynamic_cast<ContextDisplayOptions*>(driver.top()), nullptr);
}

TEST_F(ContextHighScoreOptionsTest, ResetAsksFirstAndForgetsTheNewRow)
{
    // The score is added and marked as the new row at index 0, so the test can see whether the
    // reset forgets it.
    config().addHighScore(500000, 121, 1, true, u"Ace");
    services.newHighScoreIndex = 0;
    show(new ContextHighScoreOptions);
    MenuItem& reset = item(STR_RESETSCORES);

    driver.click(driver.pointOf(&reset));
    auto* question = dynamic_cast<ContextPopup*>(driver.top());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->pSecondButton, nullptr);
    // The popup's second button is No: the score and the new-row index are kept.
    driver.click(driver.pointOf(question->pSecondButton));  // No
    driver.frames(2);
    EXPECT_EQ(config().highScores[0].score, 500000);
    EXPECT_EQ(services.newHighScoreIndex, 0);

    driver.click(driver.pointOf(&reset));
    question = dynamic_cast<ContextPopup*>(driver.top());
    ASSERT_NE(question, nullptr);
    // The first button is Yes. The table returns to its starting rows, 100000 at the top down to
    // 10000 in row 9, each at wave 10, and no row stays marked new (−1).
    driver.click(driver.pointOf(question->pFirstButton));  // Yes
    driver.frames(2);
    EXPECT_EQ(config().highScores[0].score, 100000);
    EXPECT_EQ(config().highScores[9].score, 10000);
    EXPECT_EQ(config().highScores[0].wave, 10);
    EXPECT_EQ(services.newHighScoreIndex, -1);
}

TEST_F(ContextDisplayOptionsTest, LetterboxOnlyInFullScreen)
{
    config().bFullScreen = false;
    show(new ContextDisplayOptions);
    MenuItem& letterbox = item(STR_LETTERBOX);
    // Windowed, the letterbox box is disabled, so a click leaves bAllowLetterbox true.
    EXPECT_TRUE(letterbox.bDisabled);
    driver.click(driver.pointOf(&letterbox));
    EXPECT_TRUE(config().bAllowLetterbox) << "a greyed-out box cannot be toggled";

    MenuItem& fullScreen = item(STR_FULLSCREEN);
    driver.pointerMove(driver.pointOf(&fullScreen));
    driver.frame();
    // The full-screen box is ticked on the press, before the release. Letterbox is enabled in that
    // same frame.
    driver.pointerPress(driver.pointOf(&fullScreen));
    driver.frame();
    EXPECT_TRUE(config().bFullScreen);
    EXPECT_FALSE(letterbox.bDisabled) << "enabled in the frame full screen was ticked";
    driver.pointerRelease(driver.pointOf(&fullScreen));
    driver.frames(2);
    // Now enabled, the letterbox box toggles, but settings still only go to the engine when the
    // page closes.
    driver.click(driver.pointOf(&letterbox));
    EXPECT_FALSE(config().bAllowLetterbox);
    EXPECT_TRUE(services.applied.empty()) << "nothing reaches the engine while the page is open";
}

TEST_F(ContextDisplayOptionsTest, TheFrameRateStepsByFiveWithinItsRange)
{
    // Maximum FPS steps by 5 with 125 as its upper bound: 120 to 125, held at 125, then back to
    // 120.
    config().maxFps = 120;
    show(new ContextDisplayOptions);
    MenuItem& fps = item(STR_MAXIMUMFPS);
    driver.click(rightArrow(fps));
    EXPECT_EQ(config().maxFps, 125);
    driver.click(rightArrow(fps));
    EXPECT_EQ(config().maxFps, 125);
    driver.click(leftArrow(fps));
    EXPECT_EQ(config().maxFps, 120);
}

// The list is the device's, in its order; the page starts on the last mode
// of the current size, on the first when none matches, and closing applies
// the chosen size, Escape just as the back button.
TEST_F(ContextDisplayOptionsTest, StartsOnTheCurrentModeAndAppliesTheChosenOneOnClosing)
{
    KivGraphics& graphics = driver.engine.graphics();
    graphics.videoModes.destroyChildren();
    graphics.addVideoMode(640, 480);
    graphics.addVideoMode(800, 480);
    graphics.addVideoMode(1024, 768);
    struct Case {
        int32_t currentWidth;
        int32_t currentHeight;
        int32_t selected;
    };
    // The modes are 640x480, 800x480 and 1024x768. A current 800x480 selects index 1 and 1024x768
    // index 2, while 1280x720 matches none and falls back to 0.
    const Case cases[] = {{800, 480, 1}, {1024, 768, 2}, {1280, 720, 0}};
    for (const Case& c : cases) {
        graphics.videoModeWidth = c.currentWidth;
        graphics.videoModeHeight = c.currentHeight;
        // Each page is only constructed, with the current mode set just before, so its mode list
        // and starting choice can be read.
        ContextDisplayOptions page;
        ASSERT_EQ(page.modeNames.size(), 3u);
        EXPECT_EQ(page.modeNames[0], u"640x480 (4:3)");
        EXPECT_EQ(page.selectedMode, c.selected) << c.currentWidth;
    }

    graphics.videoModeWidth = 800;
    graphics.videoModeHeight = 480;
    show(new ContextDisplayOptions);
    auto& modes = static_cast<MenuItemTextSelector&>(item(STR_VIDEOMODE));
    EXPECT_EQ(modes.position.y, 125.0f);
    // From 800x480 the raising arrow picks 1024x768. It is applied only by the Escape that closes
    // the page.
    driver.click(rightArrow(modes));
    EXPECT_EQ(modes.valueText(), u"1024x768 (4:3)");
    EXPECT_TRUE(services.applied.empty());
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    ASSERT_EQ(services.applied.size(), 1u);
    EXPECT_EQ(services.applied[0].width, 1024);
    EXPECT_EQ(services.applied[0].height, 768);
}

// Read right to left, the page stands mirrored and the arrow on the left
// raises the value.
TEST_F(ContextSoundOptionsTest, RightToLeftTheLeftArrowRaises)
{
    // The fixture language is set to read right to left for this test, which mirrors item
    // positions: effects moves from x 64 to −64.
    FixtureLanguage rightToLeft(u"1252", u"Yes", u"RTL");
    config().soundVolume = 20;
    show(new ContextSoundOptions);
    MenuItem& effects = item(STR_SOUNDVOLUME);
    EXPECT_EQ(effects.position.x, -64.0f);
    const Vec3 left = leftArrow(effects);
    const Vec3 right = rightArrow(effects);
    ASSERT_LT(left.x, right.x);
    // Here the left arrow raises 20 to 21, and two presses on the right arrow lower it to 19.
    driver.click(left);
    EXPECT_EQ(config().soundVolume, 21);
    driver.click(right);
    driver.click(right);
    EXPECT_EQ(config().soundVolume, 19);
}
