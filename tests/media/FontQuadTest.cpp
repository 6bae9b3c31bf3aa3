/*
 * Checks the bitmap font that reads its glyphs from texture pages. It covers loading pages through
 * a code page into per-code-unit symbols, including table files that reach past index 255 and the
 * faulty files that end the process, composing accented letters from a base glyph and an accent,
 * measuring with spacing, spaces, width limits and colour codes, and drawing glyph by glyph or
 * through the cache with alignment flags and shadows. The FontQuadTest fixture builds a
 * FontFixture for a code page and composite setting, and fixes the spacing and line metrics before
 * any page is loaded; most tests then load two 128-glyph pages sized by sizeOfIndex. Drawn glyphs
 * are read back from the quads the fixture records, which each case clears before the draw it
 * checks. The archive tests load every face of the archives beside the program through
 * loadGameFont and check its glyphs against the built-in text rows.
 */
#include "media/FontQuad.h"

#include "core/DataFolder.h"
#include "core/FormatString.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"
#include "media/CodePointTable.h"
#include "media/FontCache.h"
#include "media/FontGDI.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/TextAlignment.h"

#include "support/FontFixture.h"
#include "text/CodeUnitHex.h"
#include "text/TextTables.h"

#include "GlyphSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Glyphs 5 x 9 but for a few: 'A' 7 x 10, 'a' and 'e' 6 x 8, 'g' and 'j'
// 4 x 12 (the tallest), the acute 3 x 3 and the cedilla 4 x 11.
IntPoint sizeOfIndex(int32_t index)
{
    switch (index) {
    case 'A':
        return {7, 10};
    case 'a':
    case 'e':
        return {6, 8};
    case 'g':
    // At 12 pixels these two are the tallest glyphs, which is why a full load gives fontHeightRaw
    // 12.
    case 'j':
        return {4, 12};
    case 0xB4:
        return {3, 3};
    case 0xB8:
        return {4, 11};
    default:
        return {5, 9};
    }
}

// Registers a code-point table file's bytes as the loader does.
void registerTable(FontFixture& fixture, const CodePointTable& table, const std::u16string& codePage)
{
    // The bytes are wrapped in a memory file, kept under the fixture's pages and registered as the
    // code page name followed by .codepointLUT, such as Korean.codepointLUT.
    const std::vector<uint8_t> bytes = table.encode();
    auto* file = new MemoryFile(0, u"");
    file->buffer.append(bytes.data(), uint32_t(bytes.size()));
    fixture.pages.addChild(file);
    fixture.resources.addResource(file, codePage + u".codepointLUT");
}

std::string escaped(const std::string& text)
{
    // Backslash-escapes every regular-expression metacharacter so EXPECT_EXIT matches an assertion
    // text literally; the parentheses, dot and plus of nextSymbolToLoad+_pTexture->skins.size()
    // would otherwise be read as pattern syntax.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

class FontQuadTest : public testing::Test {
protected:
    explicit FontQuadTest(const char16_t* codePage = u"1252", const char16_t* composites = u"Yes")
        : fixture(codePage, composites)
    {
        font.defaultAdvance = 4;
        font.defaultSpacing = 1;
        font.fontUppercaseLineRaw = 3;
        font.fontLowercaseLineRaw = 5;
    }

    // A full 8-bit font as two pages of 128 glyphs, "fontTex1" and "fontTex2".
    void loadFont()
    {
        // The first page holds code indices 0 to 127 and the second 128 to 255; loading by the
        // shared prefix must take both in that order for nextSymbolToLoad to reach 256.
        first = fixture.addPage("fontTex1", FontFixture::sizesOf(0, 128, sizeOfIndex));
        second = fixture.addPage("fontTex2", FontFixture::sizesOf(128, 128, sizeOfIndex));
        font.addSourceTextures(u"fontTex");
    }

    Quad* glyphOfIndex(int32_t index) const
    {
        // Maps a code index back to the page skin it came from: 0x9F, for one, is skin 31 of the
        // second page.
        Texture* page = index < 128 ? first : second;
        return static_cast<Quad*>(page->skins[size_t(index % 128)]);
    }

    FontFixture fixture;
    FontQuad font;
    Texture* first = nullptr;
    Texture* second = nullptr;
};

}  // namespace

// --- loading ------------------------------------------------------------------

TEST_F(FontQuadTest, GlyphsTakeTheCodeUnitsOfTheirCodeIndicesAndTheSpaceNone)
{
    loadFont();
    EXPECT_EQ(font.name, u"fontTex");
    EXPECT_EQ(font.nextSymbolToLoad, 256);
    EXPECT_EQ(font.findSymbol(u'A')->pBaseQuad, glyphOfIndex('A'));
    EXPECT_EQ(font.findSymbol(u'\u0001')->pBaseQuad, glyphOfIndex(1));
    // 1252: code index 0x80 is the euro sign, 0x9F the capital Y with diaeresis.
    EXPECT_EQ(font.findSymbol(u'\u20AC')->pBaseQuad, glyphOfIndex(0x80));
    EXPECT_EQ(font.findSymbol(u'\u0178')->pBaseQuad, glyphOfIndex(0x9F));
    // An index the code page leaves undefined stands for itself.
    EXPECT_EQ(font.findSymbol(u'\u0081')->pBaseQuad, glyphOfIndex(0x81));
    // The space gets no glyph quad although its index has a page skin.
    EXPECT_EQ(font.findSymbol(u' ')->pBaseQuad, nullptr);

    const Quad* a = font.findSymbol(u'A')->pBaseQuad;
    EXPECT_EQ(font.findSymbol(u'A')->spacing, 1);
    // Hung from its top-left corner.
    EXPECT_FLOAT_EQ(a->origin.x, -3.5f);
    EXPECT_FLOAT_EQ(a->origin.y, 5.0f);
    EXPECT_EQ(font.fontHeightRaw, 12);
    EXPECT_EQ(font.fontBaselineRaw, 10);
}

