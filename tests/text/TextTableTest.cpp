/*
 * Tests the compiled text table, the text rules that check a copy of it, and the reader that
 * parses the key list and the row files. The compiled-table tests check slot numbers, keys,
 * contiguous runs, non-null entries and shared storage for equal texts. The rule tests copy the
 * built-in table into a TextTableView, change one entry, run checkTextTable and look for a failure
 * at that entry. The reader tests build keys.txt from kStringKeys and row files with RowFile, then
 * feed them to a TextTableReader in the order it needs: key list, English row, then the other
 * rows.
 */
#include "text/TextTables.h"

#include "text/TextTableReader.h"
#include "text/TextTableRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// Dereferences the row pointer without a check, so language must lie in 0..LANGUAGE_MAX-1 and the
// row must be non-null, which EveryEntryOfEveryRowPointsAtAText asserts.
const TextRow& builtInRow(int language)
{
    return *kBuiltInTextRows[language];
}

// The compiled table as the text rules see it.
TextTableView builtInView()
{
    // The keys and each row's entries are copied into the view, so a test can replace an entry in
    // the view and the compiled table stays as it is.
    TextTableView view;
    view.keys.assign(kStringKeys.begin(), kStringKeys.end());
    for (int row = 0; row < LANGUAGE_MAX; ++row)
        view.rows[row].assign(builtInRow(row).begin(), builtInRow(row).end());
    return view;
}

// Joins one description per failure, each on its own line, for the test's failure message; with no
// failures the report is empty.
std::string describeAll(const TextTableView& view, const std::vector<TextRuleFailure>& failures)
{
    std::string report;
    for (const TextRuleFailure& failure : failures)
        report += describeFailure(view, failure) + "\n";
    return report;
}

}  // namespace

// --- the table compiled into the game -------------------------------------------

TEST(TextTableTest, KeysHaveTheNumbersTheGameReadsThemBy)
{
    // A StringId, the slot number it must equal and the key the key list must hold at that slot.
    struct Case {
        StringId id;
        int32_t slot;
        std::string_view key;
    };
    // The cases sample the ends of blocks, e.g. the DIK_ keys from slot 12 to 201 and the
    // countries from 202 to 442, so a slot added or lost inside a block shifts an end and fails
    // here.
    const Case cases[] = {
        {STR_NULL, 0, "NULL"},
        {STR_LANGUAGEISOCODE, 2, "LANGUAGEISOCODE"},
        {STR_DIK_NONE, 12, "DIK_NONE"},
        {STR_DIK_UNKNOWN, 13, "DIK_UNKNOWN"},
        {STR_DIK_ESCAPE, 14, "DIK_ESCAPE"},
        {STR_DIK_MEDIASELECT, 157, "DIK_MEDIASELECT"},
        {STR_DIK_JOYUP, 158, "DIK_JOYUP"},
        {STR_DIK_JOYBUTTON0, 162, "DIK_JOYBUTTON0"},
        {STR_DIK_MOUSEUP, 194, "DIK_MOUSEUP"},
        {STR_DIK_MOUSEBUTTON3, 201, "DIK_MOUSEBUTTON3"},
        {STR_COUNTRYNONE, 202, "COUNTRYNONE"},
        {STR_COUNTRYZW, 442, "COUNTRYZW"},
        {STR_CONFIRM, 443, "CONFIRM"},
        {STR_ON, 450, "ON"},
        {STR_STOP, 462, "STOP"},
        {STR_FEATURELOCKED, 464, "FEATURELOCKED"},
        {STR_NETMANAGERREGISTERING, 665, "NETMANAGERREGISTERING"},
        {STR_MEDALWINDIFFICULTY2, 762, "MEDALWINDIFFICULTY2"},
        {STR_MEDALWINDIFFICULTY2HINT, 775, "MEDALWINDIFFICULTY2HINT"},
        {STR_PELLORINETITLE, 776, "PELLORINETITLE"},
        {STR_PLANETNAME12, 878, "PLANETNAME12"},
        {STR_WEAPONNAME6, 885, "WEAPONNAME6"},
        {STR_BONUSNAME11, 897, "BONUSNAME11"},
        {STR_CUTSCENEARRIVINGATSOL1, 907, "CUTSCENEARRIVINGATSOL1"},
        {STR_CUTSCENEWIN1X23, 1069, "CUTSCENEWIN1X23"},
        {STR_BUBBLEFIREATWILL, 1164, "BUBBLEFIREATWILL"},
        {STR_WAVEX, 1168, "WAVEX"},
        {STR_TIPPLIMB2, 1284, "TIPPLIMB2"},
        {STR_IOS_BRKLEGAL1, 1295, "IOS_BRKLEGAL1"},
        {STR_IOS_SEQUELTEXT2, 1322, "IOS_SEQUELTEXT2"},
        {STR_IOS_SENSITIVITY, 1335, "IOS_SENSITIVITY"},
        {STR_ANDROID_CREDITS10B20, 1379, "ANDROID_CREDITS10B20"},
    };
    // Each case checks the enum value and the key at that index, so the enum and kStringKeys must
    // move together.
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, c.slot) << c.key;
        EXPECT_EQ(kStringKeys[c.slot], c.key);
    }
    EXPECT_EQ(STRING_MAX, 1380);
}

