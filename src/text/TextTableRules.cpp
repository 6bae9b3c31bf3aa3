#include "text/TextTableRules.h"

#include "core/Utf8.h"
#include "text/CodePage.h"
#include "text/CodeUnitHex.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// --- what the rules know about the keys ----------------------------------------

// Slots that hold the empty text in every row (so do the slots without a key);
// every other slot holds a text in every row.
constexpr std::string_view kEmptyKeys[] = {
    "NULL", "PLACEHOLDER0", "PLACEHOLDER1", "PLACEHOLDER2", "PLACEHOLDER3", "DIK_NONE",
    "NETPLACEHOLDER0", "NETPLACEHOLDER1", "NETPLACEHOLDER2", "NETPLACEHOLDER3", "NETPLACEHOLDER4",
    "NETPLACEHOLDER5", "NETPLACEHOLDER6", "NETPLACEHOLDER7", "NETPLACEHOLDER8", "NETPLACEHOLDER9",
    "NETPLACEHOLDERA", "NETPLACEHOLDERB", "NETPLACEHOLDERC", "NETPLACEHOLDERD", "NETPLACEHOLDERE",
    "NETPLACEHOLDERF", "NETPLACEHOLDERG", "NETPLACEHOLDERH", "NETPLACEHOLDERI",
};

// Texts every row must hold exactly: the facts about the language that fonts,
// number formatting and the language selection read, and the base of the labels
// of keys without a name of their own.
struct FixedTexts {
    std::string_view key;
    std::array<std::u16string_view, LANGUAGE_MAX> texts;
};

constexpr FixedTexts kFixedTexts[] = {
    {"LANGUAGENAME", {u"English", u"Français", u"Deutsch", u"Italiano", u"Español", u"日本語", u"한국어", u"Polski"}},
    {"LANGUAGEISOCODE", {u"en", u"fr", u"de", u"it", u"es", u"ja", u"ko", u"pl"}},
    {"LANGUAGECODEPAGE", {u"1252", u"1252", u"1252", u"1252", u"1252", u"Japanese", u"Korean", u"1250"}},
    {"LANGUAGEREADINGORDER", {u"LTR", u"LTR", u"LTR", u"LTR", u"LTR", u"LTR", u"LTR", u"LTR"}},
    {"LANGUAGECOMPOSITECHARS", {u"Yes", u"Yes", u"Yes", u"Yes", u"Yes", u"No", u"No", u"Yes"}},
    {"THOUSANDSEPARATOR", {u",", u" ", u" ", u".", u".", u",", u",", u" "}},
    {"DECIMALSEPARATOR", {u".", u",", u".", u",", u",", u".", u".", u","}},
    {"DIK_UNKNOWN",
     {u"UNKNOWN", u"INCONNUE", u"UNBEKANNT", u"SCONOSCIUTO", u"DESCONOCIDO", u"不明", u"UNKNOWN", u"NIEZNANY"}},
};

// The texts code passes to the formatter, with the conversions every row
// carries, in this order, for the arguments the code passes.
struct FormattedKey {
    std::string_view key;
    std::string_view conversions;
};

constexpr FormattedKey kFormattedKeys[] = {
    {"HELLO", "%s"},
    {"FPSTESTRESULT", "%.1lf"},
    {"FPSTESTFAIL2", "%.0lf"},
    {"ERRORMINVERSIONCLIENT", "%s %.2lf"},
    {"ERRORMINVERSIONSERVER", "%s %.2lf"},
    {"CONNECTEDTO", "%s"},
    {"DISCONNECTEDFROM", "%s"},
    {"PLAYERJOINED", "%s"},
    {"PLAYERLEFT", "%s"},
    {"NETMANAGERRECEIVEDERROR", "%s"},
    {"NETMANAGERMATCHEDWITH", "%s"},
    {"NETMANAGERATTEMPTNORESPONSE", "%d"},
    {"NETPORTINUSE", "%d"},
    {"HELPNOOPENER_TEXT", "%s"},
    {"TIPMISSILESMOUSE", "%s %s"},
    {"TIPMISSILESKEY", "%s"},
    {"WAVEX", "%d"},
    {"WAVEWARP", "%d"},
    {"TIPCHAT", "%s"},
    {"TIPFLYAROUND", "%s %s %s %s"},
    {"TIPMISSILES2", "%s"},
    {"FAILEDWITHCODE", "%d"},
    {"ERRORREPORTUPLOADING", "%s"},
    {"IOS_BRKLEGAL2", "%s %s"},
    {"FATALFILEMISSING", "%s"},
    {"FATALFOLDERNOTFILE", "%s"},
    {"FATALFILEUNREADABLE", "%s"},
    {"FATALARCHIVEDAMAGED", "%s"},
    {"FATALARCHIVEVERSION", "%s"},
    {"FATALNOFONT", "%s"},
    {"KEPTASIDE_PROFILES", "%s"},
    {"KEPTASIDE_SETTINGS", "%s"},
    {"KEPTASIDE_SAVEDGAME", "%s"},
    {"KEPTASIDE_RECORDING", "%s"},
    {"KEPTASIDE_FOLDER", "%s"},
    {"HTTPREFUSED", "%d"},
};

