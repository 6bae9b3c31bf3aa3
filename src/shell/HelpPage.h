#pragma once
// The game's help page as a self-contained HTML document: the key bindings of
// both local players with the first player's mouse buttons, and the fixed
// keys, then the tips the game gives during play, every word from the text
// tables of the current language.

#include <array>
#include <cstdint>
#include <string>

class GameConfiguration;
class Language;

// The keys of the six controls as the game configuration numbers them (left,
// right, up, down, fire, alternative fire), for the two local players, and
// the chat key.
struct HelpKeys {
    static constexpr int kControls = 6;
    // The settings' mouse buttons are 0 to 3; a higher number is none.
    static constexpr int32_t kNoMouseButton = 4;
    std::array<std::array<int32_t, kControls>, 2> controls{};
    int32_t chatKey = 0;
    // The first player's mouse buttons for fire and for the missile.
    int32_t fireMouseButton = kNoMouseButton;
    int32_t missileMouseButton = kNoMouseButton;

    // The keys as the configuration binds them now.
    static HelpKeys boundIn(GameConfiguration& configuration);
};

// The page in the current language of the language object, UTF-8.
std::string makeHelpPage(const Language& language, const HelpKeys& keys);