TEST(TextTableTest, OnlyTheUnkeyedSlotsHaveNoKey)
{
    // Slot 463, which lies between STR_STOP (462) and STR_FEATURELOCKED (464), and the runs
    // 1285-1294 and 1323-1334 are the only slots without a key.
    auto unkeyed = [](int32_t slot) {
        return slot == 463 || (slot >= 1285 && slot <= 1294) || (slot >= 1323 && slot <= 1334);
    };
    // 1070-1163 hold the texts this port adds (its own error and notice
    // texts); a slot there may be keyed or not.
    auto portTexts = [](int32_t slot) { return slot >= 1070 && slot <= 1163; };
    // Outside the port's texts a slot has an empty key exactly when unkeyed says so; a keyed slot
    // in the unkeyed set fails as surely as an unkeyed slot outside it.
    for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
        if (!portTexts(slot)) {
            EXPECT_EQ(kStringKeys[slot].empty(), unkeyed(slot)) << "slot " << slot;
        }
    }
}

TEST(TextTableTest, RunsReadByOffsetStayContiguous)
{
    // A run of slots the game reaches by adding an offset to its first id.
    struct Run {
        StringId first;
        int length;
        StringId last;
    };
    // E.g. STR_COUNTRYNONE is 202, and 202 + 241 - 1 = 442, which must be STR_COUNTRYZW.
    const Run runs[] = {
        {STR_OFF, 2, STR_ON},
        {STR_ENUMDETAIL0, 2, STR_ENUMDETAIL1},
        {STR_ENUMSOUNDQUALITY0, 3, STR_ENUMSOUNDQUALITY2},
        {STR_ENUMSENSITIVITY0, 5, STR_ENUMSENSITIVITY4},
        {STR_ENUMCONTROLSMOUSEBUTTON0, 3, STR_ENUMCONTROLSMOUSEBUTTON2},
        {STR_ENUMNETCONNECTIONTYPE0, 4, STR_ENUMNETCONNECTIONTYPE3},
        {STR_ENUMCONTROLMETHOD0, 2, STR_ENUMCONTROLMETHOD1},
        {STR_ENUMFIRINGMETHOD0, 4, STR_ENUMFIRINGMETHOD3},
        {STR_IOS_ENUMSENSITIVITY0, 5, STR_IOS_ENUMSENSITIVITY4},
        {STR_ENUMCONTROLMETHOD0DESC, 2, STR_ENUMCONTROLMETHOD1DESC},
        {STR_ENUMFIRINGMETHOD0DESC, 4, STR_ENUMFIRINGMETHOD3DESC},
        {STR_MEDALWAVE30MULTIKILL, 13, STR_MEDALWINDIFFICULTY2},
        {STR_MEDALWAVE30MULTIKILLHINT, 13, STR_MEDALWINDIFFICULTY2HINT},
        {STR_PLANETNAME0, 13, STR_PLANETNAME12},
        {STR_WEAPONNAME0, 7, STR_WEAPONNAME6},
        {STR_BONUSNAME0, 12, STR_BONUSNAME11},
        {STR_COUNTRYNONE, 241, STR_COUNTRYZW},
        {STR_WAVEDOUBLE0, 6, STR_WAVEDOUBLE5},
        {STR_WAVETREBLE0, 6, STR_WAVETREBLE5},
        {STR_WAVEPLANET0, 8, STR_WAVEPLANET7},
    };
    // The arithmetic proves the run has no gap in the numbering; the key check below proves no
    // unkeyed slot sits inside it.
    for (const Run& run : runs) {
        EXPECT_EQ(run.first + run.length - 1, run.last) << kStringKeys[run.first];
        for (int offset = 0; offset < run.length; ++offset)
            EXPECT_FALSE(kStringKeys[run.first + offset].empty()) << kStringKeys[run.first] << " + " << offset;
    }
}

TEST(TextTableTest, EveryEntryOfEveryRowPointsAtAText)
{
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        // ASSERT ends this test on a null row, before builtInRow would dereference it.
        ASSERT_NE(kBuiltInTextRows[row], nullptr) << row;
        for (int32_t slot = 0; slot < STRING_MAX; ++slot)
            EXPECT_NE(builtInRow(row)[slot], nullptr) << kLanguageCodes[row] << " slot " << slot;
    }
}

TEST(TextTableTest, EveryRowKeepsTheTextRules)
{
    // All eight rows, every rule. The Japanese and Korean rows are not yet held
    // to a character set: they get their glyph sets with their fonts, and the
    // code-page rule leaves them out until then.
    TextTableView view = builtInView();
    // checkTextTable returns every failure it finds; an empty list means every row passes every
    // rule.
    std::vector<TextRuleFailure> failures = checkTextTable(view);
    EXPECT_TRUE(failures.empty()) << describeAll(view, failures);
}