// The only conversions the formatted texts use: no widths, flags, "%%" or
// argument numbers, so that every row reads the same arguments.
constexpr std::u16string_view kConversions[] = {u"%d", u"%s", u"%.0lf", u"%.1lf", u"%.2lf"};

// Texts whose '%' belongs to the sentence ("90% of the coins"). They are shown
// as they stand, never used as formats, where "% o" would be read as a conversion.
struct LiteralPercentKey {
    std::string_view key;
    LanguageRow onlyRow;  // LANGUAGE_MAX: every row
};

constexpr LiteralPercentKey kLiteralPercentKeys[] = {
    {"UNLOCKABLEPROGRESSINDICATORHINT", LANGUAGE_MAX},
    {"MEDALWAVE90COINSHINT", LANGUAGE_MAX},
    {"MEDALWAVE90ACCURACYHINT", LANGUAGE_MAX},
    {"MEDALWAVE90FOODHINT", LANGUAGE_MAX},
    {"MEDALPLANET90KILLRATIOHINT", LANGUAGE_MAX},
    {"DIK_APOSTROPHE", LANGUAGE_FRENCH},  // the key label "ù %"
};

// '|' counts where the rows differ, or where a scene narrates from a lower
// line and so needs an exact number of lines. A row that carries the English
// text has the English count.
struct BreakCounts {
    std::string_view key;
    std::array<int, LANGUAGE_MAX> counts;
};

constexpr BreakCounts kBreaksPerRow[] = {
    {"NETGAMESUNAVAILABLE", {2, 1, 2, 2, 2, 2, 2, 2}},
    {"CUTSCENEARRIVINGATSOL2", {1, 1, 1, 1, 1, 1, 1, 0}},
    {"CUTSCENECOMETS3", {0, 0, 1, 0, 0, 0, 0, 0}},
    {"CUTSCENECOMETS5", {0, 0, 1, 0, 0, 0, 0, 0}},
    {"CUTSCENECOMETS10", {1, 1, 1, 2, 1, 1, 1, 1}},
    {"CUTSCENEFOODDETOUR8", {1, 2, 1, 1, 1, 1, 1, 1}},
    {"CUTSCENEINTRO2X1", {0, 0, 1, 0, 0, 0, 1, 0}},
    {"CUTSCENEINTRO2X11", {1, 0, 1, 1, 1, 1, 1, 1}},
    {"CUTSCENEINTRO3X6", {0, 0, 1, 0, 0, 0, 0, 0}},
    {"CUTSCENEINTRO4X2", {0, 0, 1, 0, 0, 0, 0, 0}},
    {"CUTSCENEINTRO4X4", {0, 1, 0, 0, 0, 0, 0, 0}},
    {"CUTSCENEINTRO4X5", {0, 1, 0, 0, 0, 0, 0, 0}},
    {"CUTSCENEINTRO6X2", {0, 0, 0, 0, 0, 0, 1, 0}},
    {"CUTSCENEINTRO6X7", {1, 2, 1, 1, 1, 1, 1, 1}},
    {"CUTSCENEINTRO6X11", {0, 0, 0, 0, 1, 0, 0, 0}},
    {"CUTSCENELOST1", {0, 0, 1, 0, 0, 0, 0, 0}},
    {"CUTSCENELOST7", {0, 0, 0, 0, 0, 0, 0, 0}},   // narrated from the second line down: one line
    {"CUTSCENEMEANWHILE3X6", {1, 1, 1, 1, 1, 1, 0, 1}},
    {"CUTSCENEMEANWHILE4X6", {0, 1, 0, 0, 0, 0, 0, 0}},
    {"CUTSCENEMETEORS3", {0, 0, 0, 1, 0, 0, 0, 0}},
    {"CUTSCENEWIN1X9", {1, 1, 1, 1, 1, 1, 1, 1}},  // narrated from the third line down: two lines
    {"CUTSCENEWIN1X14", {3, 3, 3, 3, 3, 2, 2, 3}},
    {"CUTSCENEWIN1X15", {1, 2, 1, 1, 1, 1, 1, 1}},
    {"CUTSCENEWIN1X16", {2, 1, 2, 2, 1, 2, 2, 2}},
    {"CUTSCENEWIN1X17", {0, 1, 0, 0, 0, 0, 0, 0}},
    {"CUTSCENEWIN1X19", {0, 1, 0, 0, 0, 0, 0, 0}},
    {"CUTSCENEWIN1X20", {0, 1, 0, 0, 0, 0, 0, 0}},
    {"CUTSCENEWIN1X21", {1, 2, 1, 1, 1, 1, 1, 1}},
    {"ENUMCONTROLMETHOD1DESC", {1, 1, 1, 0, 1, 1, 1, 1}},
};

