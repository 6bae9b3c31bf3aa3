/*
 * Checks Language against its built-in table and against FixtureTable, whose texts name their own
 * row and slot so that each expectation shows exactly which entry was served. The tests cover the
 * table's completeness rules, choosing a row and reading texts, key labels for keyboard, joystick
 * and mouse codes, finding the user's language from ISO codes and locale variables, which Language
 * is active, and fatal texts routed through ErrorManager. Each test builds the Language it reads,
 * and every Language made becomes the active one while it lives.
 */
#include "text/Language.h"

#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Eight rows whose texts say where they stand ("L3:444" is row 3, slot 444);
// a test changes entries or leaves them out before it builds a Language.
class FixtureTable {
public:
    // texts is sized once here and never grows, so the c_str pointers stored in rows stay valid;
    // rowSet points at rows, so this object is used in place and outlives any Language built from
    // its table.
    FixtureTable() : texts(LANGUAGE_MAX * STRING_MAX), rows(LANGUAGE_MAX)
    {
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
                std::u16string& text = texts[row * STRING_MAX + slot];
                text = formatString(u"L%d:%d", row, slot);
                rows[row][slot] = text.c_str();
            }
            rowSet[row] = &rows[row];
        }
    }

    // Rebuilds the same text the constructor stored, so tests compare by value, not by pointer.
    static std::u16string text(int row, int32_t slot) { return formatString(u"L%d:%d", row, slot); }

    // Stores the caller's pointer as is; the text must outlive the Language built afterwards,
    // which string literals do.
    void set(int row, int32_t slot, const char16_t* text) { rows[row][slot] = text; }
    // A null entry is a gap, which the Language constructor reports by ending the program.
    void leaveOut(int row, int32_t slot) { rows[row][slot] = nullptr; }
    const TextRows& table() const { return rowSet; }

private:
    std::vector<std::u16string> texts;
    std::vector<TextRow> rows;
    TextRows rowSet;
};

// Sets the locale variables for one test and puts them back afterwards.
struct LocaleVariables {
    // Each variable is held by its own ScopedEnvironmentVariable, so one case's locale is put back
    // before the next case sets its own.
    LocaleVariables(const char* lcAll, const char* lcMessages, const char* lang)
        : lcAll("LC_ALL", lcAll), lcMessages("LC_MESSAGES", lcMessages), lang("LANG", lang)
    {
    }
    ScopedEnvironmentVariable lcAll, lcMessages, lang;
};

// Uses the built-in table; a temporary from here stays the active Language until the end of the
// full expression that uses it.
std::unique_ptr<Language> languageIn(int language)
{
    auto made = std::make_unique<Language>();
    made->setCurrentLanguage(language);
    return made;
}

Language::KeyNames keyNamesOf(const Language& language)
{
    Language::KeyNames names;
    language.fillKeyNames(names);
    return names;
}

}  // namespace

// --- the table --------------------------------------------------------------------

TEST(LanguageTest, BuiltInTableFillsEveryEntry)
{
    // Every slot of every row must be filled; STR_NULL and slot 463 are filled with the empty
    // text.
    Language language;
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        for (int32_t slot = 0; slot < STRING_MAX; ++slot)
            ASSERT_NE(language.getText(row, static_cast<StringId>(slot)), nullptr) << row << " " << slot;
        EXPECT_EQ(std::u16string_view(language.getText(row, STR_NULL)), u"") << row;
        EXPECT_EQ(std::u16string_view(language.getText(row, static_cast<StringId>(463))), u"") << row;
    }
}