TEST(TextTableTest, EqualTextsShareOneCopy)
{
    // Row 0 is left out; every other row is compared with the English row slot by slot.
    for (int row = 1; row < LANGUAGE_MAX; ++row) {
        for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
            // Comparing as u16string_view compares the contents; the check below compares the raw
            // pointers, so a row whose text equals the English text must point at the same
            // storage.
            if (std::u16string_view(builtInRow(row)[slot]) == builtInRow(LANGUAGE_ENGLISH)[slot]) {
                EXPECT_EQ(builtInRow(row)[slot], builtInRow(LANGUAGE_ENGLISH)[slot]) << kStringKeys[slot];
            }
        }
    }
    // Sharing spans slots as well as rows: these two entries in different rows and slots share one
    // pointer.
    EXPECT_EQ(builtInRow(LANGUAGE_FRENCH)[STR_NULL], builtInRow(LANGUAGE_POLISH)[STR_NETPLACEHOLDERI]);
}

TEST(TextTableTest, EnglishTextsTheGameQuotes)
{
    struct Case {
        StringId id;
        std::u16string_view text;
    };
    // Small code points such as U+0002 to U+0006 are part of the texts and are checked as exact
    // code points, like the printf conversions.
    const Case cases[] = {
        {STR_NULL, u""},
        {STR_QUIT, u"\x0002  Quit"},
        {STR_DIK_UNKNOWN, u"UNKNOWN"},
        {STR_DIK_UP, u"\x0005"},
        {STR_DIK_DOWN, u"\x0006"},
        {STR_DIK_LEFT, u"\x0003"},
        {STR_DIK_RIGHT, u"\x0004"},
        {STR_DIK_JOYUP, u"JOYUP"},
        {STR_DIK_JOYDOWN, u"JOYDOWN"},
        {STR_DIK_JOYLEFT, u"JOYLEFT"},
        {STR_DIK_JOYRIGHT, u"JOYRIGHT"},
        {STR_DIK_JOYBUTTON0, u"JOYBUTTON0"},
        {STR_DIK_JOYBUTTON31, u"JOYBUTTON31"},
        {STR_COUNTRYNONE, u"not specified"},
        {STR_HELLO, u"Hello, %s!"},
        {STR_FPSTESTRESULT, u"Average frames per second: %.1lf"},
        {STR_FPSTESTFAIL2, u"You need at least %.0lf frames per second."},
        {STR_ERRORMINVERSIONCLIENT, u"You need at least version %s of the game (you have %.2lf)."},
        {STR_ERRORMINVERSIONSERVER, u"Server must be at least version %s of the game (it's %.2lf)."},
        {STR_CONNECTEDTO, u"Connected to %s"},
        {STR_DISCONNECTEDFROM, u"Disconnected from %s"},
        {STR_PLAYERJOINED, u"Player '%s' joined."},
        {STR_PLAYERLEFT, u"Player '%s' has left the game."},
        {STR_NETMANAGERRECEIVEDERROR, u"Received error: %s"},
        {STR_NETMANAGERMATCHEDWITH, u"Matched with: %s"},
        {STR_NETMANAGERATTEMPTNORESPONSE, u"Attempt %d: No response."},
        {STR_WAVEX, u"Wave %d"},
        {STR_WAVEWARP, u"Warp 9.%d"},
        {STR_TIPCHAT, u"Press %s to chat with other players"},
        {STR_TIPFLYAROUND, u"Use your mouse or keyboard (%s, %s, %s, %s) to fly around!"},
        {STR_TIPMISSILES2, u"Launch missiles by right-clicking or pressing %s."},
        {STR_FAILEDWITHCODE, u"Failed with status code: %d"},
        {STR_ERRORREPORTUPLOADING, u"Uploading error data (%s bytes)."},
    };
    // One side is a u16string_view, so EXPECT_EQ compares contents here rather than pointers.
    for (const Case& c : cases)
        EXPECT_EQ(builtInRow(LANGUAGE_ENGLISH)[c.id], c.text) << kStringKeys[c.id];
}

TEST(TextTableTest, LiteralPercentHintsKeepTheirPercentInEveryRow)
{
    // This hint keeps a literal "90%" in every row; AllowedTextsPass shows the rules accept it
    // there, while a '%' in e.g. STR_SCORE fails.
    for (int row = 0; row < LANGUAGE_MAX; ++row)
        EXPECT_NE(std::u16string_view(builtInRow(row)[STR_MEDALWAVE90COINSHINT]).find(u"90%"),
                  std::u16string_view::npos)
            << kLanguageCodes[row];
}

// --- the rules, each shown to catch its fault --------------------------------------

namespace {

// A fault (or a harmless change) put into one entry of the compiled table.
struct Edit {
    // The row and slot to change, and the text to put there; the view refers to the text, which
    // outlives the check since the cases are literals.
    LanguageRow row;
    int32_t slot;
    std::u16string_view text;
};

// The rule failures at the edited entry once the edit is made.
std::vector<std::string> failuresAfter(const Edit& edit)
{
    // Each edit starts from a fresh copy, so edits from earlier cases do not carry over.
    TextTableView view = builtInView();
    view.rows[edit.row][edit.slot] = edit.text;
    std::vector<std::string> messages;
    for (const TextRuleFailure& failure : checkTextTable(view)) {
        // Only failures at the edited row and slot are kept, so table-wide failures (slot -1) and
        // failures elsewhere are left out.
        if (failure.row == edit.row && failure.slot == edit.slot)
            messages.push_back(failure.message);
    }
    return messages;
}

bool anyContains(const std::vector<std::string>& messages, std::string_view fragment)
{
    // A substring match, so a case names only the telling part of a message.
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& message) { return message.find(fragment) != std::string::npos; });
}

}  // namespace

