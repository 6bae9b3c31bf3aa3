#pragma once
// The hall of fame's options: the reset of the ten rows to their defaults,
// asked for once more before it is done.

#include "shell/ContextMenu.h"

class MenuItemButton;

class ContextHighScoreOptions : public ContextMenu {
public:
    ContextHighScoreOptions();

    void tickContents(double time, double dt) override;

    MenuItemButton* pResetButton = nullptr;
};
