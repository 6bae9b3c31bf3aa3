#pragma once
// Between the main menu and a game alone: continue the current profile's
// saved mission or start a new one at a chosen difficulty, and open the
// career screens from the "My career" panel. Next starts the game.

#include "shell/ContextMenu.h"
#include "text/StringId.h"

class MenuItemButton;
class MenuItemRadioButton;

class ContextSoloGame : public ContextMenu {
public:
    enum Choice : int32_t { CHOICE_CONTINUE = 0, CHOICE_NEW = 1 };

    ContextSoloGame();

    void tickContents(double time, double dt) override;

    MenuItemButton* pNextButton = nullptr;
    MenuItemRadioButton* pContinueButton = nullptr;
    MenuItemRadioButton* pDifficultyButtons[3] = {};
    MenuItemButton* pMedalsButton = nullptr;
    MenuItemButton* pStatisticsButton = nullptr;
    MenuItemButton* pUnlockablesButton = nullptr;
    int32_t choice = CHOICE_CONTINUE;

private:
    void addNote(StringId text, float x, float y);
};
