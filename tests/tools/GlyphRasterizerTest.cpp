#include "GlyphRasterizer.h"

#include "FaceStyle.h"
#include "FontGenerator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::vector<Typeface>& typefacesOf(const FontGenerator::Typefaces& typefaces, FaceStyle::Weight weight)
{
    return weight == FaceStyle::Weight::Bold ? typefaces.bold : typefaces.regular;
}

// The message of what the call throws, empty when it throws nothing.
template <typename Call>
std::string failureOf(Call call)
{
    try {
        call();
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return {};
}

}  // namespace

// Voicing marks on kana, and hangul, rise above the row of the cell that the
// capitals set; the cell rises to take them, so that every CJK glyph keeps its
// whole ink: each is the glyph drawn in a cell with room to spare, less that
// cell's blank rows above.
TEST(GlyphRasterizerTest, CjkGlyphsKeepTheirWholeInkInEveryFace)
{
    struct Case {
        const char* codePage;
        std::u16string units;
    };
    const Case cases[] = {
        {"Japanese", u"\u304C\u30DD\u30F4\u300C\u6F22\u30FC\uFF01"},  // が ポ ヴ 「 漢 ー ！
        {"Korean", u"\uD589\uAD6D\uBDC1\u201C\u24D2"},               // 행 국 뷁 “ ⓒ
    };
    for (const Case& c : cases) {
        const FontGenerator::Typefaces typefaces = FontGenerator::debianTypefaces(c.codePage);
        for (const FaceStyle& style : kFaceStyles) {
            SCOPED_TRACE(std::string(c.codePage) + " " + std::string(style.fileName));
            GlyphRasterizer inCell(typefacesOf(typefaces, style.cjkWeight), style);
            inCell.fitCellTo(std::vector<char16_t>(c.units.begin(), c.units.end()));
            GlyphRasterizer roomy(typefacesOf(typefaces, style.cjkWeight), style);
            roomy.cellTop = inCell.cellTop + 20;
            for (char16_t unit : c.units) {
                const GlyphImage glyph = inCell.render(unit);
                const GlyphImage spacious = roomy.render(unit);
                ASSERT_EQ(spacious.height, glyph.height + 20) << std::hex << int(unit);
                ASSERT_EQ(spacious.width, glyph.width) << std::hex << int(unit);
                const size_t blankAbove = size_t(20 * glyph.width);
                EXPECT_TRUE(std::all_of(spacious.pixels.begin(), spacious.pixels.begin() + ptrdiff_t(blankAbove),
                                        [](uint32_t pixel) { return (pixel >> 24) == 0; }))
                    << std::hex << int(unit);
                EXPECT_TRUE(std::equal(glyph.pixels.begin(), glyph.pixels.end(),
                                       spacious.pixels.begin() + ptrdiff_t(blankAbove)))
                    << std::hex << int(unit);
            }
        }
    }
}

// A unit that no typeface of the face has fails the fonts instead of becoming
// a blank that a text would lose unnoticed; units with nothing to show are
// blanks by design, and so is a face that cannot be opened a failure.
TEST(GlyphRasterizerTest, AUnitNoTypefaceHasFailsUnlessItHasNothingToShow)
{
    const FontGenerator::Typefaces japanese = FontGenerator::debianTypefaces("Japanese");
    const FaceStyle& small = kFaceStyles[1];
    GlyphRasterizer rasterizer(japanese.regular, small);
    struct Case {
        char16_t unit;
        std::string failure;
    };
    const Case cases[] = {
        {0xA000, "no typeface of font-small has a glyph for U+A000"},  // a Yi syllable
        {0x0E01, "no typeface of font-small has a glyph for U+0E01"},  // a Thai letter
        {0x001F, ""},                                                  // a control code
        {0x0085, ""},                                                  // the next-line control
        {0x200F, ""},                                                  // the right-to-left mark
        {0xF8F9, ""},                                                  // a private-use unit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] { rasterizer.render(c.unit); }), c.failure) << std::hex << int(c.unit);
        if (c.failure.empty()) {
            EXPECT_EQ(rasterizer.render(c.unit).width, 0) << std::hex << int(c.unit);
        }
    }
    // The dotless i comes from the typeface after Noto Sans CJK, which lacks it.
    EXPECT_GT(rasterizer.render(u'\u007F').width, 0);

    EXPECT_EQ(failureOf([&] { GlyphRasterizer({{japanese.regular[0].path, "Noto Sans CJK XX"}}, small); }),
              "FreeType cannot read " + japanese.regular[0].path + " with the family Noto Sans CJK XX");
}
