#pragma once
// A button that leaves the game to show a page: its click keeps the link for
// after the engine has shut down and ends the program at once, as closing the
// window does. The owner fills the link.

#include "shell/MenuItemButton.h"

class MenuItemLink : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;

    void onClick() override;

    std::u16string link;
};
