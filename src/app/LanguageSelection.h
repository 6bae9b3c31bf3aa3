#pragma once
// How the loader settles the language the game runs in: one fixed language
// from the static configuration, the one remembered in the user
// configuration, the system's own, or the player's pick on the flag screen.

#include <string_view>

class Language;

class LanguageSelection {
public:
    // The settled language, or kAsk when the flag screen must ask.
    static constexpr int kAsk = -1;
    // defaultLanguage when the player has never chosen one.
    static constexpr int kNeverChosen = -2;

    // Whether the static configuration's mask offers language: an empty mask
    // offers all; otherwise its character at that index must be '1'.
    static bool isAvailable(std::u16string_view mask, int language);
    // Whether the mask offers at least one language.
    static bool offersAny(std::u16string_view mask);

    // The offered language whose ISO code is systemCode (exactly), or 0.
    static int autodetect(const Language& language, std::u16string_view mask, std::u16string_view systemCode);

    // The language to use: singleLanguage when it names a language; else the
    // remembered defaultLanguage; the system's when none was chosen; kAsk
    // after the options asked to choose again, unless the mask offers no
    // language at all, which settles on English. A value outside the tables
    // (a hand-edited configuration) is logged and detected instead.
    static int settle(int singleLanguage, int defaultLanguage, const Language& language, std::u16string_view mask,
                      std::u16string_view systemCode);
};
