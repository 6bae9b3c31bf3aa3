/*
 * Decides which language the game runs in from the single-language setting, the remembered choice,
 * the static configuration's mask and the system's ISO code. The flag screen is asked for only
 * when the mask offers something to pick.
 */
#include "app/LanguageSelection.h"

#include "core/Logger.h"
#include "text/Language.h"

bool LanguageSelection::isAvailable(std::u16string_view mask, int language)
{
    // Indexes outside the tables are refused even when the mask is empty.
    if (language < 0 || language >= LANGUAGE_MAX)
        return false;
    if (mask.empty())
        return true;
    // With mask "101", languages 0 and 2 are offered and 1 is not. Languages 3 and above are not
    // offered either, since they lie past the mask's end.
    return size_t(language) < mask.size() && mask[size_t(language)] == u'1';
}

bool LanguageSelection::offersAny(std::u16string_view mask)
{
    for (int i = 0; i < LANGUAGE_MAX; ++i)
        if (isAvailable(mask, i))
            return true;
    return false;
}

int LanguageSelection::autodetect(const Language& language, std::u16string_view mask, std::u16string_view systemCode)
{
    Logger::logFrom(u"ContextLanguageSelect::autodetectLanguage",
                    formatString(u"Trying to autodetect system language '%s'...", std::u16string(systemCode)));
    for (int i = 0; i < LANGUAGE_MAX; ++i) {
        // The system code must equal an offered language's ISO code text exactly, and the lowest
        // matching index wins.
        if (isAvailable(mask, i) && language.getText(i, STR_LANGUAGEISOCODE) == systemCode) {
            Logger::logFrom(u"ContextLanguageSelect::autodetectLanguage", u"Found match.");
            return i;
        }
    }
    Logger::logFrom(u"ContextLanguageSelect::autodetectLanguage", u"Not found.");
    // With no match the language at index 0 is used.
    return 0;
}

int LanguageSelection::settle(int singleLanguage, int defaultLanguage, const Language& language,
                             std::u16string_view mask, std::u16string_view systemCode)
{
    // A single language past the tables is logged and ignored, and the remembered language is used
    // instead. A negative value means single-language mode is off.
    if (singleLanguage >= LANGUAGE_MAX) {
        Logger::logFrom(u"Loader::loadStuff",
                        formatString(u"Single language %d is not one of the game's languages: ignored.",
                                     singleLanguage));
    } else if (singleLanguage >= 0) {
        Logger::logFrom(u"Loader::loadStuff", formatString(u"Single language mode (%d).", singleLanguage));
        return singleLanguage;
    }
    Logger::logFrom(u"Loader::loadStuff", formatString(u"Multilanguage mode (%d).", defaultLanguage));
    if (defaultLanguage == kAsk) {
        if (offersAny(mask))
            return kAsk;
        // A flag screen without flags could never be left.
        Logger::logFrom(u"Loader::loadStuff",
                        formatString(u"Language mask '%s' offers no language to choose from: English.",
                                     std::u16string(mask)));
        return LANGUAGE_ENGLISH;
    }
    // A remembered language that the mask does not offer, or that lies outside the tables, is
    // detected afresh. For example, language 3 with mask "110" falls back to the system's
    // language.
    if (defaultLanguage != kNeverChosen && !isAvailable(mask, defaultLanguage)) {
        Logger::logFrom(u"Loader::loadStuff",
                        formatString(u"Language %d is not offered: detecting the system's.", defaultLanguage));
        defaultLanguage = kNeverChosen;
    }
    if (defaultLanguage == kNeverChosen)
        return autodetect(language, mask, systemCode);
    return defaultLanguage;
}
