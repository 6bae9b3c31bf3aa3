#pragma once
// The texts of the game in the chosen language. The table holds a row of
// STRING_MAX texts for each of the LANGUAGE_MAX languages; its constructor
// takes the rows compiled into the game (or a test's own) and stops the program
// when any text is missing. A language is chosen once per engine lifetime (a
// change of language restarts the engine), and texts are then read by StringId:
// a range check, one multiplication and one load, so screens fetch them freely
// while drawing.
//
// Choosing a language also writes the localised key labels into the input
// object, which menus read them from.

#include "core/ActiveInstance.h"
#include "core/ErrorManager.h"
#include "text/KeyNameRows.h"
#include "text/TextTables.h"

#include <array>
#include <string>
#include <string_view>

class Language : public ActiveInstance<Language> {
public:
    using KeyNames = std::array<std::u16string, kKeyCodeCount>;

    // The rows compiled into the game.
    Language();
    // Any rows, English first; a row may leave entries null, which ends the program.
    explicit Language(const TextRows& rows);

    // Chooses the language whose texts getText serves (a LanguageRow; any other
    // number ends the program), its reading direction and its key labels.
    void setCurrentLanguage(int language);

    // The text of a slot in the current language; the empty text before a
    // language is chosen or for a number that names no slot.
    const char16_t* getText(StringId id) const { return entry(currentLanguage, id); }
    // The text of a slot in any language, for choices made across languages
    // (the language selection, the fonts of every language).
    const char16_t* getText(int language, StringId id) const { return entry(language, id); }

    // -1 until a language is chosen.
    int getCurrentLanguage() const { return currentLanguage; }
    bool isRightToLeft() const { return bRightToLeft; }

    // The slot of each fatal text the player can meet.
    static StringId fatalTextId(FatalText text);
    // A fatal text in the active language's words, once the game has chosen
    // one; before (a missing or damaged archive at start-up), null, and the
    // text stays in English.
    static const char16_t* fatalTextInCurrentLanguage(FatalText text);

    // The language whose ISO 639 code (STR_LANGUAGEISOCODE) is the given one, or -1.
    int findLanguage(std::u16string_view isoCode) const;
    // The language of the user's locale (LC_ALL, LC_MESSAGES, LANG), or -1.
    int findSystemLanguage() const;

    // Writes the label of every key code in the current language into the
    // input object's table, when there is one.
    void applyKeyNames() const;
    // How the live input object's table of key labels is found; the program's
    // assembly installs it.
    using KeyNameTableFinder = KeyNames* (*)();
    static void setKeyNameTableFinder(KeyNameTableFinder finder);
    static KeyNameTableFinder keyNameTableFinder();
    // The table, or null while there is none.
    static KeyNames* getKeyNameTable();
    // The label of every key code in the current language.
    void fillKeyNames(KeyNames& names) const;

private:
    void fillRows(const TextRows& rows);
    const char16_t* entry(int language, int32_t id) const
    {
        if (language < 0 || language >= LANGUAGE_MAX || id < 0 || id >= STRING_MAX)
            return u"";
        return strings[language * STRING_MAX + id];
    }

    // Row after row: the text of (language, id) is strings[language * STRING_MAX + id].
    std::array<const char16_t*, LANGUAGE_MAX * STRING_MAX> strings;
    int32_t currentLanguage = -1;
    bool bRightToLeft = false;
};