TEST_F(FontQuadTest, BaselineIsTheHeightOfCapitalAElseSmallAElseZero)
{
    struct Case {
        int32_t firstIndex;
        int32_t count;
        int32_t baseline;
    };
    // Each case loads one page into a fresh FontQuad starting at firstIndex, so nextSymbolToLoad
    // ends at firstIndex + count, such as 0x30 + 0x50 = 0x80.
    const Case cases[] = {
        {0x30, 0x50, 10},  // '0' .. '\x7F': 'A' is there
        {0x61, 0x10, 8},   // 'a' .. 'p': no 'A'
        {0x30, 0x0A, 9},   // the digits only
        {0x21, 0x0F, 0},   // punctuation: none of the three
    };
    for (const Case& c : cases) {
        FontQuad partial;
        const std::string name = "page" + std::to_string(c.firstIndex) + "_" + std::to_string(c.count);
        partial.addSourceTexture(fixture.addPage(name, FontFixture::sizesOf(c.firstIndex, c.count, sizeOfIndex)),
                                 c.firstIndex);
        EXPECT_EQ(partial.fontBaselineRaw, c.baseline) << name;
        EXPECT_EQ(partial.nextSymbolToLoad, c.firstIndex + c.count) << name;
    }
}

TEST_F(FontQuadTest, ExtraPagesStartAtCodeIndex256OfATableFile)
{
    // A Korean table: ASCII, then six more units from code index 256 on.
    CodePointTable table;
    // Indices below 128 stand for themselves and 128 to 255 map to 0xAC00 plus the index, so
    // U+AC00 + 200 comes from koTex1. The six extra units take indices 256 to 261, which makes
    // nextSymbolToLoad 262 and puts U+D55C at skin 0 of koTexExtra1.
    for (char16_t unit = 0; unit < 256; ++unit)
        table.units.push_back(unit < 128 ? unit : char16_t(0xAC00 + unit));
    for (char16_t unit : {u'\uD55C', u'\uAE00', u'\uC0AC', u'\uB791', u'\uB2E4', u'\uC6D4'})
        table.units.push_back(unit);
    registerTable(fixture, table, u"Korean");
    // Made after the table is registered, for the Korean code page without composite letters.
    FixtureLanguage korean(u"Korean", u"No");

    fixture.addPage("koTex1", FontFixture::sizesOf(0, 256, sizeOfIndex));
    Texture* extra = fixture.addPage("koTexExtra1", FontFixture::sizesOf(256, 6, sizeOfIndex));
    FontQuad hangul;
    hangul.addSourceTextures(u"koTex");
    EXPECT_EQ(hangul.findSymbol(u'\uD55C')->pBaseQuad, extra->skins[0]);
    EXPECT_EQ(hangul.findSymbol(u'\uC6D4')->pBaseQuad, extra->skins[5]);
    EXPECT_EQ(hangul.findSymbol(char16_t(0xAC00 + 200))->pBaseQuad != nullptr, true);
    EXPECT_EQ(hangul.nextSymbolToLoad, 262);
}

// The tiny face is one page; in a code page with a table file it reaches
// beyond index 255, its extra glyphs no taller than its 8-bit ones.
TEST_F(FontQuadTest, OnePageMayHoldEightBitAndExtraGlyphs)
{
    CodePointTable table = *CodePointTable::builtIn(u"1252");
    for (char16_t unit : {u'\uD55C', u'\uAE00'})
        table.units.push_back(unit);
    registerTable(fixture, table, u"Korean");
    FixtureLanguage korean(u"Korean", u"No");

    // The page holds the 256 ordinary sizes plus two extra glyphs 12 and 11 high; neither passes
    // the tallest 8-bit height, so both load and nextSymbolToLoad reaches 258.
    std::vector<IntPoint> sizes = FontFixture::sizesOf(0, 256, sizeOfIndex);
    const int32_t tallest = std::max_element(sizes.begin(), sizes.end(), [](IntPoint a, IntPoint b) {
                                return a.y < b.y;
                            })->y;
    sizes.push_back({9, tallest});
    sizes.push_back({9, tallest - 1});
    Texture* page = fixture.addPage("tiny", sizes);
    FontQuad tiny;
    tiny.addSourceTexture(page, 0);
    EXPECT_EQ(tiny.fontHeightRaw, tallest);
    EXPECT_EQ(tiny.nextSymbolToLoad, 258);
    EXPECT_EQ(tiny.findSymbol(u'\uD55C')->pBaseQuad, page->skins[256]);
    EXPECT_EQ(tiny.findSymbol(u'\uAE00')->pBaseQuad, page->skins[257]);
}

using FontQuadDeathTest = FontQuadTest;