// Texts with one to three '|', the same number in every row. Every text not
// named here or above has none.
constexpr std::string_view kBreaksAsInEnglish[] = {
    "CHANGELANGUAGETEXT", "CUTSCENEBILLBOARD6", "CUTSCENEBILLBOARD7", "CUTSCENECOMETS8",
    "CUTSCENECOMETS9", "CUTSCENECOMETS11", "CUTSCENECOMETS13", "CUTSCENECOMETS15",
    "CUTSCENECOMETS17", "CUTSCENEENTERPRISE1", "CUTSCENEENTERPRISE2", "CUTSCENEENTERPRISE5",
    "CUTSCENEENTERPRISE6", "CUTSCENEENTERPRISE8", "CUTSCENEFOODDETOUR5", "CUTSCENEINTRO2X2",
    "CUTSCENEINTRO2X3", "CUTSCENEINTRO2X5", "CUTSCENEINTRO2X6", "CUTSCENEINTRO3X4",
    "CUTSCENEINTRO3X5", "CUTSCENEINTRO4X1", "CUTSCENEINTRO6X1", "CUTSCENEINTRO6X6",
    "CUTSCENELOST2", "CUTSCENELOST3", "CUTSCENEMEANWHILE1X4", "CUTSCENEMEANWHILE1X5",
    "CUTSCENEMEANWHILE2X3", "CUTSCENEMEANWHILE2X4", "CUTSCENEMEANWHILE3X5", "CUTSCENEMEANWHILE4X3",
    "CUTSCENEMETEORS2", "CUTSCENEWIN1X2", "CUTSCENEWIN1X22", "ENUMFIRINGMETHOD0DESC",
    "ENUMFIRINGMETHOD1DESC", "ENUMFIRINGMETHOD2DESC", "ENUMFIRINGMETHOD3DESC",
};
constexpr int kFewestSharedBreaks = 1;
constexpr int kMostSharedBreaks = 3;

