// The solo game menu: the continue and new-mission choice, the difficulty,
// the career panel and the start of a game.
#include "shell/ContextSoloGame.h"

#include "media/KivInput.h"
#include "media/TextLabel.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextCareerMedals.h"
#include "shell/ContextCareerStatistics.h"
#include "shell/ContextCareerUnlockables.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemRadioButton.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// SetUp gives each test one profile, "Ace", and replaces the game start with a recorder, so no
// test starts a real game.
class ContextSoloGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        services.profiles->addProfile(u"Ace");
        // The screen must start a local game with no friends and no matching; any other arguments
        // fail the test.
        shellServices().startGame = [this](int32_t gameType, bool bFriendsGame, bool bDoNotMatch) {
            EXPECT_EQ(gameType, 0) << "a game on this computer alone";
            EXPECT_FALSE(bFriendsGame);
            EXPECT_FALSE(bDoNotMatch);
            // The save flags and the difficulty are taken at the moment of the start, so the tests
            // see what the screen changed before it called startGame.
            startedWith.push_back({profile().bHasWaveSave, profile().bHasPlanetSave, profile().difficulty});
        };
    }
    ProfileData& profile() { return services.profiles->currentProfile(); }
    // Two frames after opening let the screen's first tick run, which is where it adjusts the
    // difficulty.
    ContextSoloGame* show()
    {
        auto* screen = new ContextSoloGame;
        driver.open(screen);
        driver.frames(2);
        return screen;
    }
    static std::vector<std::u16string> notesOf(ContextSoloGame& screen)
    {
        // Notes are told from other labels by the title colour.
        std::vector<std::u16string> notes;
        for (KivBase* child = screen.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            if (auto* label = dynamic_cast<TextLabel*>(child); label && label->color == ButtonFrame::kTitleColour)
                notes.push_back(label->text);
        return notes;
    }
    void clickNext(ContextSoloGame& screen) { driver.click(driver.pointOf(screen.pNextButton)); }

    struct Start {
        bool bWaveSave;
        bool bPlanetSave;
        int32_t difficulty;
    };
    MenuDriver driver;
    ShellServicesScope services;
    std::vector<Start> startedWith;
};

}  // namespace

TEST_F(ContextSoloGameTest, AFreshProfileCannotContinueAndStartsFromTheFirstWave)
{
    profile().difficulty = 1;
    ContextSoloGame* screen = show();
    // A fresh profile holds neither a wave nor a planet save, so Continue is disabled with a hint.
    EXPECT_TRUE(screen->pContinueButton->bDisabled);
    EXPECT_EQ(screen->pContinueButton->disabledHint, u"You don't have a saved mission yet.");
    EXPECT_EQ(notesOf(*screen), std::vector<std::u16string>{u"Select mission difficulty:"});
    // With nothing to continue, the choice is a new mission, so Next starts one at the profile's
    // difficulty.
    EXPECT_EQ(screen->choice, 0);
    EXPECT_EQ(screen->pContinueButton->position.x, -300.0f);
    EXPECT_EQ(screen->pContinueButton->position.y, 100.0f);
    clickNext(*screen);
    ASSERT_EQ(startedWith.size(), 1u);
    EXPECT_EQ(startedWith[0].difficulty, 1);
    EXPECT_FALSE(startedWith[0].bWaveSave);
    // Once the game has started, the solo screen is no longer on top.
    EXPECT_TRUE(screen != driver.top());
}

TEST_F(ContextSoloGameTest, TheNotesTellWhatASaveGameHolds)
{
    struct Case {
        bool bWave;
        bool bPlanet;
        std::vector<std::u16string> notes;
    };
    const Case cases[] = {
        {true, false, {u"Continue your game from where you left off.", u"WARNING: Any existing progress will be lost!"}},
        {false, true, {u"Start at last visited star system.", u"WARNING: Any existing progress will be lost!"}},
        {true, true, {u"Continue your game from where you left off.", u"WARNING: Any existing progress will be lost!"}},
    };
    // The screen is only constructed, never opened or run, so the notes come from construction
    // alone. A wave save wins over a planet save for the first note.
    for (const Case& c : cases) {
        profile().bHasWaveSave = c.bWave;
        profile().bHasPlanetSave = c.bPlanet;
        ContextSoloGame screen;
        EXPECT_EQ(notesOf(screen), c.notes);
        EXPECT_FALSE(screen.pContinueButton->bDisabled);
    }
}

