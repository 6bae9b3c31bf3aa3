#pragma once
// The game's main menu: its start button opens the solo game menu, and a
// button in the bottom-right corner, across from quit, opens the network
// games page, from which every other game type starts.

#include "shell/ContextMainMenu.h"

class MyContextMainMenu : public ContextMainMenu {
public:
    MyContextMainMenu();

    void openSoloGame() override;
    void tickContents(double time, double dt) override;

    MenuItemButton* pNetworkGamesButton = nullptr;
};