TEST(LanguageTest, MissingTextEndsTheProgramNamingSlotEnglishTextAndLanguage)
{
    struct Gap {
        int row;
        int32_t slot;
    };
    struct Case {
        std::vector<Gap> gaps;
        const char* report;  // as a regular expression
    };
    // Each report quotes the English (row 0) text of the missing slot; with gaps {3,10}, {2,900}
    // and {2,700}, language 2 comes first and slot 700 is its lowest gap.
    const Case cases[] = {
        {{{2, 5}}, "String 5 \\('L0:5'\\) is missing from language 2\\."},
        {{{7, 1379}}, "String 1379 \\('L0:1379'\\) is missing from language 7\\."},
        // The lowest language first, and in it the lowest slot.
        {{{3, 10}, {2, 900}, {2, 700}}, "String 700 \\('L0:700'\\) is missing from language 2\\."},
        // A gap in the English row has no English text to show.
        {{{0, 7}, {1, 3}}, "String 7 \\(''\\) is missing from language 0\\."},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case keeps one case's gaps out of the next.
        FixtureTable fixture;
        for (const Gap& gap : c.gaps)
            fixture.leaveOut(gap.row, gap.slot);
        // The process ends with code 255, and the report names the constructor and the file it
        // came from.
        EXPECT_EXIT({ Language language(fixture.table()); }, ::testing::ExitedWithCode(255),
                    std::string("Error: ") + c.report + "\n Function: Language::Language\\(\\)\n File: Language\n");
    }
}

TEST(LanguageTest, CompleteFixtureTableIsAccepted)
{
    FixtureTable fixture;
    Language language(fixture.table());
    // getText returns a pointer; the comparison with the std::u16string is by content.
    EXPECT_EQ(language.getText(LANGUAGE_POLISH, STR_QUIT), FixtureTable::text(LANGUAGE_POLISH, STR_QUIT));
}

// --- choosing a language and reading its texts ---------------------------------------

TEST(LanguageTest, NothingIsChosenAtFirst)
{
    Language language;
    // -1 means no row is chosen, and getText without a row then serves the empty text.
    EXPECT_EQ(language.getCurrentLanguage(), -1);
    EXPECT_FALSE(language.isRightToLeft());
    EXPECT_EQ(std::u16string_view(language.getText(STR_QUIT)), u"");
}

TEST(LanguageTest, ChosenLanguageServesItsRow)
{
    FixtureTable fixture;
    Language language(fixture.table());
    language.setCurrentLanguage(LANGUAGE_SPANISH);
    EXPECT_EQ(language.getCurrentLanguage(), LANGUAGE_SPANISH);
    EXPECT_EQ(language.getText(STR_QUIT), FixtureTable::text(LANGUAGE_SPANISH, STR_QUIT));
    // Checks the enum value against slot 1379 by number.
    EXPECT_EQ(language.getText(STR_ANDROID_CREDITS10B20), FixtureTable::text(LANGUAGE_SPANISH, 1379));
    // The two-argument form reads the given row whatever the chosen one is.
    EXPECT_EQ(language.getText(LANGUAGE_KOREAN, STR_WAVEX), FixtureTable::text(LANGUAGE_KOREAN, STR_WAVEX));
}

TEST(LanguageTest, NumbersOutsideTheTableGiveTheEmptyText)
{
    Language language;
    language.setCurrentLanguage(LANGUAGE_ENGLISH);
    // Out-of-range slots or rows give the empty text, unlike an out-of-range setCurrentLanguage,
    // which ends the program.
    EXPECT_EQ(std::u16string_view(language.getText(static_cast<StringId>(-1))), u"");
    EXPECT_EQ(std::u16string_view(language.getText(static_cast<StringId>(STRING_MAX))), u"");
    EXPECT_EQ(std::u16string_view(language.getText(LANGUAGE_MAX, STR_QUIT)), u"");
    EXPECT_EQ(std::u16string_view(language.getText(-1, STR_QUIT)), u"");
}

TEST(LanguageTest, LanguageOutsideTheRowsEndsTheProgram)
{
    EXPECT_EXIT(
        {
            Language language;
            language.setCurrentLanguage(-1);
        },
        ::testing::ExitedWithCode(255), "Statement: currentLanguage>=0\n Function: Language::setCurrentLanguage\\(\\)");
    EXPECT_EXIT(
        {
            Language language;
            language.setCurrentLanguage(LANGUAGE_MAX);
        },
        ::testing::ExitedWithCode(255),
        "Statement: currentLanguage<LANGUAGE_MAX\n Function: Language::setCurrentLanguage\\(\\)");
}

