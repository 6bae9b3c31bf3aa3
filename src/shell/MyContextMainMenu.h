#pragma once
// The game's main menu: its start button opens the solo game menu.

#include "shell/ContextMainMenu.h"

class MyContextMainMenu : public ContextMainMenu {
public:
    void openSoloGame() override;
};
