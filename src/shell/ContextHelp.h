#pragma once
// Help outside the game: the documentation beside the program or the online
// help page. Either button closes the game and opens the page afterwards.

#include "shell/ContextMenu.h"

class MenuItemLink;

class ContextHelp : public ContextMenu {
public:
    // The documentation, relative to the working folder.
    static constexpr char16_t kDocumentation[] = u"readme.htm";

    ContextHelp();

    MenuItemLink* pDocumentationLink = nullptr;
    MenuItemLink* pOnlineHelpLink = nullptr;
};
