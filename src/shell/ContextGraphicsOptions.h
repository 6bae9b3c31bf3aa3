#pragma once
// The graphics page: the detail level, and the button that opens the display
// options. The detail level is read by its users as they draw; the engine's
// own flag follows at the next apply of the settings.

#include "shell/ContextMenu.h"

class MenuItemButton;

class ContextGraphicsOptions : public ContextMenu {
public:
    ContextGraphicsOptions();

    void tickContents(double time, double dt) override;

    MenuItemButton* pAdvancedButton = nullptr;
};