TEST_F(FontQuadDeathTest, FaultsOfTheFontFilesEndTheGame)
{
    struct Case {
        const char* name;
        std::function<void(FontQuad&)> load;
        std::string report;
    };
    // Each case runs in its own death-test child process, which must exit with code 255 and print
    // its assertion text. Loading indices 200 to 256 passes the 256 a code page holds; a 13-high
    // extra glyph passes the 12 of the 8-bit ones, on another page or the same one; 1254 and
    // Japanese have no table registered.
    const Case cases[] = {
        {"a code unit given two glyphs",
         [this](FontQuad& f) {
             Texture* page = fixture.addPage("twice", FontFixture::sizesOf(0, 64, sizeOfIndex));
             f.addSourceTexture(page, 0);
             f.addSourceTexture(page, 0);
         },
         "sym->pBaseQuad==NULL"},
        {"a page beyond the code page's 256 indices",
         [this](FontQuad& f) { f.addSourceTexture(fixture.addPage("beyond", FontFixture::sizesOf(200, 57, sizeOfIndex)), 200); },
         "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries"},
        {"an extra glyph taller than the 8-bit ones",
         [this](FontQuad& f) {
             FixtureLanguage korean(u"Korean", u"No");
             CodePointTable table = *CodePointTable::builtIn(u"1252");
             table.units.push_back(0xD55C);
             registerTable(fixture, table, u"Korean");
             f.addSourceTexture(fixture.addPage("low", FontFixture::sizesOf(0, 256, sizeOfIndex)), 0);
             f.addSourceTexture(fixture.addPage("tall", {{5, 13}}), 256);
         },
         "sym->pBaseQuad->height<=fontHeightRaw"},
        {"an extra glyph taller than the 8-bit ones of its own page",
         [this](FontQuad& f) {
             FixtureLanguage korean(u"Korean", u"No");
             CodePointTable table = *CodePointTable::builtIn(u"1252");
             table.units.push_back(0xD55C);
             registerTable(fixture, table, u"Korean");
             std::vector<IntPoint> sizes = FontFixture::sizesOf(0, 256, sizeOfIndex);
             sizes.push_back({5, 13});
             f.addSourceTexture(fixture.addPage("one", sizes), 0);
         },
         "sym->pBaseQuad->height<=fontHeightRaw"},
        {"a language whose code page has no table",
         [this](FontQuad& f) {
             FixtureLanguage turkish(u"1254");
             f.addSourceTexture(fixture.addPage("turkish", FontFixture::sizesOf(0, 8, sizeOfIndex)), 0);
         },
         "No LUT for codepage '1254'."},
        {"a Japanese language without its table",
         [this](FontQuad& f) {
             FixtureLanguage japanese(u"Japanese", u"No");
             f.addSourceTexture(fixture.addPage("japanese", FontFixture::sizesOf(0, 8, sizeOfIndex)), 0);
         },
         "No LUT for codepage 'Japanese'."},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                FontQuad doomed;
                c.load(doomed);
            },
            testing::ExitedWithCode(255), escaped(c.report))
            << c.name;
    }
}

// --- composite letters --------------------------------------------------------

TEST_F(FontQuadTest, CompositeLettersHangTheirAccentAboveTheirLine)
{
    loadFont();
    font.setupCompositeChars();
    struct Case {
        char16_t composite;
        char16_t base;
        int32_t accentIndex;
        int32_t accentX;
        int32_t accentY;
    };
    const Case cases[] = {
        // (6 + 1 - 3) / 2 = 2; acute 3 high, lower-case line 5: 3 - 5 + 1.
        {u'\u00E9', u'e', 0xB4, 2, -1},
        // (5 + 1 - 3) / 2 = 1.5, truncated; capital line 3: 3 - 3 + 1.
        {u'\u00C9', u'E', 0xB4, 1, 1},
        // The cedilla keeps its place: accent y 0.
        {u'\u00E7', u'c', 0xB8, 1, 0},
        // The accented i stands on the glyph at U+007F.
        {u'\u00ED', u'\u007F', 0xB4, 1, -1},
        {u'\u0178', u'Y', 0xA8, 0, 7},
    };
    for (const Case& c : cases) {
        const FontQuad::Symbol* symbol = font.findSymbol(c.composite);
        // A composite shares its base letter's glyph and spacing, adding only the accent quad and
        // its offsets.
        EXPECT_EQ(symbol->pBaseQuad, font.findSymbol(c.base)->pBaseQuad) << int(c.composite);
        EXPECT_EQ(symbol->pAccentQuad, glyphOfIndex(c.accentIndex)) << int(c.composite);
        EXPECT_EQ(symbol->accentX, c.accentX) << int(c.composite);
        EXPECT_EQ(symbol->accentY, c.accentY) << int(c.composite);
        EXPECT_EQ(symbol->spacing, font.findSymbol(c.base)->spacing) << int(c.composite);
    }
    // A composite measures as its base.
    EXPECT_EQ(font.measureRaw(u"\u00E9", true).x, font.measureRaw(u"e", true).x);
}

TEST(FontQuadCompositeTest, OnlyLanguagesThatAskForThemGetCompositeLetters)
{
    struct Case {
        const char16_t* codePage;
        const char16_t* composites;
        char16_t letter;
        bool bComposite;
    };
    const Case cases[] = {
        {u"1252", u"Yes", u'\u00E9', true},
        {u"1252", u"No", u'\u00E9', false},
        {u"1250", u"Yes", u'\u0104', true},   // A with ogonek
        {u"1250", u"Yes", u'\u00E9', false},  // not in the Polish list
        {u"1251", u"Yes", u'\u0439', false},  // no list for Cyrillic
    };
    for (const Case& c : cases) {
        // Each case builds its own fixture for the code page and composite setting. The page glyph
        // is taken before setupCompositeChars so the case can tell whether the letter was replaced
        // by a base glyph and accent or kept its own.
        FontFixture fixture(c.codePage, c.composites);
        FontQuad font;
        font.addSourceTexture(fixture.addPage("all", FontFixture::sizesOf(0, 256, sizeOfIndex)), 0);
        const Quad* pageGlyph = font.findSymbol(c.letter)->pBaseQuad;
        font.setupCompositeChars();
        const FontQuad::Symbol* symbol = font.findSymbol(c.letter);
        EXPECT_EQ(symbol->pAccentQuad != nullptr, c.bComposite) << int(c.letter);
        EXPECT_EQ(symbol->pBaseQuad == pageGlyph, !c.bComposite) << int(c.letter);
    }
}