// Cut-scene texts the scenes show in speech bubbles, which lay out four lines.
// Every other cut-scene text goes to the narrator's three lines (the one label
// among them, below, has a single line anyway).
constexpr std::string_view kSpeechBubbleKeys[] = {
    "CUTSCENEINTRO1X3", "CUTSCENEINTRO2X6", "CUTSCENEINTRO2X11", "CUTSCENEINTRO2X13",
    "CUTSCENEINTRO3X1", "CUTSCENEINTRO4X1", "CUTSCENEINTRO4X2", "CUTSCENEINTRO5X1",
    "CUTSCENEINTRO5X3", "CUTSCENEINTRO6X3", "CUTSCENEINTRO6X8", "CUTSCENEINTRO6X9",
    "CUTSCENEINTRO6X10", "CUTSCENEFOODDETOUR3", "CUTSCENEFOODDETOUR5", "CUTSCENEFOODDETOUR10",
    "CUTSCENEFOODDETOUR11", "CUTSCENEMEANWHILE1X3", "CUTSCENEMEANWHILE1X4", "CUTSCENEMEANWHILE1X5",
    "CUTSCENELOST2", "CUTSCENELOST3", "CUTSCENECOMETS1", "CUTSCENECOMETS4",
    "CUTSCENECOMETS7", "CUTSCENECOMETS11", "CUTSCENECOMETS14", "CUTSCENECOMETS17",
    "CUTSCENEBILLBOARD1", "CUTSCENEBILLBOARD2", "CUTSCENEBILLBOARD5", "CUTSCENEBILLBOARD6",
    "CUTSCENEBILLBOARD7", "CUTSCENEBILLBOARD8", "CUTSCENEENTERPRISE1", "CUTSCENEENTERPRISE2",
    "CUTSCENEENTERPRISE3", "CUTSCENEENTERPRISE4", "CUTSCENEENTERPRISE5", "CUTSCENEENTERPRISE6",
    "CUTSCENEENTERPRISE7", "CUTSCENEENTERPRISE8", "CUTSCENEMETEORS1", "CUTSCENEMETEORS2",
    "CUTSCENEMETEORS3", "CUTSCENEMETEORS5", "CUTSCENENAP1", "CUTSCENEWIN1X1",
    "CUTSCENEWIN1X5", "CUTSCENEWIN1X6", "CUTSCENEWIN1X11", "CUTSCENEWIN1X12",
    "CUTSCENEWIN1X13", "CUTSCENEWIN1X14", "CUTSCENEWIN1X15", "CUTSCENEWIN1X16",
    "CUTSCENEWIN1X17", "CUTSCENEWIN1X18", "CUTSCENEWIN1X19", "CUTSCENEWIN1X20",
};
constexpr std::string_view kCutscenePrefix = "CUTSCENE";

// The cut-scene text that is neither narrated nor said: the label laid along
// the straightened galaxy route, in the medium face.
constexpr std::string_view kCutsceneLabelKeys[] = {"CUTSCENEINTRO5X4"};

// Texts the player's ship says in its speech bubble in a solo game: its
// remarks at the start of waves and after the prologue, and the tip that
// names the steering keys in mouse mode.
constexpr std::string_view kShipSpeechBubbleKeys[] = {
    "BUBBLEFIREATWILL", "BUBBLEZORBELS", "BUBBLEMONEYBACK", "BUBBLESTAYOUT", "TIPFLYAROUND",
};
constexpr int kMostNarratorBreaks = 2;
constexpr int kMostBubbleBreaks = 3;

// Code points below the blank that the fonts draw as icons, and the texts that
// carry them. No other text carries a control code.
enum class IconPlace { BeforeLabel, AfterLabel, Alone };

struct IconText {
    std::string_view key;
    char16_t icon;
    IconPlace place;
    LanguageRow labelOnlyRow;  // a row that shows the label without the icon; LANGUAGE_MAX: none
};

constexpr IconText kIconTexts[] = {
    {"CANCEL", 0x02, IconPlace::BeforeLabel, LANGUAGE_JAPANESE},
    {"QUIT", 0x02, IconPlace::BeforeLabel, LANGUAGE_MAX},
    {"BACK", 0x09, IconPlace::BeforeLabel, LANGUAGE_MAX},
    {"HELP", 0x0D, IconPlace::BeforeLabel, LANGUAGE_MAX},
    {"NEXT", 0x0A, IconPlace::AfterLabel, LANGUAGE_MAX},
    {"DIK_LEFT", 0x03, IconPlace::Alone, LANGUAGE_MAX},
    {"DIK_RIGHT", 0x04, IconPlace::Alone, LANGUAGE_MAX},
    {"DIK_UP", 0x05, IconPlace::Alone, LANGUAGE_MAX},
    {"DIK_DOWN", 0x06, IconPlace::Alone, LANGUAGE_MAX},
};
constexpr std::u16string_view kIconGap = u"  ";

// Letter keys show the letter printed on that key position in the row's
// keyboard layout; these rows' layouts move some letters.
struct LayoutLabel {
    LanguageRow row;
    std::string_view key;
    std::u16string_view label;
};

constexpr LayoutLabel kLayoutLabels[] = {
    {LANGUAGE_FRENCH, "DIK_Q", u"A"},  {LANGUAGE_FRENCH, "DIK_W", u"Z"},
    {LANGUAGE_FRENCH, "DIK_A", u"Q"},  {LANGUAGE_FRENCH, "DIK_Z", u"W"},
    {LANGUAGE_FRENCH, "DIK_M", u", ?"}, {LANGUAGE_FRENCH, "DIK_SEMICOLON", u"M"},
    {LANGUAGE_GERMAN, "DIK_Y", u"Z"},  {LANGUAGE_GERMAN, "DIK_Z", u"Y"},
};

