// How the loader settles the game's language: fixed, remembered, detected
// from the system, or asked for on the flag screen; masks and values outside
// the tables.

#include "app/LanguageSelection.h"
#include "text/Language.h"

#include <gtest/gtest.h>

namespace {

// The tables' order: en fr de it es ja ko pl.
constexpr int kItalian = 3;
constexpr int kPolish = 7;

TEST(LanguageSelectionTest, MaskOffersOnlyItsOnes)
{
    EXPECT_TRUE(LanguageSelection::isAvailable(u"", 0));
    EXPECT_TRUE(LanguageSelection::isAvailable(u"", 7));
    EXPECT_FALSE(LanguageSelection::isAvailable(u"", 8));
    EXPECT_TRUE(LanguageSelection::isAvailable(u"10000001", 0));
    EXPECT_FALSE(LanguageSelection::isAvailable(u"10000001", 3));
    EXPECT_TRUE(LanguageSelection::isAvailable(u"10000001", 7));
    // A mask too short for the language does not offer it.
    EXPECT_FALSE(LanguageSelection::isAvailable(u"111", 3));
}

TEST(LanguageSelectionTest, DetectionMatchesTheIsoCodeExactly)
{
    Language language;
    EXPECT_EQ(LanguageSelection::autodetect(language, u"", u"it"), kItalian);
    EXPECT_EQ(LanguageSelection::autodetect(language, u"", u"pl"), kPolish);
    EXPECT_EQ(LanguageSelection::autodetect(language, u"", u"IT"), 0);
    EXPECT_EQ(LanguageSelection::autodetect(language, u"", u"xx"), 0);
    EXPECT_EQ(LanguageSelection::autodetect(language, u"", u""), 0);
    // Masked out: not a candidate.
    EXPECT_EQ(LanguageSelection::autodetect(language, u"10000001", u"it"), 0);
    EXPECT_EQ(LanguageSelection::autodetect(language, u"10000001", u"pl"), kPolish);
}

TEST(LanguageSelectionTest, SettlingRules)
{
    Language language;
    struct Case {
        int singleLanguage;
        int defaultLanguage;
        const char16_t* mask;
        const char16_t* systemCode;
        int expected;
    };
    const Case cases[] = {
        {3, 5, u"", u"fr", 3},                   // one language only, whatever was chosen
        {0, -1, u"", u"fr", 0},                  // one language only: never asks
        {-1, -2, u"", u"it", kItalian},          // first start: the system's
        {-1, -2, u"", u"xx", 0},                 // first start, unknown system language
        {-1, -1, u"", u"it", LanguageSelection::kAsk},  // asked to choose again
        {-1, 5, u"", u"it", 5},                  // remembered
        {-1, 12, u"", u"it", kItalian},          // hand-edited beyond the tables: detected
        {-1, -7, u"", u"it", kItalian},          // nonsense below: detected
        {-1, 3, u"10000001", u"pl", kPolish},    // remembered but no longer offered: detected
        {8, 5, u"", u"it", 5},                   // a single language beyond the tables is ignored
        {40, -2, u"", u"de", 2},
        {-1, -1, u"00000000", u"it", 0},         // asked again, but no flag to offer: English
        {-1, -1, u"0", u"it", 0},
        {-1, -1, u"10000001", u"it", LanguageSelection::kAsk},  // asked again among what is offered
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageSelection::settle(c.singleLanguage, c.defaultLanguage, language, c.mask, c.systemCode),
                  c.expected)
            << "single " << c.singleLanguage << " default " << c.defaultLanguage;
}

}  // namespace
