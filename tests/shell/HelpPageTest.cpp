// The help page in each language: the key table of both players with the
// keys given, the fixed keys, and the tips with the keys filled in, every word
// from that language's texts, safe as HTML.
#include "shell/HelpPage.h"

#include "core/FormatString.h"
#include "core/Utf8.h"
#include "text/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class HelpPageTest : public testing::Test {
protected:
    HelpPageTest()
    {
        // Left, right, up, down, fire, missile for each player; keys of
        // their own so that each shows where it belongs.
        keys.controls[0] = {203, 205, 200, 208, 57, 28};
        keys.controls[1] = {30, 32, 17, 45, 42, 29};
        keys.chatKey = 20;
    }
    std::string text(int row, StringId id) { return wideToUtf8(tables.getText(row, id)); }
    std::string keyName(int row, int32_t code)
    {
        tables.setCurrentLanguage(row);
        auto names = std::make_unique<Language::KeyNames>();
        tables.fillKeyNames(*names);
        return wideToUtf8((*names)[size_t(code)]);
    }
    // The table row of a control: its caption, then the two players' keys.
    std::string controlRow(int row, StringId caption, const std::string& first, const std::string& second)
    {
        return "<tr><td>" + text(row, caption) + "</td><td>" + first + "</td><td>" + second + "</td></tr>";
    }

    Language tables;
    HelpKeys keys;
};

}  // namespace

TEST_F(HelpPageTest, EachLanguageShowsItsOwnCaptionsKeysAndTips)
{
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        SCOPED_TRACE(row);
        tables.setCurrentLanguage(row);
        const std::string page = makeHelpPage(tables, keys);
        EXPECT_NE(page.find("<html lang=\"" + text(row, STR_LANGUAGEISOCODE) + "\">"), std::string::npos);
        EXPECT_NE(page.find("<h1>" + text(row, STR_HELPTITLE) + "</h1>"), std::string::npos);
        // The arrow keys are named by icons, which the page shows as arrows.
        EXPECT_NE(page.find(controlRow(row, STR_CONTROLSUP, "\u2191", keyName(row, 17))), std::string::npos);
        EXPECT_NE(page.find(controlRow(row, STR_CONTROLSLEFT, "\u2190", keyName(row, 30))), std::string::npos);
        EXPECT_NE(page.find(controlRow(row, STR_CONTROLSALTFIRE, keyName(row, 28), keyName(row, 29))),
                  std::string::npos);
        EXPECT_NE(page.find(text(row, STR_CONTROLSEMERGENCYCOMBO)), std::string::npos);
        const std::u16string tip = tables.getText(row, STR_TIPFLYAROUND);
        const size_t at = page.find(wideToUtf8(tip.substr(0, tip.find(u"%s"))));
        ASSERT_NE(at, std::string::npos);
        const std::string line = page.substr(at, page.find('\n', at) - at);
        for (const char* arrow : {"\u2191", "\u2193", "\u2190", "\u2192"})
            EXPECT_NE(line.find(arrow), std::string::npos) << "the tip shows the arrow keys' icons as arrows";
        EXPECT_TRUE(std::none_of(page.begin(), page.end(), [](char c) { return c >= 0 && c < ' ' && c != '\n'; }))
            << "no icon code point is left as a control character";
        EXPECT_EQ(page.find("%s"), std::string::npos) << "every key of a tip is filled in";
    }
}

// A key whose name is a markup character (the German "<" key beside the
// left Shift) is written as text.
TEST_F(HelpPageTest, AKeyNamedLikeMarkupIsWrittenAsText)
{
    constexpr int kGerman = 2;
    constexpr int32_t kKeyBesideLeftShift = 0x56;
    ASSERT_EQ(keyName(kGerman, kKeyBesideLeftShift), "<");
    keys.controls[0][4] = kKeyBesideLeftShift;
    tables.setCurrentLanguage(kGerman);
    const std::string page = makeHelpPage(tables, keys);
    EXPECT_NE(page.find("<tr><td>" + text(kGerman, STR_CONTROLSFIRE) + "</td><td>&lt;</td>"), std::string::npos);
    EXPECT_EQ(page.find("<td><</td>"), std::string::npos);
}

// The first player's mouse buttons stand beside his fire and missile keys, and
// the missile tip names the button he chose for it, or only the key when he
// chose none: never a button he did not choose.
TEST_F(HelpPageTest, TheMouseButtonsShownAreThoseThePlayerChose)
{
    struct Case {
        int32_t fire;
        int32_t missile;
    };
    constexpr Case kCases[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {0, HelpKeys::kNoMouseButton}};
    // The key codes that name the mouse buttons (after the four mouse moves).
    constexpr int32_t kFirstMouseButtonCode = 452;
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        for (const Case& chosen : kCases) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", fire " << chosen.fire << ", missile "
                                            << chosen.missile);
            keys.fireMouseButton = chosen.fire;
            keys.missileMouseButton = chosen.missile;
            tables.setCurrentLanguage(row);
            const std::string page = makeHelpPage(tables, keys);
            const std::string fireButton = keyName(row, kFirstMouseButtonCode + chosen.fire);
            EXPECT_NE(page.find(controlRow(row, STR_CONTROLSFIRE, keyName(row, 57) + "<br>" + fireButton,
                                           keyName(row, 42))),
                      std::string::npos);
            const std::string missileKey = keyName(row, 28);
            std::string missileCell = missileKey, tip;
            if (chosen.missile == HelpKeys::kNoMouseButton) {
                tip = wideToUtf8(formatString(tables.getText(row, STR_TIPMISSILESKEY), utf8ToWide(missileKey)));
            } else {
                const std::string missileButton = keyName(row, kFirstMouseButtonCode + chosen.missile);
                missileCell += "<br>" + missileButton;
                tip = wideToUtf8(formatString(tables.getText(row, STR_TIPMISSILESMOUSE), utf8ToWide(missileButton),
                                              utf8ToWide(missileKey)));
            }
            EXPECT_NE(page.find(controlRow(row, STR_CONTROLSALTFIRE, missileCell, keyName(row, 29))),
                      std::string::npos);
            EXPECT_NE(page.find(tip), std::string::npos) << page;
            const std::u16string fixedButton = tables.getText(row, STR_TIPMISSILES2);
            EXPECT_EQ(page.find(wideToUtf8(fixedButton.substr(0, fixedButton.find(u"%s")))), std::string::npos)
                << "no tip names a fixed button";
        }
    }
}