constexpr std::string_view kKeyNamePrefix = "DIK_";
constexpr int kHighestFunctionKey = 15;

// Key-name rows whose labels are the English ones in a row: the Spanish row
// names every joystick input in English, the Italian row the buttons.
struct EnglishLabels {
    LanguageRow row;
    std::string_view firstKey;
    std::string_view lastKey;
};

constexpr EnglishLabels kEnglishLabels[] = {
    {LANGUAGE_SPANISH, "DIK_JOYUP", "DIK_JOYBUTTON31"},
    {LANGUAGE_ITALIAN, "DIK_JOYBUTTON0", "DIK_JOYBUTTON31"},
};

// Every key label shown on the binding screens must tell its key apart.
constexpr std::string_view kFirstKeyLabel = "DIK_ESCAPE";
constexpr std::string_view kLastKeyLabel = "DIK_MOUSEBUTTON3";

// The font set of each row. Japanese and Korean get their glyph sets with the
// fonts; until then nothing limits their characters.
constexpr std::array<std::optional<CodePage>, LANGUAGE_MAX> kRowCodePages = {
    CodePage::Windows1252, CodePage::Windows1252, CodePage::Windows1252, CodePage::Windows1252,
    CodePage::Windows1252, std::nullopt,          std::nullopt,          CodePage::Windows1250,
};

// --- small helpers ----------------------------------------------------------

// "U+0009", as reports name a unit.
std::string unitName(char16_t unit)
{
    return "U+" + codeUnitHex(unit);
}

bool isControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

bool hasControl(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

// A text as a report shows it: in quotes, control codes as U+XXXX.
std::string quoted(std::u16string_view text)
{
    std::string shown = "\"";
    for (char16_t unit : text)
        shown += isControl(unit) ? "<" + unitName(unit) + ">" : wideToUtf8(std::u16string_view(&unit, 1));
    return shown + "\"";
}

std::u16string widened(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

int countBreaks(std::u16string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), u'|'));
}

// The conversions of a text, separated by blanks; nothing when a '%' starts
// none of the conversions the tables use.
std::optional<std::string> conversionsOf(std::u16string_view text)
{
    std::string found;
    for (size_t i = text.find(u'%'); i != std::u16string_view::npos; i = text.find(u'%', i)) {
        auto known = std::find_if(std::begin(kConversions), std::end(kConversions),
                                  [&](std::u16string_view c) { return text.substr(i).starts_with(c); });
        if (known == std::end(kConversions))
            return std::nullopt;
        found += (found.empty() ? "" : " ") + wideToUtf8(*known);
        i += known->size();
    }
    return found;
}

// The label a digit, letter or function key shows when no layout moves it:
// what its key name says.
std::optional<std::u16string> printedLabel(std::string_view key)
{
    if (!key.starts_with(kKeyNamePrefix))
        return std::nullopt;
    std::string_view name = key.substr(kKeyNamePrefix.size());
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return widened(name);
    if (name.size() >= 2 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string_view::npos &&
        name[1] != '0') {
        int number = std::stoi(std::string(name.substr(1)));
        if (number <= kHighestFunctionKey)
            return widened(name);
    }
    return std::nullopt;
}

std::string codePageName(CodePage page)
{
    return page == CodePage::Windows1250 ? "1250" : "1252";
}

// --- the checks -------------------------------------------------------------

class TextTableChecker {
public:
    explicit TextTableChecker(const TextTableView& table) : table(table)
    {
        for (size_t slot = 0; slot < table.keys.size(); ++slot) {
            if (!table.keys[slot].empty())
                slotOfKey.emplace(table.keys[slot], static_cast<int32_t>(slot));
        }
    }

    std::vector<TextRuleFailure> run()
    {
        if (!checkShape())
            return std::move(failures);
        checkEmptySlots();
        checkFixedTexts();
        checkConversions();
        checkLineBreaks();
        checkIcons();
        checkBraces();
        checkCodePages();
        checkKeyLabels();
        std::stable_sort(failures.begin(), failures.end(), [](const TextRuleFailure& a, const TextRuleFailure& b) {
            return a.row != b.row ? a.row < b.row : a.slot < b.slot;
        });
        return std::move(failures);
    }

private:
    void fail(int row, int32_t slot, std::string message)
    {
        failures.push_back({static_cast<LanguageRow>(row), slot, std::move(message)});
    }