TEST_F(ContextSoloGameTest, DifficultyOnlyForANewMissionAndSuperstarOnlyWhenSwitchedOn)
{
    // With a wave save, the screen starts on Continue.
    profile().bHasWaveSave = true;
    profile().difficulty = 2;
    ContextSoloGame* screen = show();
    // Difficulty 2 is not allowed while the extra is off, so the first tick lowers it to 1.
    EXPECT_EQ(profile().difficulty, 1) << "lowered on the first tick while the extra is off";
    for (MenuItemRadioButton* button : screen->pDifficultyButtons)
        EXPECT_TRUE(button->bDisabled);
    // While continuing, the difficulty buttons are disabled and this click changes nothing.
    driver.click(driver.pointOf(screen->pDifficultyButtons[0]));
    EXPECT_EQ(profile().difficulty, 1) << "not before a new mission is chosen";

    MenuItem* newMission = driver.findItem(STR_SOLONEWGAME);
    ASSERT_NE(newMission, nullptr);
    driver.click(driver.pointOf(newMission));
    EXPECT_EQ(screen->choice, 1);
    EXPECT_FALSE(screen->pDifficultyButtons[0]->bDisabled);
    // The third difficulty stays disabled after a new mission is chosen until the extra is
    // unlocked and set.
    EXPECT_TRUE(screen->pDifficultyButtons[2]->bDisabled);
    driver.click(driver.pointOf(screen->pDifficultyButtons[0]));
    EXPECT_EQ(profile().difficulty, 0);

    // The first unlockable is unlocked and set to 1; one frame lets the screen re-read it and
    // enable the third difficulty.
    profile().bUnlocked[0] = true;
    profile().unlockableSetting[0] = 1;
    driver.frame();
    EXPECT_FALSE(screen->pDifficultyButtons[2]->bDisabled);
    driver.click(driver.pointOf(screen->pDifficultyButtons[2]));
    EXPECT_EQ(profile().difficulty, 2);
    EXPECT_EQ(screen->pDifficultyButtons[2]->itemScale, 0.75f);
}

TEST_F(ContextSoloGameTest, ANewMissionClearsBothSaveFlagsBeforeTheGameStarts)
{
    profile().bHasWaveSave = true;
    profile().bHasPlanetSave = true;
    ContextSoloGame* screen = show();
    driver.click(driver.pointOf(driver.findItem(STR_SOLONEWGAME)));
    clickNext(*screen);
    ASSERT_EQ(startedWith.size(), 1u);
    // Choosing a new mission clears both save flags before startGame runs.
    EXPECT_FALSE(startedWith[0].bWaveSave);
    EXPECT_FALSE(startedWith[0].bPlanetSave);
}

TEST_F(ContextSoloGameTest, ContinuingKeepsTheSaveFlags)
{
    profile().bHasWaveSave = true;
    ContextSoloGame* screen = show();
    // With a wave save the choice stays on Continue, and the flag reaches the start unchanged.
    clickNext(*screen);
    ASSERT_EQ(startedWith.size(), 1u);
    EXPECT_TRUE(startedWith[0].bWaveSave);
}

TEST_F(ContextSoloGameTest, TheCareerPanelOpensTheCareerScreensAbove)
{
    ContextSoloGame* screen = show();
    // Keys open the panel; a click on its bar does too.
    driver.tap(ContextMenu::kKeyDown);
    driver.frame();
    struct Case {
        MenuItemButton* button;
        // Each lambda captures nothing, so it converts to this function pointer.
        bool (*isScreen)(Context*);
    };
    const Case cases[] = {
        {screen->pMedalsButton, [](Context* c) { return dynamic_cast<ContextCareerMedals*>(c) != nullptr; }},
        {screen->pStatisticsButton, [](Context* c) { return dynamic_cast<ContextCareerStatistics*>(c) != nullptr; }},
        {screen->pUnlockablesButton,
         [](Context* c) { return dynamic_cast<ContextCareerUnlockables*>(c) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Each button puts its career screen on top, and Escape then closes it again.
        driver.click(driver.pointOf(c.button));
        EXPECT_TRUE(c.isScreen(driver.top()));
        driver.tap(KivInput::kKeyEscape);
        driver.frame();
        ASSERT_EQ(driver.top(), screen) << "the solo menu stays beneath";
    }
}
