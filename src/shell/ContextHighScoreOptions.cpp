/*
 * An OK button that leaves the page, and a reset button carrying confirmation text. Each tick
 * checks whether reset was clicked and, if so, resets the saved scores.
 */
#include "shell/ContextHighScoreOptions.h"

#include "app/GameConfiguration.h"
#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

ContextHighScoreOptions::ContextHighScoreOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_HIGHSCOREOPTIONS);
    auto* ok = new MenuItemBackButton(0.0f, -float(edgeY), 0.0f, MenuPage::text(STR_OK), u"");
    ok->setFrameWidth(MenuPage::kBackButtonWidth);
    addMenuItem(ok);
    pResetButton =
        new MenuItemButton(0.0f, 0.0f, 0.0f, MenuPage::text(STR_RESETSCORES), MenuPage::text(STR_RESETSCORESHINT));
    pResetButton->confirmText = MenuPage::text(STR_CONFIRM);
    addMenuItem(pResetButton);
}

void ContextHighScoreOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (!pResetButton->bClicked)
        return;
    // Setting the new-row index to -1 removes the blinking highlight, since ContextHighScores
    // compares that index with each row's index.
    pResetButton->bClicked = false;
    const ShellServices& services = shellServices();
    if (services.pConfiguration)
        services.pConfiguration->resetHighScores();
    if (services.pNewHighScoreIndex)
        *services.pNewHighScoreIndex = -1;
}