    // The slot of a key the rules name; a key the list lacks is a failure of its own.
    std::optional<int32_t> slotOf(std::string_view key)
    {
        auto found = slotOfKey.find(key);
        if (found != slotOfKey.end())
            return found->second;
        if (reportedMissingKeys.insert(key).second)
            fail(LANGUAGE_ENGLISH, -1, "the key list has no key " + std::string(key) + ", which the text rules name");
        return std::nullopt;
    }

    std::u16string_view text(int row, int32_t slot) const { return table.rows[row][slot]; }
    int32_t slotCount() const { return static_cast<int32_t>(table.keys.size()); }
    bool carriesEnglish(int row, int32_t slot) const
    {
        return row != LANGUAGE_ENGLISH && text(row, slot) == text(LANGUAGE_ENGLISH, slot);
    }

    // The slots of the keys of a rule's list, with their entries.
    template <class Entry, size_t count, class KeyOf>
    std::unordered_map<int32_t, const Entry*> slotsOf(const Entry (&list)[count], KeyOf keyOf)
    {
        std::unordered_map<int32_t, const Entry*> slots;
        for (const Entry& entry : list) {
            if (std::optional<int32_t> slot = slotOf(keyOf(entry)))
                slots.emplace(*slot, &entry);
        }
        return slots;
    }