TEST(TextTableRulesTest, EachRuleCatchesItsFault)
{
    struct Case {
        Edit edit;
        std::string_view fragment;
    };
    // Each case needs at least one failure at the edited entry containing the fragment; other
    // failures there are allowed.
    const Case cases[] = {
        // Empty slots and texts.
        {{LANGUAGE_ITALIAN, STR_NETPLACEHOLDERB, u"x"}, "must be empty"},
        {{LANGUAGE_GERMAN, 463, u"x"}, "must be empty"},
        {{LANGUAGE_SPANISH, STR_YES, u""}, "has no text"},
        // The language facts.
        {{LANGUAGE_ENGLISH, STR_LANGUAGEREADINGORDER, u"RTL"}, "must be \"LTR\""},
        {{LANGUAGE_FRENCH, STR_THOUSANDSEPARATOR, u"."}, "must be \" \""},
        {{LANGUAGE_KOREAN, STR_LANGUAGENAME, u"Korean"}, "must be \"한국어\""},
        {{LANGUAGE_FRENCH, STR_DIK_UNKNOWN, u"UNKNOWN"}, "must be \"INCONNUE\""},
        // Conversions.
        {{LANGUAGE_GERMAN, STR_HELLO, u"Hallo, %d!"}, "conversions \"%d\", must carry \"%s\""},
        {{LANGUAGE_ENGLISH, STR_TIPFLYAROUND, u"Fly (%s, %s, %s)!"}, "must carry \"%s %s %s %s\""},
        {{LANGUAGE_FRENCH, STR_ERRORMINVERSIONCLIENT, u"Vous avez %.2lf, il faut %s."}, "must carry \"%s %.2lf\""},
        {{LANGUAGE_ITALIAN, STR_WAVEX, u"Ondata %i"}, "starts none of the conversions"},
        {{LANGUAGE_ENGLISH, STR_FPSTESTFAIL2, u"At least %5.0lf frames."}, "starts none of the conversions"},
        {{LANGUAGE_SPANISH, STR_SCORE, u"100% Puntos"}, "carries a '%'"},
        {{LANGUAGE_GERMAN, STR_DIK_APOSTROPHE, u"Ä %"}, "carries a '%'"},
        // Line breaks.
        {{LANGUAGE_ENGLISH, STR_PLAYERS, u"Pla|yers"}, "must carry 0"},
        {{LANGUAGE_GERMAN, STR_CUTSCENECOMETS3, u"Nur eine Zeile"}, "must carry 1"},
        {{LANGUAGE_FRENCH, STR_CUTSCENEFOODDETOUR8, u"Deux|lignes"}, "must carry 2"},
        {{LANGUAGE_ENGLISH, STR_CUTSCENEINTRO2X2, u"No break at all"}, "one to three"},
        {{LANGUAGE_POLISH, STR_CUTSCENECOMETS8, u"a|b|c|d"}, "the narrator has room for 2"},
        {{LANGUAGE_KOREAN, STR_CUTSCENEWIN1X14, u"a|b|c|d|e"}, "a speech bubble has room for 3"},
        {{LANGUAGE_ITALIAN, STR_CUTSCENEWIN1X9, u"Una riga"}, "must carry 1"},
        // Icons and control codes.
        {{LANGUAGE_FRENCH, STR_QUIT, u"Quitter"}, "two blanks and the label"},
        {{LANGUAGE_ENGLISH, STR_QUIT, u"\x0002 Quit"}, "two blanks and the label"},
        {{LANGUAGE_ENGLISH, STR_BACK, u"\x0002  Back"}, "U+0009"},
        {{LANGUAGE_ENGLISH, STR_NEXT, u"\x000A  Next"}, "the label, two blanks and the icon U+000A"},
        {{LANGUAGE_GERMAN, STR_HELP, u"\x000D  "}, "two blanks and the label"},
        {{LANGUAGE_JAPANESE, STR_CANCEL, u"\x0002  Cancel"}, "the label alone"},
        {{LANGUAGE_POLISH, STR_DIK_LEFT, u"\x0004"}, "U+0003 alone"},
        {{LANGUAGE_GERMAN, STR_OK, u"Ok\x0001"}, "control code"},
        {{LANGUAGE_ENGLISH, STR_CUTSCENELOST1, u"Line\x000A" u"break"}, "control code"},
        // Markup and code pages.
        {{LANGUAGE_FRENCH, STR_OK, u"O{ff0000ff}K"}, "'{'"},
        {{LANGUAGE_POLISH, STR_OK, u"Ōk"}, "code page 1250"},
        {{LANGUAGE_ENGLISH, STR_OK, u"Ł"}, "code page 1252"},
        // Key labels.
        {{LANGUAGE_ENGLISH, STR_DIK_5, u"Five"}, "must be the key label \"5\""},
        {{LANGUAGE_SPANISH, STR_DIK_F12, u"F 12"}, "must be the key label \"F12\""},
        {{LANGUAGE_ITALIAN, STR_DIK_G, u"g"}, "must be the key label \"G\""},
        {{LANGUAGE_FRENCH, STR_DIK_Q, u"Q"}, "must be the key label \"A\""},
        {{LANGUAGE_FRENCH, STR_DIK_SEMICOLON, u";"}, "must be the key label \"M\""},
        {{LANGUAGE_GERMAN, STR_DIK_Z, u"Z"}, "must be the key label \"Y\""},
        {{LANGUAGE_SPANISH, STR_DIK_JOYUP, u"ARRIBA"}, "must be the key label \"JOYUP\""},
        {{LANGUAGE_ITALIAN, STR_DIK_JOYBUTTON7, u"PULSANTE7"}, "must be the key label \"JOYBUTTON7\""},
        {{LANGUAGE_ENGLISH, STR_DIK_MOUSEBUTTON3, u"JOYBUTTON3"}, "shows the label \"JOYBUTTON3\" of DIK_JOYBUTTON3"},
    };
    // Every case checks the unchanged built-in table plus one edit, so a case passes only if that
    // edit alone triggers the rule.
    for (const Case& c : cases) {
        std::vector<std::string> messages = failuresAfter(c.edit);
        EXPECT_TRUE(anyContains(messages, c.fragment))
            << kLanguageCodes[c.edit.row] << " " << kStringKeys[c.edit.slot] << ": expected a failure with \""
            << c.fragment << "\"";
    }
}