TEST(LanguageTest, RightToLeftOnlyWhenTheReadingOrderIsExactlyRTL)
{
    struct Case {
        const char16_t* readingOrder;
        bool rightToLeft;
    };
    const Case cases[] = {
        {u"RTL", true}, {u"rtl", false}, {u"RTL ", false}, {u" RTL", false}, {u"LTR", false}, {u"", false},
    };
    for (const Case& c : cases) {
        FixtureTable fixture;
        // Only the chosen row's STR_LANGUAGEREADINGORDER entry decides the reading order; the
        // comparison is exact and case-sensitive.
        fixture.set(LANGUAGE_ITALIAN, STR_LANGUAGEREADINGORDER, c.readingOrder);
        Language language(fixture.table());
        language.setCurrentLanguage(LANGUAGE_ITALIAN);
        // The trace shows the reading order's length to tell the cases apart.
        EXPECT_EQ(language.isRightToLeft(), c.rightToLeft) << std::u16string_view(c.readingOrder).size();
    }
}

TEST(LanguageTest, EveryBuiltInLanguageReadsLeftToRight)
{
    for (int row = 0; row < LANGUAGE_MAX; ++row)
        EXPECT_FALSE(languageIn(row)->isRightToLeft()) << kLanguageCodes[row];
}

TEST(LanguageTest, FormattedTextsFillInTheirArguments)
{
    struct Case {
        LanguageRow row;
        StringId id;
        int argument;
        std::u16string_view shown;
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, STR_WAVEX, 12, u"Wave 12"},
        {LANGUAGE_GERMAN, STR_WAVEX, 12, u"Welle 12"},
        {LANGUAGE_JAPANESE, STR_WAVEX, 12, u"ウェーブ 12"},
        // The third wave of a planet: number 2 within it, shown counted from 1.
        {LANGUAGE_ENGLISH, STR_WAVEWARP, 2 + 1, u"Warp 9.3"},
        {LANGUAGE_FRENCH, STR_WAVEWARP, 2 + 1, u"Warp 9.3"},
        {LANGUAGE_GERMAN, STR_WAVEWARP, 2 + 1, u"Warp 9.3"},
        {LANGUAGE_POLISH, STR_WAVEWARP, 2 + 1, u"Warp 9.3"},
    };
    // A temporary Language per case, destroyed once the case's check is done.
    for (const Case& c : cases)
        EXPECT_EQ(formatString(languageIn(c.row)->getText(c.id), c.argument), c.shown) << kLanguageCodes[c.row];
}

TEST(LanguageTest, QuitShowsItsIconBeforeTheWord)
{
    EXPECT_EQ(std::u16string_view(languageIn(LANGUAGE_ENGLISH)->getText(STR_QUIT)), u"\x0002  Quit");
}

// --- key labels -----------------------------------------------------------------

TEST(LanguageTest, KeyLabelsComeFromTheChosenRow)
{
    constexpr LanguageRow row = LANGUAGE_SPANISH;
    FixtureTable fixture;
    Language language(fixture.table());
    language.setCurrentLanguage(row);
    // Fixture texts are unique per slot, so each label shows exactly which slot served it.
    auto text = [&](int32_t slot) { return FixtureTable::text(row, slot); };
    auto unknown = [&](int code) { return text(STR_DIK_UNKNOWN) + formatString(u"-%d", code); };
    struct Case {
        int code;
        std::u16string label;
    };
    // Code 0 has no label; codes up to 255 are keyboard scan codes, and ones without a slot read
    // STR_DIK_UNKNOWN plus "-code". Joysticks take 48 codes each from 256: directions at offsets 0
    // to 3 (up, down, left, right), buttons 0 to 31 from offset 16, and the second and later ones
    // add " (n)"; so 352 + 16 + 5 is button 5 of joystick 3. Mouse codes start at 448.
    const Case cases[] = {
        {0, u""},
        {1, text(STR_DIK_ESCAPE)},
        {15, text(STR_DIK_TAB)},
        {16, text(STR_DIK_Q)},
        {28, text(STR_DIK_RETURN)},
        {57, text(STR_DIK_SPACE)},
        {0x44, text(STR_DIK_F10)},
        {0x57, text(STR_DIK_F11)},
        {84, unknown(84)},
        {200, text(STR_DIK_UP)},
        {203, text(STR_DIK_LEFT)},
        {205, text(STR_DIK_RIGHT)},
        {208, text(STR_DIK_DOWN)},
        {237, text(STR_DIK_MEDIASELECT)},
        {255, unknown(255)},
        {256, text(STR_DIK_JOYUP)},
        {259, text(STR_DIK_JOYRIGHT)},
        {260, unknown(260)},
        {271, unknown(271)},
        {272, text(STR_DIK_JOYBUTTON0)},
        {303, text(STR_DIK_JOYBUTTON31)},
        {305, text(STR_DIK_JOYDOWN) + u" (2)"},
        {320, text(STR_DIK_JOYBUTTON0) + u" (2)"},
        {352 + 16 + 5, text(STR_DIK_JOYBUTTON5) + u" (3)"},
        {400 + 2, text(STR_DIK_JOYLEFT) + u" (4)"},
        {447, text(STR_DIK_JOYBUTTON31) + u" (4)"},
        {448, text(STR_DIK_MOUSEUP)},
        {452, text(STR_DIK_MOUSEBUTTON0)},
        {455, text(STR_DIK_MOUSEBUTTON3)},
    };
    const Language::KeyNames names = keyNamesOf(language);
    for (const Case& c : cases)
        EXPECT_EQ(names[c.code], c.label) << "key code " << c.code;
}

