#pragma once
// Help outside the game: the documentation beside the program or the online
// help page. Either button closes the game and opens the page afterwards.

#include "shell/ContextMenu.h"

#include <string>
#include <string_view>

class MenuItemLink;

class ContextHelp : public ContextMenu {
public:
    // The name of the documentation page in the language of that ISO code;
    // the build writes one per language beside the program.
    static std::u16string documentationFile(std::u16string_view isoCode);

    ContextHelp();

    MenuItemLink* pDocumentationLink = nullptr;
    MenuItemLink* pOnlineHelpLink = nullptr;
};