    // Every row must have a text for every key before any rule can look at it.
    bool checkShape()
    {
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            if (table.rows[row].size() != table.keys.size())
                fail(row, -1,
                     "the row has " + std::to_string(table.rows[row].size()) + " texts for " +
                         std::to_string(table.keys.size()) + " slots");
        }
        return failures.empty();
    }

    void checkEmptySlots()
    {
        std::unordered_set<int32_t> emptySlots;
        for (std::string_view key : kEmptyKeys) {
            if (std::optional<int32_t> slot = slotOf(key))
                emptySlots.insert(*slot);
        }
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            for (int32_t slot = 0; slot < slotCount(); ++slot) {
                bool mustBeEmpty = table.keys[slot].empty() || emptySlots.contains(slot);
                if (mustBeEmpty && !text(row, slot).empty())
                    fail(row, slot, "must be empty, holds " + quoted(text(row, slot)));
                if (!mustBeEmpty && text(row, slot).empty())
                    fail(row, slot, "has no text");
            }
        }
    }

    void checkFixedTexts()
    {
        for (const FixedTexts& fixed : kFixedTexts) {
            std::optional<int32_t> slot = slotOf(fixed.key);
            if (!slot)
                continue;
            for (int row = 0; row < LANGUAGE_MAX; ++row) {
                if (text(row, *slot) != fixed.texts[row])
                    fail(row, *slot, "is " + quoted(text(row, *slot)) + ", must be " + quoted(fixed.texts[row]));
            }
        }
    }

    bool isLiteralPercent(int row, int32_t slot, const std::unordered_map<int32_t, const LiteralPercentKey*>& keys)
    {
        auto found = keys.find(slot);
        return found != keys.end() && (found->second->onlyRow == LANGUAGE_MAX || found->second->onlyRow == row);
    }

    void checkConversions()
    {
        auto formatted = slotsOf(kFormattedKeys, [](const FormattedKey& k) { return k.key; });
        auto literal = slotsOf(kLiteralPercentKeys, [](const LiteralPercentKey& k) { return k.key; });
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            for (int32_t slot = 0; slot < slotCount(); ++slot) {
                auto format = formatted.find(slot);
                if (format != formatted.end()) {
                    checkFormat(row, slot, format->second->conversions);
                } else if (text(row, slot).find(u'%') != std::u16string_view::npos &&
                           !isLiteralPercent(row, slot, literal)) {
                    fail(row, slot, "carries a '%' but is no format and no text with a literal percent");
                }
            }
        }
    }

    void checkFormat(int row, int32_t slot, std::string_view expected)
    {
        std::optional<std::string> conversions = conversionsOf(text(row, slot));
        if (!conversions)
            fail(row, slot, "a '%' starts none of the conversions %d %s %.0lf %.1lf %.2lf");
        else if (*conversions != expected)
            fail(row, slot,
                 "carries the conversions \"" + *conversions + "\", must carry \"" + std::string(expected) +
                     "\" in this order");
    }

    void checkLineBreaks()
    {
        auto perRow = slotsOf(kBreaksPerRow, [](const BreakCounts& b) { return b.key; });
        auto asEnglish = slotsOf(kBreaksAsInEnglish, [](std::string_view key) { return key; });
        auto bubbles = slotsOf(kSpeechBubbleKeys, [](std::string_view key) { return key; });
        for (int32_t slot = 0; slot < slotCount(); ++slot) {
            int englishBreaks = countBreaks(text(LANGUAGE_ENGLISH, slot));
            if (asEnglish.contains(slot) && (englishBreaks < kFewestSharedBreaks || englishBreaks > kMostSharedBreaks))
                fail(LANGUAGE_ENGLISH, slot, "must carry one to three '|', carries " + std::to_string(englishBreaks));
            for (int row = 0; row < LANGUAGE_MAX; ++row) {
                int breaks = countBreaks(text(row, slot));
                int expected = 0;
                if (auto counts = perRow.find(slot); counts != perRow.end())
                    expected = counts->second->counts[carriesEnglish(row, slot) ? LANGUAGE_ENGLISH : row];
                else if (asEnglish.contains(slot))
                    expected = englishBreaks;
                if (breaks != expected)
                    fail(row, slot,
                         "carries " + std::to_string(breaks) + " '|', must carry " + std::to_string(expected));
                checkSceneRoom(row, slot, breaks, bubbles.contains(slot));
            }
        }
    }

    void checkSceneRoom(int row, int32_t slot, int breaks, bool inSpeechBubble)
    {
        if (!table.keys[slot].starts_with(kCutscenePrefix))
            return;
        int most = inSpeechBubble ? kMostBubbleBreaks : kMostNarratorBreaks;
        if (breaks > most)
            fail(row, slot,
                 std::string(inSpeechBubble ? "a speech bubble" : "the narrator") + " has room for " +
                     std::to_string(most) + " '|', the text carries " + std::to_string(breaks));
    }

    void checkIcons()
    {
        auto icons = slotsOf(kIconTexts, [](const IconText& i) { return i.key; });
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            for (int32_t slot = 0; slot < slotCount(); ++slot) {
                auto icon = icons.find(slot);
                if (icon != icons.end())
                    checkIconText(row, slot, *icon->second);
                else if (hasControl(text(row, slot)))
                    fail(row, slot, "carries a control code, which only the icon texts may: " + quoted(text(row, slot)));
            }
        }
    }

    void checkIconText(int row, int32_t slot, const IconText& form)
    {
        std::u16string_view shown = text(row, slot);
        std::u16string icon(1, form.icon);
        if (form.labelOnlyRow == row) {
            if (hasControl(shown) || shown.starts_with(u" ") || shown.ends_with(u" "))
                fail(row, slot, "must be the label alone, without icon or blanks: " + quoted(shown));
            return;
        }
        bool kept = false;
        std::u16string_view label;
        switch (form.place) {
        case IconPlace::Alone:
            kept = shown == icon;
            break;
        case IconPlace::BeforeLabel:
            kept = shown.starts_with(icon + std::u16string(kIconGap));
            label = kept ? shown.substr(1 + kIconGap.size()) : std::u16string_view();
            break;
        case IconPlace::AfterLabel:
            kept = shown.ends_with(std::u16string(kIconGap) + icon);
            label = kept ? shown.substr(0, shown.size() - 1 - kIconGap.size()) : std::u16string_view();
            break;
        }
        bool labelFits = form.place == IconPlace::Alone ||
                         (!label.empty() && !label.starts_with(u" ") && !label.ends_with(u" ") && !hasControl(label));
        if (!kept || !labelFits)
            fail(row, slot, "must be " + describeForm(form) + ", is " + quoted(shown));
    }

    static std::string describeForm(const IconText& form)
    {
        switch (form.place) {
        case IconPlace::Alone: return "the icon " + unitName(form.icon) + " alone";
        case IconPlace::BeforeLabel: return "the icon " + unitName(form.icon) + ", two blanks and the label";
        case IconPlace::AfterLabel: return "the label, two blanks and the icon " + unitName(form.icon);
        }
        return {};
    }

    void checkBraces()
    {
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            for (int32_t slot = 0; slot < slotCount(); ++slot) {
                if (text(row, slot).find(u'{') != std::u16string_view::npos)
                    fail(row, slot, "carries a '{', which text lines would take for colour markup");
            }
        }
    }

    void checkCodePages()
    {
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            if (!kRowCodePages[row])
                continue;
            for (int32_t slot = 0; slot < slotCount(); ++slot) {
                for (char16_t unit : text(row, slot)) {
                    // Control codes are the icon rule's concern.
                    if (!isControl(unit) && !isInCodePage(*kRowCodePages[row], unit)) {
                        fail(row, slot,
                             "carries " + unitName(unit) + " " + quoted(std::u16string_view(&unit, 1)) +
                                 ", which code page " + codePageName(*kRowCodePages[row]) + " cannot draw");
                        break;
                    }
                }
            }
        }
    }

    void checkKeyLabels()
    {
        for (int row = 0; row < LANGUAGE_MAX; ++row)
            checkPrintedLabels(row);
        for (const LayoutLabel& layout : kLayoutLabels) {
            if (std::optional<int32_t> slot = slotOf(layout.key))
                expectLabel(layout.row, *slot, layout.label);
        }
        for (const EnglishLabels& english : kEnglishLabels) {
            std::optional<int32_t> first = slotOf(english.firstKey);
            std::optional<int32_t> last = slotOf(english.lastKey);
            if (!first || !last)
                continue;
            for (int32_t slot = *first; slot <= *last; ++slot)
                expectLabel(english.row, slot, text(LANGUAGE_ENGLISH, slot));
        }
        for (int row = 0; row < LANGUAGE_MAX; ++row)
            checkLabelsDistinct(row);
    }

    bool movedByLayout(int row, std::string_view key) const
    {
        return std::any_of(std::begin(kLayoutLabels), std::end(kLayoutLabels),
                           [&](const LayoutLabel& layout) { return layout.row == row && layout.key == key; });
    }

    void checkPrintedLabels(int row)
    {
        for (int32_t slot = 0; slot < slotCount(); ++slot) {
            std::optional<std::u16string> label = printedLabel(table.keys[slot]);
            if (label && !movedByLayout(row, table.keys[slot]))
                expectLabel(row, slot, *label);
        }
    }

    void expectLabel(int row, int32_t slot, std::u16string_view label)
    {
        if (text(row, slot) != label)
            fail(row, slot, "must be the key label " + quoted(label) + ", is " + quoted(text(row, slot)));
    }

    void checkLabelsDistinct(int row)
    {
        std::optional<int32_t> first = slotOf(kFirstKeyLabel);
        std::optional<int32_t> last = slotOf(kLastKeyLabel);
        if (!first || !last)
            return;
        std::unordered_map<std::u16string_view, int32_t> slotOfLabel;
        for (int32_t slot = *first; slot <= *last; ++slot) {
            auto [earlier, added] = slotOfLabel.emplace(text(row, slot), slot);
            if (!added)
                fail(row, slot,
                     "shows the label " + quoted(text(row, slot)) + " of " + std::string(table.keys[earlier->second]));
        }
    }

    const TextTableView& table;
    std::unordered_map<std::string_view, int32_t> slotOfKey;
    std::unordered_set<std::string_view> reportedMissingKeys;
    std::vector<TextRuleFailure> failures;
};

}  // namespace