TEST(LanguageTest, EveryKeyboardRowLabelsOneScanCode)
{
    FixtureTable fixture;
    Language language(fixture.table());
    language.setCurrentLanguage(LANGUAGE_ENGLISH);
    const Language::KeyNames names = keyNamesOf(language);
    // find reaches a code only when some code below 256 carries that slot's distinct fixture text;
    // labelled records the codes already claimed.
    std::vector<bool> labelled(256, false);
    for (int32_t slot = STR_DIK_ESCAPE; slot <= STR_DIK_MEDIASELECT; ++slot) {
        std::u16string label = FixtureTable::text(LANGUAGE_ENGLISH, slot);
        auto code = std::find(names.begin(), names.begin() + 256, label);
        ASSERT_NE(code, names.begin() + 256) << kStringKeys[slot];
        EXPECT_FALSE(labelled[code - names.begin()]) << kStringKeys[slot];
        labelled[code - names.begin()] = true;
    }
}

TEST(LanguageTest, UnknownKeysAreLabelledInTheRowsLanguage)
{
    EXPECT_EQ(keyNamesOf(*languageIn(LANGUAGE_ENGLISH))[84], u"UNKNOWN-84");
    // The Korean row keeps the English word for unknown keys.
    EXPECT_EQ(keyNamesOf(*languageIn(LANGUAGE_KOREAN))[84], u"UNKNOWN-84");
    EXPECT_EQ(keyNamesOf(*languageIn(LANGUAGE_FRENCH))[84], u"INCONNUE-84");
}

TEST(LanguageTest, KeyboardLayoutsMoveLetters)
{
    EXPECT_EQ(keyNamesOf(*languageIn(LANGUAGE_ENGLISH))[16], u"Q");
    // Code 16 is labelled Q in English and A in French, and 0x15 is labelled Z in German.
    EXPECT_EQ(keyNamesOf(*languageIn(LANGUAGE_FRENCH))[16], u"A");
    EXPECT_EQ(keyNamesOf(*languageIn(LANGUAGE_GERMAN))[0x15], u"Z");
}

TEST(LanguageTest, FlyingTipShowsTheArrowIconsOfTheDefaultKeys)
{
    auto language = languageIn(LANGUAGE_ENGLISH);
    const Language::KeyNames names = keyNamesOf(*language);
    // Player 1 flies with the arrow keys: up 200, down 208, left 203, right 205.
    EXPECT_EQ(formatString(language->getText(STR_TIPFLYAROUND), names[200], names[208], names[203], names[205]),
              u"Use your mouse or keyboard (\x0005, \x0006, \x0003, \x0004) to fly around!");
}

// --- the user's language -----------------------------------------------------------

