#pragma once
// Help outside the game: the documentation page or the online help page.
// Either button closes the game and opens the page afterwards; where this
// computer has no program that opens pages, the game stays open and names the
// page instead. The
// documentation is written into the data folder when the player asks for it,
// with the keys as they are bound at that moment, so that a player who
// re-bound a key reads that key.

#include "shell/ContextMenu.h"

class MenuItemLink;

class ContextHelp : public ContextMenu {
public:
    ContextHelp();

    MenuItemLink* pDocumentationLink = nullptr;
    MenuItemLink* pOnlineHelpLink = nullptr;
};
