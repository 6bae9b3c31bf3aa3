/*
 * Builds the solo-game menu page and reacts to it each tick. The constructor reads the current
 * profile's save flags to pick the notes and to decide whether Continue can be chosen; the radio
 * buttons write straight into choice and into the profile's difficulty. tickContents() keeps the
 * difficulty buttons in step with choice and the unlock state, and consumes clicks on the career
 * buttons to open their pages. On Next it clears the saves for a new game and asks the shell to
 * start a local game.
 */
#include "shell/ContextSoloGame.h"

#include "app/ProfileManager.h"
#include "media/KivGraphics.h"
#include "media/TextLabel.h"
#include "net/NetRole.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextCareerMedals.h"
#include "shell/ContextCareerStatistics.h"
#include "shell/ContextCareerUnlockables.h"
#include "shell/ExpandablePanel.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemRadioButton.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

constexpr float kDifficultyScale = 0.75f;
constexpr float kPanelWidth = 320.0f;
constexpr int32_t kSuperstarSetting = 0;
constexpr StringId kDifficultyNames[3] = {STR_ENUMDIFFICULTY0, STR_ENUMDIFFICULTY1, STR_ENUMDIFFICULTY2};
constexpr StringId kDifficultyHints[3] = {STR_DIFFICULTY0HINT, STR_DIFFICULTY1HINT, STR_DIFFICULTY2HINT};

// Reads and clears a click flag in one step, so each click acts only once.
bool takeClick(MenuItemButton* button)
{
    if (!button->bClicked)
        return false;
    button->bClicked = false;
    return true;
}

ProfileData* currentProfile()
{
    ProfileManager* profiles = shellServices().pProfiles;
    // Null when the shell has no profile manager; each use below checks for this.
    return profiles ? &profiles->currentProfile() : nullptr;
}

}  // namespace

ContextSoloGame::ContextSoloGame()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_STARTGAME);
    ProfileData* profile = currentProfile();
    const bool bWaveSave = profile && profile->bHasWaveSave;
    const bool bPlanetSave = profile && profile->bHasPlanetSave;
    // The buttons sit 100 design units in from the left edge: a design width of 1024 gives x0 =
    // -412.
    const float x0 = 100.0f - float(KivGraphics::active()->designWidth / 2);
    const float y0 = 2.0f * float(itemSpacing);

    // Bound to choice: clicking it stores CHOICE_CONTINUE there. With neither save it is disabled
    // and shows the disabled hint instead of a note.
    pContinueButton = new MenuItemRadioButton(x0, y0, 0.0f, MenuPage::text(STR_SOLOCONTINUEGAME), u"", &choice,
                                              CHOICE_CONTINUE);
    addMenuItem(pContinueButton);
    if (bWaveSave)
        addNote(STR_SOLOCONTINUEGAMEHINT1, x0, y0);
    else if (bPlanetSave)
        addNote(STR_SOLOCONTINUEGAMEHINT2, x0, y0);
    else {
        pContinueButton->bDisabled = true;
        pContinueButton->disabledHint = MenuPage::text(STR_SOLOCONTINUEGAMEHINTDISABLED);
    }

    addMenuItem(new MenuItemRadioButton(x0, y0 - 75.0f, 0.0f, MenuPage::text(STR_SOLONEWGAME), u"", &choice,
                                        CHOICE_NEW));
    addNote(bWaveSave || bPlanetSave ? STR_SOLONEWGAMEHINT1 : STR_SOLONEWGAMEHINT2, x0, y0 - 75.0f);

    for (int32_t level = 0; level < 3; ++level) {
        // The difficulty levels stack 40 units apart below New, indented by 80. Each writes its
        // level into the profile's difficulty, or has nowhere to write when there is no profile.
        auto* button = new MenuItemRadioButton(x0 + 80.0f, y0 - 150.0f - 40.0f * float(level), 0.0f,
                                               MenuPage::text(kDifficultyNames[level]),
                                               MenuPage::text(kDifficultyHints[level]),
                                               profile ? &profile->difficulty : nullptr, level);
        button->itemScale = kDifficultyScale;
        addMenuItem(button);
        pDifficultyButtons[level] = button;
    }
    // Only the top level carries the locked hint; tickContents() decides when it is disabled.
    pDifficultyButtons[2]->disabledHint = MenuPage::text(STR_FEATURELOCKED);

    const float panelY = 75.0f;
    // The career panel's buttons are children of the panel, but they are registered with the menu
    // so that menu navigation reaches them.
    auto* panel = new ExpandablePanel(float(edgeX) - kPanelWidth / 2.0f, panelY - 84.0f, 0.0f,
                                      MenuPage::text(STR_MYCAREER), kPanelWidth, 3.0f * float(itemSpacing + 32), false);
    addChild(panel);
    auto panelButton = [&](StringId caption, float y) {
        auto* button = new MenuItemButton(225.0f, y, 0.0f, MenuPage::text(caption), u"");
        panel->addChild(button);
        registerMenuItem(button);
        return button;
    };
    pMedalsButton = panelButton(STR_MEDALS, panelY - 50.0f);
    pStatisticsButton = panelButton(STR_STATISTICS, panelY - 100.0f);
    pUnlockablesButton = panelButton(STR_UNLOCKABLES, panelY - 150.0f);

    MenuPage::addBackButton(*this);
    // Next matches the Back button's width and sits at the bottom edge.
    pNextButton = new MenuItemButton(305.0f, -float(edgeY), 0.0f, MenuPage::text(STR_NEXT), u"");
    pNextButton->setFrameWidth(MenuPage::kBackButtonWidth);
    addMenuItem(pNextButton);
}