TEST(TextTableRulesTest, AllowedTextsPass)
{
    // Each edit must bring no failure at all at its entry, e.g. a literal percent in the 90% hint,
    // three lines where the French cut-scene line allows it, or the label before the icon U+000A
    // for STR_NEXT.
    const Edit edits[] = {
        {LANGUAGE_ENGLISH, STR_MEDALWAVE90COINSHINT, u"Collect 90% of the coins in a wave"},
        {LANGUAGE_GERMAN, STR_UNLOCKABLEPROGRESSINDICATORHINT, u"Zeigt den Fortschritt"},
        {LANGUAGE_FRENCH, STR_DIK_APOSTROPHE, u"ù %"},
        {LANGUAGE_FRENCH, STR_ERRORMINVERSIONCLIENT, u"Il faut la version %s (vous avez %.2lf)."},
        {LANGUAGE_FRENCH, STR_CUTSCENEFOODDETOUR8, u"Trois|lignes|ici"},
        {LANGUAGE_GERMAN, STR_CUTSCENECOMETS3, u"Zwei|Zeilen"},
        {LANGUAGE_JAPANESE, STR_CANCEL, u"キャンセル"},
        {LANGUAGE_JAPANESE, STR_OK, u"了解"},
        {LANGUAGE_POLISH, STR_OK, u"Żółw"},
        {LANGUAGE_SPANISH, STR_QUIT, u"\x0002  Salir"},
        {LANGUAGE_ITALIAN, STR_NEXT, u"Avanti  \x000A"},
        {LANGUAGE_ITALIAN, STR_DIK_JOYUP, u"SU"},
    };
    for (const Edit& edit : edits) {
        std::vector<std::string> messages = failuresAfter(edit);
        EXPECT_TRUE(messages.empty()) << kLanguageCodes[edit.row] << " " << kStringKeys[edit.slot] << ": "
                                      << (messages.empty() ? "" : messages.front());
    }
}

TEST(TextTableRulesTest, RowCarryingTheEnglishTextHasTheEnglishBreaks)
{
    // The French text has a break of its own, but a French row that still
    // carries the English text has the English line.
    TextTableView view = builtInView();
    // The French row's own text at this slot must carry two breaks, and the English text does not;
    // the rules judge a text copied from the English row by the English line, so no failure may
    // name this slot.
    view.rows[LANGUAGE_FRENCH][STR_CUTSCENEFOODDETOUR8] = view.rows[LANGUAGE_ENGLISH][STR_CUTSCENEFOODDETOUR8];
    for (const TextRuleFailure& failure : checkTextTable(view))
        EXPECT_NE(failure.slot, STR_CUTSCENEFOODDETOUR8) << describeFailure(view, failure);
}

TEST(TextTableRulesTest, KeyTheRulesNameMustBeInTheList)
{
    TextTableView view = builtInView();
    // Renaming QUIT leaves the rules looking up a key the list lacks, which is reported as a
    // table-wide failure with slot -1 and comes first.
    view.keys[STR_QUIT] = "QUITS";
    std::vector<TextRuleFailure> failures = checkTextTable(view);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().slot, -1);
    EXPECT_EQ(describeFailure(view, failures.front()), "en: the key list has no key QUIT, which the text rules name");
}

TEST(TextTableRulesTest, RowOfTheWrongLengthIsRefusedBeforeAnyRule)
{
    TextTableView view = builtInView();
    // One entry short gives 1379 texts for 1380 slots; only the length failure is reported, since
    // the rules run on no row of the wrong length.
    view.rows[LANGUAGE_KOREAN].pop_back();
    std::vector<TextRuleFailure> failures = checkTextTable(view);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(describeFailure(view, failures.front()), "ko: the row has 1379 texts for 1380 slots");
}

