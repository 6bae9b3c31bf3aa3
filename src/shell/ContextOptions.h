#pragma once
// The options page: a column of buttons, each opening one settings page on
// top of it. The language button, shown only when the game may run in more
// than one language, forgets the chosen language and restarts the engine,
// whose loader then asks for the language anew. The help button and the
// network wizard's button (bottom right) open screens no other screen offers.

#include "shell/ContextMenu.h"

class MenuItemButton;

class ContextOptions : public ContextMenu {
public:
    ContextOptions();

    void tickContents(double time, double dt) override;

    MenuItemButton* pGameplayButton = nullptr;
    MenuItemButton* pControlsButton = nullptr;
    MenuItemButton* pGraphicsButton = nullptr;
    MenuItemButton* pSoundButton = nullptr;
    // Null when the language cannot be changed.
    MenuItemButton* pLanguageButton = nullptr;
    MenuItemButton* pHelpButton = nullptr;
    MenuItemButton* pNetworkWizardButton = nullptr;
};