TEST(LanguageTest, LanguagesAreFoundByTheirIsoCode)
{
    Language language;
    struct Case {
        std::u16string_view code;
        int language;
    };
    const Case cases[] = {
        {u"en", LANGUAGE_ENGLISH}, {u"it", LANGUAGE_ITALIAN}, {u"ko", LANGUAGE_KOREAN}, {u"pl", LANGUAGE_POLISH},
        {u"pt", -1},               {u"EN", -1},               {u"", -1},
    };
    // Codes match exactly: no row for "pt", no match for upper case, none for the empty code.
    for (const Case& c : cases)
        EXPECT_EQ(language.findLanguage(c.code), c.language) << std::string(c.code.begin(), c.code.end());
}

TEST(LanguageTest, SystemLanguageComesFromTheLocaleVariables)
{
    Language language;
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; the part before the underscore picks the
    // row, and a locale without a known code gives -1.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", LANGUAGE_GERMAN},
        {nullptr, "fr_FR.UTF-8", "es_ES.UTF-8", LANGUAGE_FRENCH},
        {nullptr, nullptr, "ja_JP.UTF-8", LANGUAGE_JAPANESE},
        {nullptr, nullptr, "pt_BR.UTF-8", -1},
        {nullptr, nullptr, "C", -1},
        {nullptr, nullptr, nullptr, -1},
    };
    for (const Case& c : cases) {
        // Scoped to one case, so the variables are back before the next case and after the test.
        LocaleVariables locale(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(language.findSystemLanguage(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }
}

TEST(LanguageTest, NewestLanguageIsTheActiveOne)
{
    // Language keeps a stack of instances: the newest is active, destroying it makes the earlier
    // one active again, and with none left active() is null.
    auto first = std::make_unique<Language>();
    EXPECT_EQ(Language::active(), first.get());
    {
        Language second;
        EXPECT_EQ(Language::active(), &second);
    }
    EXPECT_EQ(Language::active(), first.get());
    first.reset();
    EXPECT_EQ(Language::active(), nullptr);
}

// --- fatal texts ------------------------------------------------------------------

// The English row holds the very words the game shows before it has a
// language: one text, whichever way it is reached.
TEST(LanguageTest, EveryFatalTextHasItsSlotWithTheEnglishWords)
{
    Language language;
    for (FatalText text : kEveryFatalText) {
        SCOPED_TRACE(int(text));
        // Each FatalText must map to a real slot whose English text matches ErrorManager's
        // built-in English words.
        StringId id = Language::fatalTextId(text);
        EXPECT_NE(id, STR_NULL);
        EXPECT_EQ(std::u16string_view(language.getText(LANGUAGE_ENGLISH, id)), ErrorManager::englishFatalText(text));
    }
}

// Before a language is chosen (an archive missing at start-up) the text is
// English; once one is, the player's own; with the game's texts gone, English again.
TEST(LanguageTest, FatalTextsComeInTheChosenLanguageOnceThereIsOne)
{
    const std::u16string file = u"/games/QZ7.dat";
    const std::u16string english = u"The game file /games/QZ7.dat is damaged. Please install the game again.";
    // As the program's assembly connects them.
    ErrorManager::setFatalTextTranslator(Language::fatalTextInCurrentLanguage);
    {
        Language language;
        // With no row chosen the translator yields the English text, with the file name filled in.
        EXPECT_EQ(ErrorManager::fatalText(FatalText::DamagedArchive, file), english);
        language.setCurrentLanguage(LANGUAGE_GERMAN);
        EXPECT_EQ(ErrorManager::fatalText(FatalText::DamagedArchive, file),
                  u"Die Spieldatei /games/QZ7.dat ist beschädigt. Bitte installiere das Spiel neu.");
        language.setCurrentLanguage(LANGUAGE_JAPANESE);
        EXPECT_EQ(ErrorManager::fatalText(FatalText::MissingFile, file),
                  u"ゲームファイル /games/QZ7.dat が見つかりません。ゲームを再インストールしてください。");
    }
    // Once the Language is gone there is no active one, so the text is English again.
    EXPECT_EQ(ErrorManager::fatalText(FatalText::DamagedArchive, file), english);
    // Clears the translator so it does not reach other tests.
    ErrorManager::setFatalTextTranslator(nullptr);
}