TEST(TextTableRulesTest, FailureNamesRowKeyAndSlot)
{
    TextTableView view = builtInView();
    // STR_YES is slot 444; emptying it gives exactly one French failure, so no other rule fires on
    // an empty text.
    view.rows[LANGUAGE_FRENCH][STR_YES] = u"";
    std::vector<std::string> french;
    for (const TextRuleFailure& failure : checkTextTable(view)) {
        if (failure.row == LANGUAGE_FRENCH)
            french.push_back(describeFailure(view, failure));
    }
    EXPECT_EQ(french, std::vector<std::string>{"fr YES (slot 444): has no text"});
}

// --- reading the source files --------------------------------------------------

namespace {

// keys.txt as the compiled table numbers its slots, after a comment.
std::string keysFile()
{
    std::string content = "# the keys\n";
    for (std::string_view key : kStringKeys)
        content += (key.empty() ? std::string("-") : std::string(key)) + "\n";
    return content;
}

// A row file: a comment, then "KEY<tab>text" for every keyed slot. The line
// of a slot is kept, so that a test can change it or say where a fault is.
class RowFile {
public:
    // textOf supplies the raw file text for each keyed slot; unkeyed slots get no line, so line
    // numbers run ahead of slots by one plus the unkeyed slots before them.
    explicit RowFile(std::string_view (*textOf)(int32_t slot))
    {
        lines.push_back("# a row");
        for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
            if (!kStringKeys[slot].empty())
                lines.push_back(std::string(kStringKeys[slot]) + "\t" + std::string(textOf(slot)));
        }
    }

    int lineOf(StringId id) const
    {
        // The tab in the prefix keeps a key from matching a longer key that starts with it, e.g.
        // NO against NONE.
        std::string prefix = std::string(kStringKeys[id]) + "\t";
        auto found = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& line) { return line.starts_with(prefix); });
        // Returns a 1-based line number; a key with no line gives one past the last line.
        return static_cast<int>(found - lines.begin()) + 1;
    }
    // A reference to the whole line, so a case can replace the key as well as the text.
    std::string& line(StringId id) { return lines[lineOf(id) - 1]; }
    void setText(StringId id, std::string_view text) { line(id) = std::string(kStringKeys[id]) + "\t" + std::string(text); }
    void remove(StringId id) { lines.erase(lines.begin() + lineOf(id) - 1); }
    // The new line takes the place of id's line and pushes it down by one.
    void insertBefore(StringId id, const std::string& text) { lines.insert(lines.begin() + lineOf(id) - 1, text); }
    // Swaps id's line with the line after it, e.g. YES with NO, to put two keys out of order.
    void swapWithNext(StringId id) { std::swap(lines[lineOf(id) - 1], lines[lineOf(id)]); }
    // The line the reader names when the file ends before a key it expects.
    int lineAfterLast() const { return static_cast<int>(lines.size()) + 1; }

    std::string content() const
    {
        std::string joined;
        for (const std::string& line : lines)
            joined += line + "\n";
        return joined;
    }

private:
    std::vector<std::string> lines;
};

// Each text is kept in a deque, whose push_back does not move the strings already stored, so the
// returned view stays valid while RowFile copies it.
std::string_view englishText(int32_t slot)
{
    static std::deque<std::string> texts;
    texts.push_back("English " + std::to_string(slot));
    return texts.back();
}

// Every slot carries \E, which the reader replaces with the English text of that slot.
std::string_view carriedText(int32_t)
{
    return "\\E";
}

// A reader that has read the key list and an English row of "English <slot>".
TextTableReader readerWithEnglish()
{
    // EXPECT rather than ASSERT, since an ASSERT cannot stand in a function that returns a value.
    TextTableReader reader;
    EXPECT_TRUE(reader.readKeys("keys.txt", keysFile())) << reader.error();
    EXPECT_TRUE(reader.readRow(LANGUAGE_ENGLISH, "en.txt", RowFile(englishText).content())) << reader.error();
    return reader;
}

// Builds "file:line: message", the form of the reader's errors that point at a line.
std::string at(std::string_view file, int line, std::string_view message)
{
    return std::string(file) + ":" + std::to_string(line) + ": " + std::string(message);
}

}  // namespace

