#pragma once
// A button that leaves the game to show a page: its click keeps the link for
// after the engine has shut down and ends the program at once, as closing the
// window does. Where this computer has no program that opens pages, closing
// would show nothing: the game stays open and tells the player where the page
// is. The owner fills the link.

#include "shell/MenuItemButton.h"

class MenuItemLink : public MenuItemButton {
public:
    using MenuItemButton::MenuItemButton;

    void onClick() override;

    std::u16string link;

protected:
    // A pop-up over the screen the button is on, which keeps the game open.
    void tellPlayer(const std::u16string& title, const std::u16string& body);
};