TEST_F(FontQuadDeathTest, ACompositeWithoutItsAccentGlyphEndsTheGame)
{
    loadFont();
    // U+4E00 has no glyph in the two loaded pages, so the accent lookup fails and the process
    // exits with code 255.
    EXPECT_EXIT(font.setCompositeChar(u'\u01FA', u'A', u'\u4E00', FontQuad::kAutomaticAccentY),
                testing::ExitedWithCode(255), escaped("sym->pAccentQuad!=NULL"));
}

// --- measuring ------------------------------------------------------------------

TEST_F(FontQuadTest, MeasuresGlyphWidthsSpacingAndSpaces)
{
    loadFont();
    struct Case {
        std::u16string text;
        bool bTrailing;
        int32_t width;
    };
    // Each glyph counts its width plus spacing 1, and bTrailing decides whether the last glyph's
    // spacing counts: 6 + 1 + 5 = 12 for ab, 13 with it. The index-1 glyph is 5 + 1 = 6. U+0100
    // has no index in 1252, so like U+4E00 and U+FFFF it takes the space's 4.
    const Case cases[] = {
        {u"", true, 0},
        {u"ab", false, 6 + 1 + 5},
        {u"ab", true, 6 + 1 + 5 + 1},
        // The space advances by defaultAdvance and has no spacing.
        {u" ", true, 4},
        {u"a b", false, 7 + 4 + 5},
        {u"\u0001", true, 6},
        // Code units without a glyph, in a page or not, take the space's room.
        {u"\u4E00", true, 4},
        {u"a\u4E00\uFFFF\u0100b", false, 7 + 4 + 4 + 4 + 5},
    };
    for (const Case& c : cases) {
        const IntPoint size = font.measureRaw(c.text, c.bTrailing);
        EXPECT_EQ(size.x, c.width) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(size.y, 12);
    }
    // Measuring looks up code units without making their symbol pages.
    EXPECT_EQ(font.pages[0x4E], nullptr);
    EXPECT_EQ(font.pages[0xFF], nullptr);
}

TEST_F(FontQuadTest, AWidthLimitStopsBeforeTheFirstCodeUnitThatPassesIt)
{
    loadFont();
    struct Case {
        int32_t limit;
        int32_t fitting;
        int32_t width;
    };
    // Glyphs count with their spacing here: a is 7, b reaches 13 and c 19. The limit goes in as a
    // width and comes back as the number of code units that fit.
    const Case cases[] = {
        {3, 0, 0},       // smaller than the first glyph
        {7, 1, 7},       // 'a' with its spacing
        {12, 1, 7},      // 'b' would reach 13
        {13, 2, 13},
        {100, 3, 19},    // all: the limit becomes the length
    };
    for (const Case& c : cases) {
        int32_t limit = c.limit;
        EXPECT_EQ(font.measureRaw(u"abc", true, 0, &limit).x, c.width) << c.limit;
        EXPECT_EQ(limit, c.fitting) << c.limit;
    }
}

TEST_F(FontQuadTest, NegativeSpacingOfTheOutlineFaceOverlapsGlyphs)
{
    font.defaultSpacing = -1;
    loadFont();
    // With spacing -1, ab is 6 - 1 + 5 = 10, and the trailing spacing takes one more off. In a b
    // the a keeps its -1 but the space adds none: 5 + 4 + 5.
    EXPECT_EQ(font.measureRaw(u"ab", false).x, 6 - 1 + 5);
    EXPECT_EQ(font.measureRaw(u"ab", true).x, 6 - 1 + 5 - 1);
    EXPECT_EQ(font.measureRaw(u"a b", false).x, 5 + 4 + 5);
}

TEST_F(FontQuadTest, ColourCodesTakeNoRoom)
{
    loadFont();
    const int32_t plain = font.measureRaw(u"abcd", true).x;
    // A colour code is U+001E followed by a braced colour, and it adds nothing to the width
    // wherever it stands.
    EXPECT_EQ(font.measureLines(u"ab\u001E{ff0000}cd").x, plain);
    EXPECT_EQ(font.measureLines(u"\u001E{00ff00}abcd\u001E{000001}").x, plain);
    // A code cut short by the end of the text takes the rest with it.
    EXPECT_EQ(font.measureLines(u"abcd\u001E{ff").x, plain);
    EXPECT_EQ(font.measureLines(u"abcd").y, 12);
    EXPECT_EQ(font.measureLinesScaled(u"ab\u001E{ff0000}cd").x, float(plain));
}

TEST_F(FontQuadTest, SystemFontFlagMeasuresWithTheFallbackFont)
{
    loadFont();
    font.createCache();
    int32_t limit = 3;
    // With SYSTEM_FONT the limit of 3 comes back as 5, the whole length of Hello, and the size is
    // the one the fallback font measures.
    const Vec3 size = font.measureText(u"Hello", true, TextAlignment::SYSTEM_FONT, &limit);
    EXPECT_EQ(limit, 5);
    ASSERT_NE(font.pGDIFont, nullptr);
    EXPECT_EQ(font.pGDIFont->heightPixels, font.fontHeight);
    EXPECT_EQ(size.x, font.pGDIFont->measureText(u"Hello").x);
    EXPECT_EQ(size.y, font.pGDIFont->measureText(u"Hello").y);
}