TEST(TextTableReaderTest, ReadsKeysAndRowsWithTheirEscapes)
{
    TextTableReader reader = readerWithEnglish();
    RowFile french(carriedText);
    french.setText(STR_QUIT, "\\u0002  Quitter");
    french.setText(STR_NEXT, "Suivant  \\u000a");
    french.setText(STR_THOUSANDSEPARATOR, "\\s");
    french.setText(STR_DIK_BACKSLASH, "\\\\");
    french.setText(STR_DIK_APOSTROPHE, "ù %");
    // \s at both ends keeps the blanks, which a raw blank there would not be allowed to do.
    french.setText(STR_OK, "\\sD'accord\\s");
    // An empty text stays empty and is not carried from English.
    french.setText(STR_PLACEHOLDER0, "");
    // The blank line and the comment are both inserted before YES and skipped by the reader.
    french.insertBefore(STR_YES, "");
    french.insertBefore(STR_YES, "# a comment between two texts");
    ASSERT_TRUE(reader.readRow(LANGUAGE_FRENCH, "fr.txt", french.content())) << reader.error();

    const TextTableSource& table = reader.source();
    const std::vector<std::u16string>& texts = table.texts[LANGUAGE_FRENCH];
    EXPECT_EQ(texts[STR_QUIT], u"\x0002  Quitter");
    EXPECT_EQ(texts[STR_NEXT], u"Suivant  \x000A");
    EXPECT_EQ(texts[STR_THOUSANDSEPARATOR], u" ");
    EXPECT_EQ(texts[STR_DIK_BACKSLASH], u"\\");
    EXPECT_EQ(texts[STR_DIK_APOSTROPHE], u"ù %");
    EXPECT_EQ(texts[STR_OK], u" D'accord ");
    EXPECT_EQ(texts[STR_PLACEHOLDER0], u"");
    // YES carried \E, so it holds the English row's "English 444".
    EXPECT_EQ(texts[STR_YES], u"English 444");
    // The unkeyed slot 463 has no line in the file; it reads as an empty text with an empty key
    // and is not carried.
    EXPECT_EQ(texts[463], u"");
    EXPECT_TRUE(table.carriedInEnglish[LANGUAGE_FRENCH][STR_YES]);
    EXPECT_FALSE(table.carriedInEnglish[LANGUAGE_FRENCH][STR_QUIT]);
    EXPECT_FALSE(table.carriedInEnglish[LANGUAGE_FRENCH][463]);
    EXPECT_EQ(table.keys[STR_YES], "YES");
    EXPECT_EQ(table.keys[463], "");
}

TEST(TextTableReaderTest, RowFaultsStopTheReadingAtTheirLine)
{
    struct Case {
        const char* name;
        void (*edit)(RowFile& file);
        // The line is taken before the edit, since removing or inserting a line shifts the lines
        // after it.
        StringId lineOf;  // where the fault shows, before the edit
        std::string_view message;
    };
    const Case cases[] = {
        {"unknown key", [](RowFile& f) { f.line(STR_YES) = "YESS\tOui"; }, STR_YES, "unknown key 'YESS'"},
        {"lower-case key", [](RowFile& f) { f.line(STR_YES) = "yes\tOui"; }, STR_YES, "unknown key 'yes'"},
        {"duplicate key", [](RowFile& f) { f.insertBefore(STR_NO, "YES\tOui"); }, STR_NO,
         "duplicate key 'YES' (first on line 446)"},
        {"out of order", [](RowFile& f) { f.swapWithNext(STR_YES); }, STR_YES,
         "key 'NO' is out of order: 'YES' comes before it"},
        {"missing key", [](RowFile& f) { f.remove(STR_YES); }, STR_YES, "missing key 'YES' (expected before 'NO')"},
        {"no tab", [](RowFile& f) { f.line(STR_YES) = "YES Oui"; }, STR_YES, "expected a key, a tab and the text"},
        {"unknown escape", [](RowFile& f) { f.setText(STR_YES, "Oui\\n"); }, STR_YES,
         "malformed escape '\\n': only \\\\, \\s, \\uXXXX and a whole-text \\E exist"},
        {"lone backslash", [](RowFile& f) { f.setText(STR_YES, "Oui\\"); }, STR_YES,
         "malformed escape: a lone '\\' ends the text (write \\\\ for a backslash)"},
        {"short \\u", [](RowFile& f) { f.setText(STR_YES, "\\u02 Oui"); }, STR_YES,
         "malformed escape: \\u takes exactly four hexadecimal digits"},
        {"\\u0000", [](RowFile& f) { f.setText(STR_YES, "\\u0000"); }, STR_YES,
         "malformed escape: \\u0000 would end the text early"},
        {"surrogate", [](RowFile& f) { f.setText(STR_YES, "\\uD83D"); }, STR_YES,
         "malformed escape: \\uD83D is a surrogate; texts stay in the BMP"},
        {"\\E inside a text", [](RowFile& f) { f.setText(STR_YES, "Oui \\E"); }, STR_YES,
         "malformed escape: \\E stands only as a whole text"},
        {"leading blank", [](RowFile& f) { f.setText(STR_YES, " Oui"); }, STR_YES,
         "a blank at the start or end of a text is written \\s"},
        {"trailing blank", [](RowFile& f) { f.setText(STR_YES, "Oui "); }, STR_YES,
         "a blank at the start or end of a text is written \\s"},
        {"raw tab", [](RowFile& f) { f.setText(STR_YES, "O\tui"); }, STR_YES,
         "a raw control character in the text; write it as \\u0009"},
        {"carriage return", [](RowFile& f) { f.setText(STR_YES, "Oui\r"); }, STR_YES,
         "a raw control character in the text; write it as \\u000D"},
        {"broken UTF-8", [](RowFile& f) { f.setText(STR_YES, "O\xC3(i"); }, STR_YES,
         "the text is not valid UTF-8 of the BMP"},
        {"outside the BMP", [](RowFile& f) { f.setText(STR_YES, "\xF0\x9F\x98\x80"); }, STR_YES,
         "the text is not valid UTF-8 of the BMP"},
    };
    // Each case starts from a fresh reader and file, so the error from one case cannot stand for
    // another.
    for (const Case& c : cases) {
        TextTableReader reader = readerWithEnglish();
        RowFile french(carriedText);
        int line = french.lineOf(c.lineOf);
        c.edit(french);
        EXPECT_FALSE(reader.readRow(LANGUAGE_FRENCH, "data/text/fr.txt", french.content())) << c.name;
        EXPECT_EQ(reader.error(), at("data/text/fr.txt", line, c.message)) << c.name;
    }
}

