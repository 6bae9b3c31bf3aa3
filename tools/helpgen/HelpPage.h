#pragma once
// The game's help page in one of its languages, as a self-contained HTML
// document: the key bindings of both local players and the fixed keys, then
// the tips the game gives during play, every word from the text tables.

#include <array>
#include <cstdint>
#include <string>

class Language;

// The keys of the six controls as the game configuration numbers them (left,
// right, up, down, fire, alternative fire), for the two local players, and
// the chat key.
struct HelpKeys {
    static constexpr int kControls = 6;
    std::array<std::array<int32_t, kControls>, 2> controls{};
    int32_t chatKey = 0;
};

// The page in the language's row, UTF-8. The language object's current
// language is changed to that row.
std::string makeHelpPage(Language& language, int row, const HelpKeys& keys);
