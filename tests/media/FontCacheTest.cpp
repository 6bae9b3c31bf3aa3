// The glyph cache: lines of its textures, their time-to-live, long texts over
// several linked lines with border columns at the seams, bitmap-font texts
// copied glyph by glyph, and the device loss that empties it.

#include "media/FontCache.h"

#include "core/ByteBuffer.h"
#include "core/EngineMode.h"
#include "core/KivCore.h"
#include "core/MemoryIniFile.h"
#include "media/FontCacheEntry.h"
#include "media/FontQuad.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The colour of every texel of the test glyph; the bitmap-font tests look for it in the cache
// texture.
constexpr UColor kGlyphColour = 0xFF112233;

class FontCacheTest : public ::testing::Test {
protected:
    // The cache reaches the engine through the global kivCore, so each test sets it here and
    // clears it on teardown. That way no later code sees an engine that has been destroyed.
    FontCacheTest() { kivCore = &engine; }
    ~FontCacheTest() override { kivCore = nullptr; }

    // Walks the children of entries in order; every child is one line of a texture.
    std::vector<FontCacheEntry*> linesOf(const FontCache& cache) const
    {
        std::vector<FontCacheEntry*> lines;
        for (KivBase* child = cache.entries.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            lines.push_back(static_cast<FontCacheEntry*>(child));
        return lines;
    }
    std::vector<Texture*> texturesOf(const FontCache& cache) const
    {
        std::vector<Texture*> textures;
        for (KivBase* child = cache.textures.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            textures.push_back(static_cast<Texture*>(child));
        return textures;
    }
    // Follows a text's lines through pNext. The cap of 100 keeps a chain that loops from hanging
    // the test.
    static std::vector<FontCacheEntry*> chainOf(FontCacheEntry* first)
    {
        std::vector<FontCacheEntry*> chain;
        for (FontCacheEntry* line = first; line && chain.size() < 100; line = line->pNext)
            chain.push_back(line);
        return chain;
    }
    // Reads a texel from the saved image of a line's texture, which textures made with KEEP_SOURCE
    // keep.
    static UColor texel(const FontCacheEntry& line, int x, int y)
    {
        return line.pQuad->pTexture->getSavedSourceData()->row(y)[x];
    }

    TestGraphics<> graphics;
    KivCore engine;
};

// Coverage that says where it is, never 0: a misplaced column shows.
std::vector<uint8_t> numberedCoverage(int width, int height)
{
    // Each value is 1 + (7x + 31y) mod 255, so it lies in 1 to 255 and neighbouring columns differ
    // by 7.
    std::vector<uint8_t> coverage(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            coverage[size_t(y * width + x)] = uint8_t(1 + (x * 7 + y * 31) % 255);
    return coverage;
}

}  // namespace

TEST_F(FontCacheTest, ATextureIsCutIntoLinesOfTheLineHeight)
{
    struct Case {
        int32_t lineHeight;
        bool bWhite;
        size_t lines;
        UColor cleared;
    };
    // A raw height of 19: lines of 20, 12 to a texture, the last 16 rows unused.
    const Case cases[] = {{20, false, 12, 0x00000000}, {13, true, 19, 0x00FFFFFF}, {256, false, 1, 0x00000000}};
    for (const Case& c : cases) {
        FontCache cache(c.lineHeight, c.bWhite, u"Test19px");
        FontCacheEntry* first = cache.createCacheTexture();
        const std::vector<FontCacheEntry*> lines = linesOf(cache);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(first, lines.front());
        for (size_t o = 0; o < lines.size(); ++o) {
            const IntRect& rect = lines[o]->cacheBounds;
            EXPECT_EQ(rect.left, 0);
            EXPECT_EQ(rect.top, int32_t(o) * c.lineHeight);
            EXPECT_EQ(rect.bottom, int32_t(o + 1) * c.lineHeight);
            EXPECT_EQ(rect.right, 256);
            EXPECT_TRUE(lines[o]->bPrimaryLine);
            // A new line is free and starts a text of its own.
            EXPECT_EQ(lines[o]->lastUsedFrame, FontCacheEntry::kFree);
        }
        const MemoryImageFile& image = *texturesOf(cache)[0]->getSavedSourceData();
        EXPECT_EQ(image.row(0)[0], c.cleared);
        EXPECT_EQ(image.row(255)[255], c.cleared);
    }
}

TEST_F(FontCacheTest, TexturesAreNamedByCacheAndNumber)
{
    FontCache cache(20, false, u"Test19px");
    cache.createCacheTexture();
    cache.createCacheTexture();
    const std::vector<Texture*> textures = texturesOf(cache);
    ASSERT_EQ(textures.size(), 2u);
    // Each texture is named after the cache name with its index in brackets, counting up within
    // the cache.
    EXPECT_EQ(textures[0]->name, u"FontCacheTexTest19px[0]");
    EXPECT_EQ(textures[1]->name, u"FontCacheTexTest19px[1]");
    EXPECT_EQ(textures[0]->width, 256);
    // Textures are 256 wide and keep their source image, so lines can be written and read back.
    EXPECT_EQ(textures[0]->flags, Texture::KEEP_SOURCE);
}

TEST_F(FontCacheTest, ALineTallerThanATextureEndsTheGame)
{
    FontCache cache(257, false, u"Huge");
    // A line of 257 rows cannot fit a 256-row texture. The failed check ends the game with exit
    // code 255 and the check's text.
    EXPECT_EXIT(cache.createCacheTexture(), testing::ExitedWithCode(255), "result!=NULL");
}

TEST_F(FontCacheTest, ALineDrawnInAFrameIsReusedOnlyAfterItsTimeToLive)
{
    FontCache cache(20, false, u"T");
    const std::vector<uint8_t> coverage = numberedCoverage(30, 19);
    // A line touched in frame 10 is still taken in frame 11, so getFreeEntry hands out another
    // line and findText still finds "first". In frame 12 getFreeEntry returns that line again, and
    // its text is no longer found.
    engine.frameCounter = 10;
    FontCacheEntry* line = cache.addTextFromGDI(coverage.data(), u"first", 30, 19);
    line->touch();

    engine.frameCounter = 11;
    FontCacheEntry* other = cache.getFreeEntry();
    EXPECT_NE(other, line);
    other->touch();
    EXPECT_EQ(cache.findText(u"first"), line);

    engine.frameCounter = 12;
    EXPECT_EQ(cache.getFreeEntry(), line);
    EXPECT_EQ(cache.findText(u"first"), nullptr);
}

TEST_F(FontCacheTest, TimeToLiveComesFromTheConfigurationAndLastsAtLeastAFrame)
{
    struct Case {
        const char* file;
        int32_t timeToLive;
        std::u16string stored;
    };
    const Case cases[] = {
        {"", 2, u"2"},  // missing: the default is written
        {"[FontCache]\ncacheTTLframes=5\n", 5, u"5"},
        {"[FontCache]\ncacheTTLframes=0\n", 1, u"0"},
        {"[FontCache]\ncacheTTLframes=-7\n", 1, u"-7"},
    };
    for (const Case& c : cases) {
        const std::string text = c.file;
        ByteBuffer bytes;
        bytes.append(text.data(), uint32_t(text.size()));
        // A fresh configuration is installed before each cache is made, and each cache's
        // time-to-live is read right after it is built.
        engine.pConfiguration = std::make_unique<MemoryIniFile>(bytes);
        FontCache cache(20, false, u"T");
        EXPECT_EQ(cache.cacheTTLframes, c.timeToLive) << c.file;
        EXPECT_EQ(engine.pConfiguration->getString(u"FontCache", u"cacheTTLframes"), c.stored);
    }
}

TEST_F(FontCacheTest, AWideRenderingFillsLinkedLinesWithBorderColumnsAtTheSeams)
{
    FontCache cache(20, true, u"T");
    constexpr int kWidth = 600;
    constexpr int kHeight = 19;
    const std::vector<uint8_t> coverage = numberedCoverage(kWidth, kHeight);
    // The expected texel of a white cache: the coverage becomes the alpha byte over white.
    auto alphaAt = [&](int x, int y) { return UColor(coverage[size_t(y * kWidth + x)]) << 24 | 0x00FFFFFF; };

    FontCacheEntry* first = cache.addTextFromGDI(coverage.data(), u"wide text", kWidth, kHeight);
    const std::vector<FontCacheEntry*> chain = chainOf(first);
    ASSERT_EQ(chain.size(), 3u);
    // A line is 256 wide with one border column on each side, so it holds 254 coverage columns.
    // Since 600 = 254 + 254 + 92, the text takes three linked lines whose slices start at 0, 254
    // and 508.
    const int sliceLefts[] = {0, 254, 508};
    const int sliceWidths[] = {254, 254, 92};
    for (size_t k = 0; k < chain.size(); ++k) {
        const FontCacheEntry& line = *chain[k];
        // Only the first line is primary and holds the text; the other lines are reached through
        // its pNext chain.
        EXPECT_EQ(line.bPrimaryLine, k == 0);
        EXPECT_EQ(line.text, k == 0 ? u"wide text" : u"");
        // The quad starts one column in, past the left border.
        EXPECT_EQ(line.pQuad->sourceRect.left, line.cacheBounds.left + 1);
        EXPECT_FLOAT_EQ(line.pQuad->width, float(sliceWidths[k]));
        EXPECT_FLOAT_EQ(line.pQuad->height, float(kHeight));
        const int left = line.cacheBounds.left;
        const int top = line.cacheBounds.top;
        for (int y = 0; y < kHeight; ++y) {
            for (int c = 0; c < sliceWidths[k]; ++c)
                ASSERT_EQ(texel(line, left + 1 + c, top + y), alphaAt(sliceLefts[k] + c, y)) << k << ":" << c;
            // The column before the slice, and the one after it, from the neighbours.
            const UColor before = k == 0 ? 0x00FFFFFF : alphaAt(sliceLefts[k] - 1, y);
            EXPECT_EQ(texel(line, left, top + y), before);
            // At a seam the border column repeats the neighbouring slice's column, such as column
            // 254 after the first line. Past column 599, and before the first line, the border is
            // transparent white.
            const int after = sliceLefts[k] + sliceWidths[k];
            const UColor afterColour = after < kWidth ? alphaAt(after, y) : 0x00FFFFFF;
            EXPECT_EQ(texel(line, left + 1 + sliceWidths[k], top + y), afterColour);
        }
    }
}

TEST_F(FontCacheTest, TextsTakenInOneFrameNeverShareLines)
{
    ByteBuffer bytes;
    // Both texts are added in frame 3 with the shortest time-to-live. This checks that lines taken
    // for the first text are not handed out again for the second.
    const std::string text = "[FontCache]\ncacheTTLframes=1\n";
    bytes.append(text.data(), uint32_t(text.size()));
    engine.pConfiguration = std::make_unique<MemoryIniFile>(bytes);
    FontCache cache(20, true, u"T");
    const std::vector<uint8_t> coverage = numberedCoverage(1000, 19);
    engine.frameCounter = 3;
    FontCacheEntry* a = cache.addTextFromGDI(coverage.data(), u"a", 1000, 19);
    FontCacheEntry* b = cache.addTextFromGDI(coverage.data(), u"b", 1000, 19);
    std::set<FontCacheEntry*> seen;
    for (FontCacheEntry* first : {a, b})
        for (FontCacheEntry* line : chainOf(first))
            EXPECT_TRUE(seen.insert(line).second) << "a line holds two parts";
    // 1000 columns at 254 per line need 4 lines, because 3 * 254 = 762 < 1000 <= 1016. Two texts
    // therefore hold 8 different lines.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(cache.findText(u"a"), a);
    EXPECT_EQ(cache.findText(u"b"), b);
}

TEST_F(FontCacheTest, FindsExactTextsOnly)
{
    FontCache cache(20, true, u"T");
    const std::vector<uint8_t> coverage = numberedCoverage(10, 19);
    FontCacheEntry* line = cache.addTextFromGDI(coverage.data(), u"Score", 10, 19);
    // A repeated lookup finds the same line. The match is exact: a different case, a prefix or the
    // empty text is not found.
    EXPECT_EQ(cache.findText(u"Score"), line);
    EXPECT_EQ(cache.findText(u"Score"), line);
    EXPECT_EQ(cache.findText(u"score"), nullptr);
    EXPECT_EQ(cache.findText(u"Scor"), nullptr);
    EXPECT_EQ(cache.findText(u""), nullptr);
}

TEST_F(FontCacheTest, ReleasingALineFreesItsWholeTextToTransparentWhite)
{
    struct Case {
        const char* what;
        int lineHeight;
        int width;
        size_t lines;
        size_t textures;
    };
    // 400 columns take 2 lines of 20 rows. At 128 rows a texture holds 2 lines, so 600 columns
    // over 3 lines need a second texture.
    const Case cases[] = {
        {"two lines of one texture", 20, 400, 2, 1},
        // Two lines of 128 fill a texture: the third goes on in a second one.
        {"three lines over two textures", 128, 600, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontCache cache(c.lineHeight, false, u"T");
        const std::vector<uint8_t> coverage = numberedCoverage(c.width, 19);
        FontCacheEntry* first = cache.addTextFromGDI(coverage.data(), u"long", c.width, 19);
        const std::vector<FontCacheEntry*> chain = chainOf(first);
        ASSERT_EQ(chain.size(), c.lines);
        ASSERT_EQ(texturesOf(cache).size(), c.textures);
        EXPECT_EQ(chain.back()->pQuad->pTexture, texturesOf(cache).back());
        // The cache's last line is not part of the text, and its content must survive the release.
        const FontCacheEntry* unused = linesOf(cache).back();
        ASSERT_EQ(std::count(chain.begin(), chain.end(), unused), 0);
        const UColor unusedBefore = texel(*unused, 5, unused->cacheBounds.top + 5);

        // Releasing the first line frees its whole chain. Each line is unlinked, emptied, marked
        // kFree and cleared to 0x00FFFFFF, even though this cache is not white.
        first->release();
        for (FontCacheEntry* line : chain) {
            EXPECT_TRUE(line->bPrimaryLine);
            EXPECT_EQ(line->pNext, nullptr);
            EXPECT_TRUE(line->text.empty());
            EXPECT_EQ(line->lastUsedFrame, FontCacheEntry::kFree);
            for (int y : {0, 5, 18})
                for (int x = 0; x < 256; ++x)
                    ASSERT_EQ(texel(*line, x, line->cacheBounds.top + y), 0x00FFFFFFu) << x << "," << y;
        }
        EXPECT_EQ(texel(*unused, 5, unused->cacheBounds.top + 5), unusedBefore) << "a line of no text";
        EXPECT_EQ(cache.findText(u"long"), nullptr);
    }
}

TEST_F(FontCacheTest, DeviceLossEmptiesTheCacheAndTexturesAreNumberedAnew)
{
    FontCache cache(20, true, u"T");
    const std::vector<uint8_t> coverage = numberedCoverage(10, 19);
    cache.addTextFromGDI(coverage.data(), u"kept", 10, 19);
    cache.onKIVmodeChange(MODE_OK, MODE_PAUSED);  // focus lost: nothing goes
    EXPECT_NE(cache.findText(u"kept"), nullptr);

    // The change to MODE_FROZEN drops every line and texture, and numbering of new textures starts
    // again at 0.
    cache.onKIVmodeChange(MODE_PAUSED, MODE_FROZEN);
    EXPECT_TRUE(linesOf(cache).empty());
    EXPECT_TRUE(texturesOf(cache).empty());
    EXPECT_EQ(cache.findText(u"kept"), nullptr);
    cache.addTextFromGDI(coverage.data(), u"kept", 10, 19);
    ASSERT_EQ(texturesOf(cache).size(), 1u);
    EXPECT_EQ(texturesOf(cache)[0]->name, u"FontCacheTexT[0]");
}

// A bitmap font of one glyph, "A", 8 wide and 10 tall on a page that keeps its image.
class FontCacheFontQuadTest : public FontCacheTest {
protected:
    // The 64 by 16 page is cleared, and its first 10 rows and 8 columns are filled with
    // kGlyphColour as the glyph A.
    FontCacheFontQuadTest() : page(64, 16, Texture::KEEP_SOURCE)
    {
        MemoryImageFile& image = *page.getSavedSourceData();
        image.clear();
        const IntRect glyphRect{0, 0, 10, 8};
        image.clear(&glyphRect);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 8; ++x)
                image.row(y)[x] = kGlyphColour;
        glyph.pTexture = &page;
        glyph.setSourceRect(glyphRect);
        glyph.setAlignment(7);
        FontQuad::Symbol& symbol = font.getSymbol(u'A');
        symbol.pBaseQuad = &glyph;
        // A pen step is the glyph's 8 columns plus this spacing, so 9; the font's raw height of 10
        // fits a cache line of 11.
        symbol.spacing = 1;
        font.fontHeightRaw = 10;
    }

    Texture page;
    Quad glyph;
    FontQuad font;
    FontCache cache{11, false, u"Page10px"};
};

TEST_F(FontCacheFontQuadTest, GlyphsAreCopiedSideBySideAndTheQuadCoversThem)
{
    // A at 1, A at 10, the space (no glyph, 4) at 19, A at 23, then B, which
    // has no glyph either: an empty gap of 4 up to 36.
    FontCacheEntry* line = cache.addTextFromFontQuad(font, u"AA AB");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->pNext, nullptr);
    const int top = line->cacheBounds.top;
    for (int x : {1, 8, 10, 17, 23, 30})
        EXPECT_EQ(texel(*line, x, top), kGlyphColour) << x;
    for (int x : {0, 9, 18, 19, 22, 31, 32, 35})
        EXPECT_EQ(texel(*line, x, top), 0u) << x;
    EXPECT_EQ(texel(*line, 1, top + 9), kGlyphColour);
    // The quad covers columns 1 to 36, so its width is 35 and u runs from 1/256 to 36/256. v spans
    // the 10 glyph rows of the line.
    EXPECT_FLOAT_EQ(line->pQuad->uvRect.uLeft, 1.0f / 256);
    EXPECT_FLOAT_EQ(line->pQuad->uvRect.uRight, 36.0f / 256);
    EXPECT_FLOAT_EQ(line->pQuad->uvRect.vTop, float(top) / 256);
    EXPECT_FLOAT_EQ(line->pQuad->uvRect.vBottom, float(top + 10) / 256);
    EXPECT_FLOAT_EQ(line->pQuad->width, 35.0f);
    EXPECT_FLOAT_EQ(line->pQuad->height, 10.0f);
}

TEST_F(FontCacheFontQuadTest, ALongTextGoesOnInTheNextLine)
{
    // 9 pixels a glyph from x = 1: the 28th ends at 253, the 29th would reach the border.
    const std::u16string text(40, u'A');
    const std::vector<FontCacheEntry*> chain = chainOf(cache.addTextFromFontQuad(font, text));
    ASSERT_EQ(chain.size(), 2u);
    // 28 glyphs of 9 columns give 252 in the first line, and the other 12 give 108 in the second;
    // the text is kept on the first line only.
    EXPECT_FLOAT_EQ(chain[0]->pQuad->width, 28.0f * 9);
    EXPECT_FLOAT_EQ(chain[1]->pQuad->width, 12.0f * 9);
    EXPECT_EQ(chain[0]->text, text);
    EXPECT_FALSE(chain[1]->bPrimaryLine);
}

TEST_F(FontCacheFontQuadTest, AGlyphPulledBackByNegativeSpacingStillStaysInsideTheLine)
{
    font.getSymbol(u'A').spacing = -6;  // 8 wide, 2 to the next pen
    const std::u16string text(200, u'A');
    // Even with a pen step of 2, each glyph needs all 8 of its columns inside the line, and 200
    // glyphs take two lines.
    const std::vector<FontCacheEntry*> chain = chainOf(cache.addTextFromFontQuad(font, text));
    ASSERT_EQ(chain.size(), 2u);
    // The last glyph of the first line ends before the right border column.
    EXPECT_EQ(texel(*chain[0], 254, chain[0]->cacheBounds.top), 0u);
}

TEST_F(FontCacheFontQuadTest, AGlyphWiderThanALineEndsTheGame)
{
    // A 300-wide glyph on a 512-wide page cannot fit in a 256-wide line. No glyph is copied, and
    // the failed check ends the game with exit code 255.
    Texture widePage(512, 16, Texture::KEEP_SOURCE | Texture::ALLOW_512);
    widePage.getSavedSourceData()->clear();
    Quad wide;
    wide.pTexture = &widePage;
    wide.setSourceRect(IntRect{0, 0, 10, 300});
    font.getSymbol(u'W').pBaseQuad = &wide;
    EXPECT_EXIT(cache.addTextFromFontQuad(font, u"WWWW"), testing::ExitedWithCode(255), "numCharsBlitted>0");
}