// A line of explanation under a choice.
void ContextSoloGame::addNote(StringId text, float x, float y)
{
    // The note starts 30 units right of its choice and 15 units below it; the x is multiplied by
    // layoutDirectionF.
    auto* note = new TextLabel({(x + 30.0f) * layoutDirectionF, y - 15.0f, 0.0f}, MenuPage::text(text),
                               MenuPage::font(u"fontSmall"), ButtonFrame::kTitleColour);
    note->flags = alignNear;
    addChild(note);
}

void ContextSoloGame::tickContents(double time, double dt)
{
    ProfileData* profile = currentProfile();
    const bool bSuperstarAllowed = profile && profile->unlockableSetting[kSuperstarSetting] != 0;
    // Difficulty can be changed only while New is chosen. The top level also needs unlockable
    // setting 0 to be non-zero.
    pDifficultyButtons[0]->bDisabled = choice != CHOICE_NEW;
    pDifficultyButtons[1]->bDisabled = choice != CHOICE_NEW;
    pDifficultyButtons[2]->bDisabled = choice != CHOICE_NEW || !bSuperstarAllowed;
    // This runs before the base tick: a stored top difficulty that is not unlocked drops to 1, so
    // the radio shown never points at a locked level.
    if (profile && !bSuperstarAllowed && profile->difficulty > 1)
        profile->difficulty = 1;

    ContextMenu::tickContents(time, dt);

    if (takeClick(pMedalsButton))
        MenuPage::open(*this, new ContextCareerMedals);
    if (takeClick(pStatisticsButton))
        MenuPage::open(*this, new ContextCareerStatistics);
    if (takeClick(pUnlockablesButton))
        MenuPage::open(*this, new ContextCareerUnlockables);
    if (takeClick(pNextButton)) {
        // A new game clears both save flags before the start call, while continuing keeps them.
        // The start call is skipped when the shell has none set.
        bFinished = true;
        if (choice == CHOICE_NEW && profile) {
            profile->bHasWaveSave = false;
            profile->bHasPlanetSave = false;
        }
        if (shellServices().startGame)
            shellServices().startGame(NetRole::GAME_LOCAL, false, false);
    }
}
