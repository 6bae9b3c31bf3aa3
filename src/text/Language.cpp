/*
 * Holds the text of every language in one flat table of STRING_MAX slots per language, and reports
 * the first empty slot as an error when built. Choosing a language sets the reading direction from
 * its reading-order text, rewrites the key names in the table the registered finder returns, and
 * logs the choice. Fatal messages can be looked up in the current language, and languages are
 * found by their ISO code.
 */
#include "text/Language.h"

#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/GameIdentity.h"
#include "core/Logger.h"
#include "core/Seam.h"

#include <algorithm>

namespace {

constexpr char16_t kNoText[] = u"";
constexpr std::u16string_view kRightToLeft = u"RTL";

}  // namespace

const char16_t* Language::fatalTextInCurrentLanguage(FatalText text)
{
    const Language* language = Language::active();
    // Null when there is no language object or no language has been chosen yet.
    if (!language || language->getCurrentLanguage() < 0)
        return nullptr;
    return language->getText(Language::fatalTextId(text));
}

StringId Language::fatalTextId(FatalText text)
{
    switch (text) {
    case FatalText::MissingFile: return STR_FATALFILEMISSING;
    case FatalText::FolderWhereFileShouldBe: return STR_FATALFOLDERNOTFILE;
    case FatalText::UnreadableFile: return STR_FATALFILEUNREADABLE;
    case FatalText::DamagedArchive: return STR_FATALARCHIVEDAMAGED;
    case FatalText::ArchiveOfAnotherVersion: return STR_FATALARCHIVEVERSION;
    case FatalText::NoFont: return STR_FATALNOFONT;
    }
    // Reached only for a value outside the listed cases.
    return STR_NULL;
}

Language::Language() : Language(kBuiltInTextRows) {}

Language::Language(const TextRows& rows)
{
    // Slots that no row fills stay null, which the check below finds.
    strings.fill(nullptr);
    fillRows(rows);
    // The first gap, by language and then by slot, ends the program: a screen
    // would otherwise crash on it much later and far from the cause.
    for (int language = 0; language < LANGUAGE_MAX; ++language) {
        for (int32_t id = 0; id < STRING_MAX; ++id) {
            if (!strings[language * STRING_MAX + id]) {
                // The slot's English text, from language 0, names the gap; an empty name is
                // printed when English lacks it too.
                const char16_t* english = strings[id];
                KIV_ERROR(u"String %d ('%s') is missing from language %d.", id, english ? english : kNoText,
                          language);
            }
        }
    }
}

void Language::fillRows(const TextRows& rows)
{
    for (int language = 0; language < LANGUAGE_MAX; ++language)
        std::copy(rows[language]->begin(), rows[language]->end(), strings.begin() + language * STRING_MAX);
}

void Language::setCurrentLanguage(int language)
{
    currentLanguage = language;
    KIV_ASSERT(currentLanguage>=0);
    KIV_ASSERT(currentLanguage<LANGUAGE_MAX);
    // Right to left only when the text is exactly "RTL".
    bRightToLeft = getText(STR_LANGUAGEREADINGORDER) == kRightToLeft;
    applyKeyNames();
    KIV_LOG(u"Language %d (%s).", currentLanguage, getText(STR_LANGUAGEISOCODE));
}

int Language::findLanguage(std::u16string_view isoCode) const
{
    for (int language = 0; language < LANGUAGE_MAX; ++language) {
        if (getText(language, STR_LANGUAGEISOCODE) == isoCode)
            return language;
    }
    // -1 when no language has the code.
    return -1;
}

int Language::findSystemLanguage() const
{
    return findLanguage(getSystemLanguageCode());
}

namespace {

// How the input object's table of key labels is found.
Seam<Language::KeyNameTableFinder> tableFinder{"Language::keyNameTableFinder", SeamBase::FilledBy::Assembly};

}  // namespace

void Language::setKeyNameTableFinder(KeyNameTableFinder finder)
{
    tableFinder.fill(finder);
}

Language::KeyNameTableFinder Language::keyNameTableFinder()
{
    return tableFinder.get();
}

Language::KeyNames* Language::getKeyNameTable()
{
    // With no finder filled yet there is no table, and the key names are left alone.
    return tableFinder.get() ? tableFinder.get()() : nullptr;
}

void Language::applyKeyNames() const
{
    if (KeyNames* table = getKeyNameTable())
        fillKeyNames(*table);
}

void Language::fillKeyNames(KeyNames& keyNames) const
{
    const char16_t* unknown = getText(STR_DIK_UNKNOWN);
    // Every code first gets the unknown label with its number, so code 7 becomes that text, a
    // hyphen and 7; the listed rows then overwrite the keys they name.
    for (int code = 0; code < kKeyCodeCount; ++code)
        keyNames[code] = formatString(u"%s-%d", unknown, code);
    // Code 0 gets an empty name.
    keyNames[0].clear();

    for (size_t row = 0; row < kKeyboardRowScanCodes.size(); ++row)
        keyNames[kKeyboardRowScanCodes[row]] = getText(static_cast<StringId>(kFirstKeyboardRow + row));

    // The first joystick shows the label as it stands, the others number it.
    for (int joystick = 0; joystick < kJoystickCount; ++joystick) {
        // Each joystick's codes start kJoystickKeyCodeStride apart; directions come first, and
        // buttons start at kJoystickButtonOffset.
        int firstCode = kFirstJoystickKeyCode + joystick * kJoystickKeyCodeStride;
        auto label = [&](StringId id) -> std::u16string {
            // Joystick index 1, for example, gets its label followed by " (2)".
            return joystick == 0 ? std::u16string(getText(id)) : formatString(u"%s (%d)", getText(id), joystick + 1);
        };
        for (int direction = 0; direction < kJoystickDirectionCount; ++direction)
            keyNames[firstCode + direction] = label(static_cast<StringId>(kFirstJoystickDirectionRow + direction));
        for (int button = 0; button < kJoystickButtonCount; ++button)
            keyNames[firstCode + kJoystickButtonOffset + button] =
                label(static_cast<StringId>(kFirstJoystickButtonRow + button));
    }

    for (int input = 0; input < kMouseInputCount; ++input)
        keyNames[kFirstMouseKeyCode + input] = getText(static_cast<StringId>(kFirstMouseRow + input));
}