TEST_F(FontQuadTest, CacheIsNamedAfterTheFontAndItsHeight)
{
    loadFont();
    font.createCache();
    ASSERT_NE(font.pCache, nullptr);
    // The cache is named after the font and its height in pixels, and its line height is one more
    // than 12; at scale 1 the design metrics equal the raw ones.
    EXPECT_EQ(font.pCache->name, u"fontTex12px");
    EXPECT_EQ(font.pCache->lineHeight, 13);
    EXPECT_EQ(font.fontHeight, 12);
    EXPECT_EQ(font.fontBaseline, 10);
    EXPECT_EQ(font.fontUppercaseLine, 3);
    EXPECT_EQ(font.fontLowercaseLine, 5);
}

TEST_F(FontQuadTest, ScaleStaysOneWhateverThePicturesSize)
{
    loadFont();
    // Even at a pixel scale of 2 by 1.5 the scale stays 1, so a limit of 13 still fits a (7) and b
    // (6) exactly.
    fixture.test.graphics->pixelScale = {2.0f, 1.5f, 1.0f};
    font.onPresentationChange();
    EXPECT_EQ(font.scaleX, 1.0f);
    EXPECT_EQ(font.scaleY, 1.0f);
    EXPECT_EQ(font.fontHeight, 12);
    int32_t limit = 13;
    EXPECT_EQ(font.measureText(u"abc", true, 0, &limit).x, 13.0f);
    EXPECT_EQ(limit, 2);
}

// --- drawing ------------------------------------------------------------------

TEST_F(FontQuadTest, AlignmentFlagsPlaceTheTextAroundItsOrigin)
{
    // Four glyphs 25 wide and 20 high without spacing: a text 100 wide.
    font.defaultSpacing = 0;
    // Every glyph is 25 x 20, so the baseline and height are 20 and WWWW is 100 wide; the capital
    // line is set to 4 before the cache is made.
    font.addSourceTexture(fixture.addPage("wide", FontFixture::sizesOf(0, 256, [](int32_t) { return IntPoint{25, 20}; })), 0);
    font.fontUppercaseLineRaw = 4;
    font.createCache();
    struct Case {
        int32_t flags;
        float left;
        float top;
    };
    // RIGHT moves left by the whole width and CENTER by half, so together -150; BOTTOM and
    // BASELINE move down by 20, VCENTER by 10.
    const Case cases[] = {
        {0, 0, 0},
        {TextAlignment::CENTER | TextAlignment::BOTTOM, -50, 20},
        {TextAlignment::RIGHT, -100, 0},
        {TextAlignment::RIGHT | TextAlignment::CENTER, -150, 0},
        {TextAlignment::VCENTER, 0, 10},
        {TextAlignment::CAPITALS_VCENTER, 0, 12},  // (4 + 20) / 2
        {TextAlignment::BASELINE, 0, 20},
    };
    for (const Case& c : cases) {
        fixture.quads().clear();
        // NO_CACHE forces one quad per glyph, so each W is checked 25 pixels after the one before.
        font.drawText({0, 0, 0}, 0xFFFFFFFF, c.flags | TextAlignment::NO_CACHE, u"WWWW");
        ASSERT_EQ(fixture.quads().size(), 4u) << c.flags;
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(fixture.quads()[k].left, c.left + 25.0f * float(k)) << c.flags;
            EXPECT_FLOAT_EQ(fixture.quads()[k].top, c.top) << c.flags;
        }
    }
}

TEST_F(FontQuadTest, ShortTextsDrawGlyphByGlyphLongOnesThroughTheCache)
{
    loadFont();
    font.createCache();
    struct Case {
        std::u16string text;
        int32_t flags;
        bool bFontCache;
        bool bDeviceCache;
        size_t quads;
    };
    // In these cases three glyphs draw one by one; four draw as one cached quad only when the
    // font's cache, the device's cache and the absence of NO_CACHE all allow it, else as four
    // quads.
    const Case cases[] = {
        {u"abc", 0, true, true, 3},
        {u"abcd", 0, true, true, 1},
        {u"abcd", TextAlignment::NO_CACHE, true, true, 4},
        {u"abcd", 0, false, true, 4},
        {u"abcd", 0, true, false, 4},
        // The space draws nothing.
        {u"a b", 0, true, true, 2},
    };
    for (const Case& c : cases) {
        font.bCacheEnabled = c.bFontCache;
        fixture.test.graphics->bEnableFontCache = c.bDeviceCache;
        fixture.quads().clear();
        font.drawText({10, 20, 0}, 0xFF00FF00, c.flags, c.text);
        ASSERT_EQ(fixture.quads().size(), c.quads) << std::string(c.text.begin(), c.text.end()) << " " << c.flags;
        EXPECT_FLOAT_EQ(fixture.quads()[0].left, 10.0f);
        EXPECT_FLOAT_EQ(fixture.quads()[0].top, 20.0f);
        EXPECT_EQ(fixture.quads()[0].colour, 0xFF00FF00u);
    }
}

