/*
 * Reports facts about the running game and its machine as 16-bit strings: a fixed platform name, a
 * version line built from the build's name, version and patch letter, the current directory, and
 * the user's language code. The language code is taken from the locale environment variables and
 * cut down to two or three lowercase letters.
 */
#include "core/GameIdentity.h"

#include "core/FormatString.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// An unset variable gives an empty view, which the language code lookup skips like an empty value.
std::string_view environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

char lowerCaseAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::u16string getPlatformName()
{
    return u"WIN";
}

std::u16string getVersionString()
{
    return formatString(u"%s v%s.%s %s", GAME_NAME, GAME_VERSION, GAME_PATCH_LETTER, u"");
}

std::u16string getCurrentDirectoryPath()
{
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    // A directory that cannot be read gives "Unknown" rather than an empty path.
    if (error)
        return u"Unknown";
    return utf8ToWide(directory.native());
}

std::u16string getSystemLanguageCode()
{
    return languageCodeFromLocaleVariables(environmentValue("LC_ALL"), environmentValue("LC_MESSAGES"),
                                           environmentValue("LANG"));
}

std::u16string languageCodeFromLocaleVariables(std::string_view lcAll, std::string_view lcMessages,
                                               std::string_view lang)
{
    // The first nonempty variable wins; "en_US.UTF-8" then keeps "en".
    std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    std::u16string code;
    for (char c : language) {
        char lower = lowerCaseAscii(c);
        if (lower < 'a' || lower > 'z')
            return std::u16string();
        code.push_back(static_cast<char16_t>(lower));
    }
    // "C" from "C.UTF-8" is too short, so it yields an empty code, as does an empty locale.
    if (code.size() < 2 || code.size() > 3)
        return std::u16string();
    return code;
}
