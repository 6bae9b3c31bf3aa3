#pragma once
// The shape of the game's text table: one row per language, one slot per text.
// A slot's number is its StringId; the keys that name the slots, and the texts,
// are data (data/text/) that textgen compiles into the program.

#include <array>
#include <cstdint>
#include <string_view>

// Slots per row. Every row has a text in every slot, the slots without a key too.
inline constexpr int32_t STRING_MAX = 1380;

// The rows, in table order. The options remember a language by this number.
enum LanguageRow : int32_t {
    LANGUAGE_ENGLISH,
    LANGUAGE_FRENCH,
    LANGUAGE_GERMAN,
    LANGUAGE_ITALIAN,
    LANGUAGE_SPANISH,
    LANGUAGE_JAPANESE,
    LANGUAGE_KOREAN,
    LANGUAGE_POLISH,
    LANGUAGE_MAX
};

// Each row's ISO 639-1 code, which also names its source file, data/text/<code>.txt.
inline constexpr std::array<std::string_view, LANGUAGE_MAX> kLanguageCodes = {"en", "fr", "de", "it",
                                                                              "es", "ja", "ko", "pl"};
