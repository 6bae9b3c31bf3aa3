#pragma once
// The button that closes the screen it stands on: its click also finishes
// the top screen of the screen stack.

#include "shell/MenuItemButton.h"

class MenuItemBackButton : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;

    void onClick() override;
};
