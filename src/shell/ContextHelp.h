#pragma once
// Help outside the game: the documentation page or the online help page.
// Either button closes the game and opens the page afterwards. The
// documentation is written into the data folder when the player asks for it,
// with the keys as they are bound at that moment, so that a player who
// re-bound a key reads that key.

#include "shell/ContextMenu.h"

#include <string>
#include <string_view>

class MenuItemLink;

class ContextHelp : public ContextMenu {
public:
    // The name of the documentation page in the language of that ISO code.
    static std::u16string documentationFile(std::u16string_view isoCode);
    // Where the page of the current language is written: the data folder,
    // which the game may write (the program's folder may be read-only).
    static std::u16string documentationPath();
    // Writes the page of the current language and the configured keys to
    // path, replacing the old page only once the new one is whole. False,
    // with a log line, when it could not.
    static bool writeDocumentation(const std::u16string& path);

    ContextHelp();

    MenuItemLink* pDocumentationLink = nullptr;
    MenuItemLink* pOnlineHelpLink = nullptr;
};