TEST(TextTableReaderTest, RowThatStopsEarlyMissesItsNextKey)
{
    TextTableReader reader = readerWithEnglish();
    RowFile french(carriedText);
    // The last keyed slot is removed, so the reader reaches the end of the file still expecting
    // it.
    french.remove(STR_ANDROID_CREDITS10B20);
    EXPECT_FALSE(reader.readRow(LANGUAGE_FRENCH, "fr.txt", french.content()));
    EXPECT_EQ(reader.error(),
              at("fr.txt", french.lineAfterLast(), "missing key 'ANDROID_CREDITS10B20' (the file ends before it)"));
}

TEST(TextTableReaderTest, EnglishRowHasTextsOfItsOwn)
{
    TextTableReader reader;
    ASSERT_TRUE(reader.readKeys("keys.txt", keysFile()));
    RowFile english(englishText);
    int line = english.lineOf(STR_YES);
    // \E is refused in the English row, since there is no English text for it to carry.
    english.setText(STR_YES, "\\E");
    EXPECT_FALSE(reader.readRow(LANGUAGE_ENGLISH, "en.txt", english.content()));
    EXPECT_EQ(reader.error(), at("en.txt", line, "\\E carries the English text; the English row has its own"));
}

TEST(TextTableReaderTest, RowsNeedTheKeysAndTheEnglishRowFirst)
{
    TextTableReader reader;
    // A row before the key list fails, and the error names only the file, with no line.
    EXPECT_FALSE(reader.readRow(LANGUAGE_ENGLISH, "en.txt", ""));
    EXPECT_EQ(reader.error(), "en.txt: the key list must be read before the rows");
    ASSERT_TRUE(reader.readKeys("keys.txt", keysFile()));
    // With the keys read but no English row, a row of \E texts is refused before any of its lines.
    EXPECT_FALSE(reader.readRow(LANGUAGE_GERMAN, "de.txt", RowFile(carriedText).content()));
    EXPECT_EQ(reader.error(), "de.txt: the English row must be read before the rows that carry its texts");
}

TEST(TextTableReaderTest, ByteOrderMarkIsRefused)
{
    TextTableReader reader;
    EXPECT_FALSE(reader.readKeys("keys.txt", "\xEF\xBB\xBF" + keysFile()));
    EXPECT_EQ(reader.error(), "keys.txt:1: the file starts with a byte-order mark; save it as UTF-8 without one");
}

TEST(TextTableReaderTest, KeyListFaults)
{
    struct Case {
        const char* name;
        std::string content;
        std::string error;
    };
    std::string keys = keysFile();
    // Replaces the first match only; each pattern includes the newlines on both sides so it
    // matches a whole line.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string edited = keys;
        edited.replace(edited.find(from), from.size(), to);
        return edited;
    };
    // The comment is line 1, so slot n is on line n + 2.
    const Case cases[] = {
        {"duplicate", replaced("\nNO\n", "\nYES\n"), at("keys.txt", 447, "duplicate key 'YES' (already slot 444)")},
        {"lower case", replaced("\nNO\n", "\nno\n"),
         at("keys.txt", 447, "'no' is not a key: 2 to 31 of A-Z, 0-9 and _, or - for a slot without a key")},
        {"one letter", replaced("\nNO\n", "\nN\n"),
         at("keys.txt", 447, "'N' is not a key: 2 to 31 of A-Z, 0-9 and _, or - for a slot without a key")},
        {"blank line", replaced("\nNO\n", "\n\n"),
         at("keys.txt", 447, "'' is not a key: 2 to 31 of A-Z, 0-9 and _, or - for a slot without a key")},
        {"one slot short", replaced("\nANDROID_CREDITS10B20\n", "\n"),
         at("keys.txt", 1381, "the list ends after 1379 of 1380 slots")},
        {"one slot too many", keys + "EXTRA\n", at("keys.txt", 1382, "more than 1380 slots")},
    };
    // A fresh reader per case, since a failed readKeys may leave it part-read.
    for (const Case& c : cases) {
        TextTableReader reader;
        EXPECT_FALSE(reader.readKeys("keys.txt", c.content)) << c.name;
        EXPECT_EQ(reader.error(), c.error) << c.name;
    }
}

TEST(TextTableReaderTest, MissingFileIsNamed)
{
    TextTableReader reader;
    // readFolder fails on keys.txt first and names that file under the given folder.
    EXPECT_FALSE(reader.readFolder("/nonexistent/text"));
    EXPECT_EQ(reader.error(), "/nonexistent/text/keys.txt: cannot read the file");
}
