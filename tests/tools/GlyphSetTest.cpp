#include "GlyphSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Eight rows in the English row's image, every one on code page 1252 but the
// Japanese and Korean ones, with a few texts of their own.
class GlyphSetTest : public testing::Test {
protected:
    GlyphSetTest()
    {
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            copies[size_t(row)] = *kBuiltInTextRows[LANGUAGE_ENGLISH];
            rows[size_t(row)] = &copies[size_t(row)];
        }
        TextRow& japanese = copies[LANGUAGE_JAPANESE];
        japanese[STR_LANGUAGECODEPAGE] = u"Japanese";
        japanese[STR_CUTSCENEINTRO1X1] = u"\u9280\u6CB3";         // narrated
        japanese[STR_CUTSCENEINTRO1X3] = u"\u73FE\u5728\u5730";   // a cut-scene's speech bubble
        japanese[STR_BUBBLEZORBELS] = u"\u30BE\u30FC\u30D9\u30EB";  // the ship's speech bubble
        japanese[STR_TIPFLYAROUND] = u"\u98DB\u56DE%s";          // the steering tip the ship says
        japanese[STR_BONUSNAME3] = u"\u6700\u5927";               // a bonus title
        japanese[STR_QUIT] = u"\u0002  \u7D42\u4E86";             // a menu
        TextRow& korean = copies[LANGUAGE_KOREAN];
        korean[STR_LANGUAGECODEPAGE] = u"Korean";
        korean[STR_CUTSCENEINTRO1X3] = u"\uD604\uC7AC \uC704\uCE58";
        korean[STR_QUIT] = u"\u0002  \uC885\uB8CC";
        copies[LANGUAGE_POLISH][STR_QUIT] = u"\u0002  Wyj\u015Bcie";
    }

    static bool holds(const std::u16string& units, std::u16string_view wanted)
    {
        return wanted.find_first_not_of(units) == std::u16string_view::npos;
    }

    std::array<TextRow, LANGUAGE_MAX> copies;
    TextRows rows{};
};

}  // namespace

TEST_F(GlyphSetTest, TakesEveryUnitOfTheRowsOfItsCodePageAndTheTinyFacesTextsApart)
{
    const GlyphSet japanese = GlyphSet::ofTextRows(rows, u"Japanese");
    EXPECT_TRUE(holds(japanese.units, u"\u9280\u6CB3\u73FE\u5728\u5730\u30BE\u30FC\u30D9\u30EB\u6700\u5927"));
    EXPECT_TRUE(holds(japanese.units, u"\u0002\u7D42\u4E86"));
    EXPECT_EQ(japanese.units.find(u'\uD604'), std::u16string::npos) << "a Korean text";
    EXPECT_EQ(japanese.units.find(u'\u015B'), std::u16string::npos) << "a Polish text";

    EXPECT_TRUE(holds(japanese.tinyFaceUnits, u"\u73FE\u5728\u5730\u30BE\u30FC\u30D9\u30EB\u98DB\u56DE\u6700\u5927"));
    for (char16_t narratedOrMenu : {u'\u9280', u'\u6CB3', u'\u7D42', u'\u4E86'})
        EXPECT_EQ(japanese.tinyFaceUnits.find(narratedOrMenu), std::u16string::npos) << int(narratedOrMenu);

    const GlyphSet korean = GlyphSet::ofTextRows(rows, u"Korean");
    EXPECT_TRUE(holds(korean.units, u"\uD604\uC7AC\uC704\uCE58\uC885\uB8CC"));
    EXPECT_TRUE(holds(korean.tinyFaceUnits, u"\uD604\uC7AC \uC704\uCE58"));
    EXPECT_EQ(korean.tinyFaceUnits.find(u'\uC885'), std::u16string::npos);
}

TEST_F(GlyphSetTest, JapaneseTakesTheWholeKanaBlocks)
{
    const GlyphSet japanese = GlyphSet::ofTextRows(rows, u"Japanese");
    const GlyphSet korean = GlyphSet::ofTextRows(rows, u"Korean");
    struct Case {
        char16_t unit;
        bool bJapanese;
    };
    const Case cases[] = {
        {0x3041, true},   // small a, the first hiragana
        {0x3096, true},   // small ke, the last
        {0x309D, true},   // the hiragana iteration mark
        {0x30A1, true},   // small a, the first katakana
        {0x30F4, true},   // vu
        {0x30FA, true},   // vo, the last
        {0x30FB, true},   // the middle dot
        {0x30FC, true},   // the prolonged sound mark
        {0x3099, false},  // the combining voicing mark
        {0x3040, false},  // unassigned
    };
    for (const Case& c : cases) {
        EXPECT_EQ(japanese.units.find(c.unit) != std::u16string::npos, c.bJapanese) << std::hex << int(c.unit);
        EXPECT_EQ(korean.units.find(c.unit), std::u16string::npos) << std::hex << int(c.unit);
    }
    // Kana the texts do not use are no business of the tiny face.
    EXPECT_EQ(japanese.tinyFaceUnits.find(u'\u3041'), std::u16string::npos);
}