TEST_F(FontQuadTest, AccentsAreDrawnOverTheirBaseFirst)
{
    loadFont();
    font.setupCompositeChars();
    // The quads come out as the acute, a, then e. The e stands after a's 6 + 1; the acute moves
    // right by accentX 2, and its top is 50 + accentY -1 = 49.
    font.drawText({100, 50, 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, u"a\u00E9");
    ASSERT_EQ(fixture.quads().size(), 3u);
    const DrawnQuad& accent = fixture.quads()[0];
    const DrawnQuad& e = fixture.quads()[2];
    EXPECT_FLOAT_EQ(e.left, 100.0f + 7.0f);
    EXPECT_FLOAT_EQ(accent.left, e.left + 2.0f);
    EXPECT_FLOAT_EQ(accent.top, 50.0f - 1.0f);
    EXPECT_FLOAT_EQ(accent.width, 3.0f);
}

TEST_F(FontQuadTest, ShadowIsDrawnFirstOnlyWhileTheDeviceShowsShadows)
{
    loadFont();
    for (bool bShadows : {false, true}) {
        // With shadows the ab is drawn twice, first at the label's place plus the offset, (32,
        // 37), in the shadow colour, then at (30, 40) in the label's colour; without them only the
        // second draw happens.
        fixture.test.graphics->bTextShadows = bShadows;
        fixture.quads().clear();
        Renderable label;
        label.color = 0xFFFFFF00;
        label.setPosition({30, 40, 0});
        font.drawTextShadowed(&label, 0, {2, -3, 0}, 0x80000000, u"ab");
        ASSERT_EQ(fixture.quads().size(), bShadows ? 4u : 2u);
        if (bShadows) {
            EXPECT_EQ(fixture.quads()[0].colour, 0x80000000u);
            EXPECT_FLOAT_EQ(fixture.quads()[0].left, 32.0f);
            EXPECT_FLOAT_EQ(fixture.quads()[0].top, 37.0f);
        }
        EXPECT_EQ(fixture.quads().back().colour, 0xFFFFFF00u);
        EXPECT_FLOAT_EQ(fixture.quads()[fixture.quads().size() - 2].left, 30.0f);
        // The renderable is back where it was, in its colour.
        EXPECT_EQ(label.color, 0xFFFFFF00u);
        EXPECT_FLOAT_EQ(label.position.x, 30.0f);
    }
}

TEST_F(FontQuadTest, ShadowedTextAtAPointIsCentredAboveIt)
{
    loadFont();
    // ab is 6 + 1 + 5 = 12 wide, so centring puts it at -6, and its top lands at 12, the font
    // height. Only two quads come out, so no shadow is drawn here.
    font.drawShadowedTextAt({0, 0, 0}, 0xFFFFFFFF, {0, -2, 0}, 0x40000000, u"ab");
    ASSERT_EQ(fixture.quads().size(), 2u);
    EXPECT_FLOAT_EQ(fixture.quads()[0].left, -6.0f);  // 12 wide
    EXPECT_FLOAT_EQ(fixture.quads()[0].top, 12.0f);
}

TEST_F(FontQuadTest, CodeUnitsWithoutAGlyphDrawAsEmptySpace)
{
    loadFont();
    font.createCache();
    // A lone CJK unit, four of them, or U+0100, U+FFFF and an unpaired high surrogate draw no quad
    // at all.
    for (const std::u16string& text : {std::u16string(u"\u4E00"), std::u16string(u"\u4E00\u4E01\u4E02\u4E03"),
                                       std::u16string{u'\u0100', u'\uFFFF', char16_t(0xD800)}}) {
        fixture.quads().clear();
        font.drawText({0, 0, 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, text);
        EXPECT_TRUE(fixture.quads().empty());
    }
    // Between glyphs they leave a gap as wide as a space, drawn one by one or
    // through the cache.
    struct Case {
        const char* how;
        std::u16string text;
        int32_t flags;
        std::vector<float> lefts;
    };
    // The gap is the 4 of a space: b starts at 7 + 4 = 11, or 7 + 4 + 4 = 15 after two such units.
    const Case cases[] = {
        {"glyph by glyph", u"a\u4E00b", TextAlignment::NO_CACHE, {0, 11}},
        {"glyph by glyph, two", u"a\u4E00\u0100b", TextAlignment::NO_CACHE, {0, 15}},
        {"as a space", u"a b", TextAlignment::NO_CACHE, {0, 11}},
    };
    for (const Case& c : cases) {
        fixture.quads().clear();
        font.drawText({0, 0, 0}, 0xFFFFFFFF, c.flags, c.text);
        ASSERT_EQ(fixture.quads().size(), c.lefts.size()) << c.how;
        for (size_t i = 0; i < c.lefts.size(); ++i)
            EXPECT_FLOAT_EQ(fixture.quads()[i].left, c.lefts[i]) << c.how << " " << i;
    }
    // A cached line has the same gaps: 'a', a gap, 'b', a gap, 'c' with its spacing.
    fixture.quads().clear();
    font.drawText({0, 0, 0}, 0xFFFFFFFF, 0, u"a\u4E00b\u4E01c");
    ASSERT_EQ(fixture.quads().size(), 1u);
    // The cached line is 7 + 4 + 6 + 4 + 6 = 27 wide, counting c's trailing spacing, and drawing
    // it still allocates no symbol pages for 0x4E or 0xD8.
    EXPECT_FLOAT_EQ(fixture.quads()[0].width, float(7 + 4 + 6 + 4 + 6));
    EXPECT_EQ(font.pages[0x4E], nullptr);
    EXPECT_EQ(font.pages[0xD8], nullptr);
}

// --- the fonts the build makes ----------------------------------------------------

// The archives beside the programs hold every face of the Latin code pages;
// loaded the way the game loads them, "Ąé Ü ł" in Polish draws the composite
// A with ogonek and the page glyphs of é, Ü and ł.
TEST(FontQuadArchiveTest, PolishPagesFromTheArchiveDrawAccentedLetters)
{
    FontFixture fixture(u"1250", u"Yes");
    fixture.files.bUseWad = true;
    // The archive beside the program for code page 1250 is opened so the faces load from it.
    fixture.files.useWad(getProgramFolder() + u"QZ7.dat.1250");
    const CodePointTable table = *CodePointTable::builtIn(u"1250");
    // A unit's code index is its position in the built-in table; a unit absent from it yields the
    // table's size.
    auto indexOf = [&](char16_t unit) {
        return int32_t(std::find(table.units.begin(), table.units.end(), unit) - table.units.begin());
    };

    for (const GameFace& face : kGameFaces) {
        SCOPED_TRACE(face.fileName);
        std::vector<Texture*> pages;
        const std::unique_ptr<FontQuad> loaded = loadGameFont(face, u"1250", fixture.pages, pages);
        ASSERT_FALSE(pages.empty());
        FontQuad& font = *loaded;
        // The tiny face is expected to draw the A with ogonek from its own page glyph; the other
        // faces compose it from A and the ogonek.
        const bool bComposites = !face.bTiny;
        if (face.bTiny) {
            EXPECT_EQ(pages.size(), 1u) << "the tiny face is one page";
        }
        EXPECT_EQ(font.nextSymbolToLoad, 256);

        // The page glyph of a code unit: its code index counted through the pages.
        auto pageGlyph = [&](char16_t unit) -> Quad* {
            int32_t k = indexOf(unit);
            for (Texture* page : pages) {
                if (k < int32_t(page->skins.size()))
                    return static_cast<Quad*>(page->skins[size_t(k)]);
                k -= int32_t(page->skins.size());
            }
            return nullptr;
        };
        auto isDrawOf = [](const DrawnQuad& drawn, const Quad* glyph) {
            return drawn.texture == glyph->pTexture->dxTexture && drawn.u == glyph->uvRect.uLeft &&
                   drawn.v == glyph->uvRect.vTop && drawn.width == glyph->width && drawn.height == glyph->height;
        };

        fixture.quads().clear();
        font.drawText({0, 0, 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, u"\u0104\u00E9 \u00DC \u0142");
        std::vector<const Quad*> expected;
        if (bComposites)
            expected.push_back(pageGlyph(u'\u02DB'));  // the ogonek, drawn first
        for (char16_t unit : {bComposites ? u'A' : u'\u0104', u'\u00E9', u'\u00DC', u'\u0142'})
            expected.push_back(pageGlyph(unit));
        ASSERT_EQ(fixture.quads().size(), expected.size());
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_TRUE(isDrawOf(fixture.quads()[k], expected[k])) << "draw " << k;
        if (bComposites) {
            // The ogonek hangs from the A's top edge, centred on its box.
            const DrawnQuad& ogonek = fixture.quads()[0];
            const DrawnQuad& a = fixture.quads()[1];
            EXPECT_FLOAT_EQ(ogonek.top, a.top);
            // The offset is the same truncated (base width + 1 - accent width) / 2 that composite
            // letters use across.
            EXPECT_FLOAT_EQ(ogonek.left, a.left + float(int32_t((a.width + 1.0f - ogonek.width) * 0.5f)));
        }
        // Every glyph hangs from the text's top, and fits the font's height.
        for (const DrawnQuad& drawn : fixture.quads()) {
            EXPECT_FLOAT_EQ(drawn.top, 0.0f);
            EXPECT_LE(drawn.height, float(font.fontHeightRaw));
        }
    }
}

// Every face carries the icons at their code points, the tiny one too: the
// ship's speech bubble names the arrow keys by them. Loaded the way the game
// loads it, each icon draws one glyph, as wide as the text measures.
TEST(FontQuadArchiveTest, EveryFaceFromTheArchiveDrawsTheIcons)
{
    FontFixture fixture(u"1252", u"Yes");
    fixture.files.bUseWad = true;
    fixture.files.useWad(getProgramFolder() + u"QZ7.dat.1252");
    for (const GameFace& face : kGameFaces) {
        std::vector<Texture*> pages;
        const std::unique_ptr<FontQuad> font = loadGameFont(face, u"1252", fixture.pages, pages);
        ASSERT_FALSE(pages.empty()) << face.fileName;
        // Code points U+0001 to U+000D each draw exactly one quad, and without trailing spacing
        // the measured width equals that quad's width.
        for (char16_t icon = 0x01; icon <= 0x0D; ++icon) {
            SCOPED_TRACE(std::string(face.fileName) + " U+" + codeUnitHex(icon));
            const std::u16string text(1, icon);
            fixture.quads().clear();
            font->drawText({0, 0, 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, text);
            ASSERT_EQ(fixture.quads().size(), 1u);
            EXPECT_GT(fixture.quads()[0].width, 0.0f);
            EXPECT_FLOAT_EQ(fixture.quads()[0].width, font->measureText(text, false).x);
        }
    }
}

// The Japanese and Korean archives hold every face with its extra pages and
// the code page's table; loaded the way the game loads them, no glyph beyond
// code index 255 is taller than the face, and a word of the row draws the
// page glyphs of its code units one after the other.
TEST(FontQuadArchiveTest, JapaneseAndKoreanPagesFromTheArchivesDrawTheirWords)
{
    struct Case {
        const char16_t* codePage;
        std::u16string word;
    };
    const Case cases[] = {
        {u"Japanese", (*kBuiltInTextRows[LANGUAGE_JAPANESE])[STR_CUTSCENEINTRO1X3]},  // 現在地
        {u"Korean", (*kBuiltInTextRows[LANGUAGE_KOREAN])[STR_CUTSCENEINTRO1X3]},      // 현재 위치
    };
    for (const Case& c : cases) {
        FontFixture fixture(c.codePage, u"No");
        fixture.files.bUseWad = true;
        fixture.files.useWad(getProgramFolder() + u"QZ7.dat." + c.codePage);
        for (const GameFace& face : kGameFaces) {
            SCOPED_TRACE(wideToUtf8(c.codePage) + " " + face.fileName);
            std::vector<Texture*> pages;
            const std::unique_ptr<FontQuad> loaded = loadGameFont(face, c.codePage, fixture.pages, pages);
            ASSERT_FALSE(pages.empty());
            FontQuad& font = *loaded;
            const CodePointTable table = CodePointTable::forCodePage(c.codePage);
            // The tiny face is one page reaching past index 255, while every other face loads all
            // the table's indices; glyphs from index 256 on must fit fontHeightRaw.
            if (face.bTiny) {
                EXPECT_EQ(pages.size(), 1u) << "the tiny face is one page";
                EXPECT_GT(font.nextSymbolToLoad, 256) << "its page reaches beyond code index 255";
            } else {
                EXPECT_EQ(font.nextSymbolToLoad, table.units.size());
            }
            for (size_t index = 256; index < font.nextSymbolToLoad; ++index)
                EXPECT_LE(font.findSymbol(table.units[index])->pBaseQuad->height, float(font.fontHeightRaw)) << index;

            // The page glyph of a code unit: its code index counted through the pages.
            auto pageGlyph = [&](char16_t unit) -> Quad* {
                int32_t k = int32_t(std::find(table.units.begin(), table.units.end(), unit) - table.units.begin());
                for (Texture* page : pages) {
                    if (k < int32_t(page->skins.size()))
                        return static_cast<Quad*>(page->skins[size_t(k)]);
                    k -= int32_t(page->skins.size());
                }
                return nullptr;
            };
            fixture.quads().clear();
            font.drawText({0, 0, 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, c.word);
            float pen = 0.0f;
            size_t drawn = 0;
            // The pen advances by advanceRaw with spacing for every unit, spaces included, while
            // only non-space units take a quad, so drawn counts quads and pen gives each one's
            // expected left.
            for (char16_t unit : c.word) {
                if (unit != u' ') {
                    const Quad* glyph = pageGlyph(unit);
                    ASSERT_NE(glyph, nullptr);
                    ASSERT_LT(drawn, fixture.quads().size());
                    const DrawnQuad& quad = fixture.quads()[drawn++];
                    EXPECT_EQ(quad.texture, glyph->pTexture->dxTexture);
                    EXPECT_EQ(quad.u, glyph->uvRect.uLeft);
                    EXPECT_EQ(quad.v, glyph->uvRect.vTop);
                    EXPECT_FLOAT_EQ(quad.width, glyph->width);
                    EXPECT_FLOAT_EQ(quad.left, pen);
                    EXPECT_FLOAT_EQ(quad.top, 0.0f);
                    EXPECT_GT(quad.width, float(font.defaultAdvance)) << "a CJK glyph is wider than a space";
                }
                pen += float(font.advanceRaw(unit, true));
            }
            EXPECT_EQ(drawn, fixture.quads().size());
        }
    }
}

// Every code unit of every row has a glyph in every face of its code page
// that shows it (the tiny face shows the speech bubbles and bonus titles), so
// that a new text cannot lose a character unnoticed.
TEST(FontQuadArchiveTest, EveryCodeUnitOfEveryRowHasAGlyphInItsCodePagesFaces)
{
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        const TextRow& texts = *kBuiltInTextRows[size_t(row)];
        // For each language row the code page and composite setting come from the row itself, and
        // the matching archive is opened.
        const std::u16string codePage = texts[STR_LANGUAGECODEPAGE];
        SCOPED_TRACE(std::string(kLanguageCodes[size_t(row)]) + " " + wideToUtf8(codePage));
        FontFixture fixture(codePage.c_str(), texts[STR_LANGUAGECOMPOSITECHARS]);
        fixture.files.bUseWad = true;
        fixture.files.useWad(getProgramFolder() + u"QZ7.dat." + codePage);
        std::u16string rowUnits;
        for (const char16_t* text : texts)
            rowUnits += text;
        // The tiny face is checked only against the units GlyphSet collects for it; every other
        // face against all units of the row's texts.
        const std::u16string tinyUnits = GlyphSet::ofTextRows(kBuiltInTextRows, codePage).tinyFaceUnits;
        for (const GameFace& face : kGameFaces) {
            std::vector<Texture*> pages;
            const std::unique_ptr<FontQuad> font = loadGameFont(face, codePage, fixture.pages, pages);
            ASSERT_FALSE(pages.empty()) << face.fileName;
            // A set sorts and deduplicates the missing units, and the space is exempt since it has
            // no glyph quad; comparing the joined U+ codes to an empty string lists them all on
            // failure.
            std::set<char16_t> missing;
            for (char16_t unit : face.bTiny ? tinyUnits : rowUnits) {
                const FontQuad::Symbol* symbol = font->findSymbol(unit);
                if (unit != u' ' && (!symbol || !symbol->pBaseQuad))
                    missing.insert(unit);
            }
            std::string named;
            for (char16_t unit : missing)
                named += " U+" + codeUnitHex(unit);
            EXPECT_EQ(named, "") << face.fileName << " has no glyph for these";
        }
    }
}
