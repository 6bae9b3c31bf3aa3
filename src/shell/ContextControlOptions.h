#pragma once
// The controls page: opens the touch-screen settings, the keyboard settings
// and the key bindings of the first and of the second player.

#include "shell/ContextMenu.h"

class MenuItemButton;

class ContextControlOptions : public ContextMenu {
public:
    ContextControlOptions();

    void tickContents(double time, double dt) override;

    MenuItemButton* pTouchButton = nullptr;
    MenuItemButton* pKeyboardButton = nullptr;
    MenuItemButton* pPlayerControlsButton = nullptr;
    MenuItemButton* pSecondPlayerControlsButton = nullptr;
};
