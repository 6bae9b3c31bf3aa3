#pragma once
// Who the program is: its name and version as players and peers see them, and
// the few facts about the user's machine that the log and the shell quote.

#include <string>
#include <string_view>

inline constexpr char16_t GAME_NAME[] = u"QZ7";
inline constexpr char16_t GAME_VERSION[] = u"3.79pid";
inline constexpr char16_t GAME_PATCH_LETTER[] = u"d";

// The platform tag this game sends to peers and the master server: always
// "WIN", on whatever system it runs, since that is the tag they know the game by.
std::u16string getPlatformName();

// "QZ7 v3.79pid.d " (with the trailing blank).
std::u16string getVersionString();

// The process's current directory, or "Unknown" when it cannot be read.
std::u16string getCurrentDirectoryPath();

// The user's ISO 639 language code (two or three lower-case letters) from the
// locale variables, or an empty text when they name no language.
std::u16string getSystemLanguageCode();

// The rule behind getSystemLanguageCode, given the values of LC_ALL, LC_MESSAGES
// and LANG (empty when unset): the first non-empty one, up to any '_', '.' or
// '@', in lower case, when that is two or three letters.
std::u16string languageCodeFromLocaleVariables(std::string_view lcAll, std::string_view lcMessages,
                                               std::string_view lang);