std::vector<TextRuleFailure> checkTextTable(const TextTableView& table)
{
    return TextTableChecker(table).run();
}

std::string describeFailure(const TextTableView& table, const TextRuleFailure& failure)
{
    std::string where(kLanguageCodes[failure.row]);
    if (failure.slot >= 0) {
        std::string_view key = table.keys[failure.slot];
        where += " " + (key.empty() ? std::string("(no key)") : std::string(key)) + " (slot " +
                 std::to_string(failure.slot) + ")";
    }
    return where + ": " + failure.message;
}

bool isCutsceneSpeechBubble(std::string_view key)
{
    return std::find(std::begin(kSpeechBubbleKeys), std::end(kSpeechBubbleKeys), key) != std::end(kSpeechBubbleKeys);
}

bool isCutsceneNarration(std::string_view key)
{
    return key.starts_with(kCutscenePrefix) && !isCutsceneSpeechBubble(key) &&
           std::find(std::begin(kCutsceneLabelKeys), std::end(kCutsceneLabelKeys), key) == std::end(kCutsceneLabelKeys);
}

bool isShipSpeechBubble(std::string_view key)
{
    return std::find(std::begin(kShipSpeechBubbleKeys), std::end(kShipSpeechBubbleKeys), key) !=
           std::end(kShipSpeechBubbleKeys);
}
