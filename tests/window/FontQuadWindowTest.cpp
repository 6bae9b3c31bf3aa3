// Bitmap-font text on the OpenGL device under a real window: the fonts the
// build packs, loaded from their archive, drawn and read back.
//
// With QZ7_FONT_SAMPLES naming a folder, the sample lines of every face are
// also written there as TGA pictures, for a look by eye.

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/MemoryIniFile.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/TextAlignment.h"
#include "media/Texture.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/SdlWindow.h"
#include "support/DesignScreenWindow.h"
#include "support/FontFixture.h"
#include "text/TextTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

int greyOf(uint32_t pixel)
{
    return int(pixel & 0xFF);
}

// Texts of a row joined by spaces, as the game's texts read.
std::u16string rowTexts(LanguageRow row, std::initializer_list<StringId> ids)
{
    std::u16string joined;
    for (StringId id : ids)
        joined += (joined.empty() ? u"" : u" ") + std::u16string((*kBuiltInTextRows[row])[id]);
    return joined;
}

// The faces of one code page on an 800 x 480 window that shows the design
// screen pixel for pixel, without filtering.
class FontQuadWindowTest : public DesignScreenWindowTest {
protected:
    void TearDown() override
    {
        unloadFaces();
        DesignScreenWindowTest::TearDown();
    }

    void loadFaces(const std::u16string& codePage)
    {
        resources = std::make_unique<ResourceManager>();
        language = std::make_unique<FixtureLanguage>(codePage.c_str());
        files.useWad(getProgramFolder() + u"QZ7.dat." + codePage);
        for (const GameFace& face : kGameFaces) {
            std::vector<Texture*> facePages;
            fonts.push_back(loadGameFont(face, codePage, pages, facePages));
            ASSERT_FALSE(facePages.empty()) << face.fileName;
        }
    }

    void unloadFaces()
    {
        fonts.clear();
        pages.destroyChildren();
        language.reset();
        resources.reset();
    }

    void startPicture()
    {
        graphics->clear();
        device->clear(0xFF000000);
        camera = std::make_unique<Camera>();
        camera->render();
    }

    std::vector<uint32_t> readPicture()
    {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(device->readBackBuffer(pixels, width, height));
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        return pixels;
    }

    // Writes the picture to the sample folder, when one is named.
    static void keepSample(const std::vector<uint32_t>& pixels, const std::string& name)
    {
        const char* folder = std::getenv("QZ7_FONT_SAMPLES");
        if (!folder)
            return;
        MemoryImageFile image(kWidth, kHeight);
        std::copy(pixels.begin(), pixels.end(), image.pImageData);
        const std::string path = std::string(folder) + "/" + name;
        EXPECT_TRUE(image.saveTGA(std::u16string(path.begin(), path.end())));
    }

    // What white text at window pixel (left, top) leaves on black: each
    // glyph's coverage, glyph after glyph along the pen.
    static std::vector<int> expectedCoverage(FontQuad& font, std::u16string_view text, int& width)
    {
        width = font.measureRaw(text, false).x;
        std::vector<int> coverage(size_t(width) * size_t(font.fontHeightRaw), 0);
        int32_t pen = 0;
        for (char16_t unit : text) {
            if (const FontQuad::Symbol* symbol = font.findSymbol(unit); symbol && symbol->pBaseQuad) {
                const Quad& glyph = *symbol->pBaseQuad;
                MemoryImageFile& page = *glyph.pTexture->getSavedSourceData();
                page.unpurge();
                for (int32_t y = 0; y < glyph.sourceRect.height(); ++y)
                    for (int32_t x = 0; x < glyph.sourceRect.width(); ++x) {
                        const uint32_t texel = page.row(glyph.sourceRect.top + y)[glyph.sourceRect.left + x];
                        int& out = coverage[size_t(y) * size_t(width) + size_t(pen + x)];
                        out = std::max(out, int(texel >> 24) * int(texel & 0xFF) / 255);
                    }
            }
            pen += font.advanceRaw(unit, true);
        }
        return coverage;
    }

    FileManager files;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<FixtureLanguage> language;
    KivBase pages;
    std::vector<std::unique_ptr<FontQuad>> fonts;
    std::unique_ptr<Camera> camera;
};

}  // namespace

// A word drawn glyph by glyph and the same word drawn through the glyph cache
// both put each glyph's texels on the window's pixels one for one.
TEST_F(FontQuadWindowTest, DrawnWordShowsItsGlyphsPixelForPixel)
{
    loadFaces(u"1252");
    FontQuad& medium = *fonts[3];
    ASSERT_TRUE(medium.bCacheEnabled);
    const std::u16string word = u"Quiz";
    startPicture();
    // Top-left corners at window pixels (100, 100) and (100, 200).
    medium.drawText({100 - 400, 240 - 100, 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, word);
    medium.drawText({100 - 400, 240 - 200, 0}, 0xFFFFFFFF, 0, word);
    const std::vector<uint32_t> pixels = readPicture();

    int width = 0;
    const std::vector<int> expected = expectedCoverage(medium, word, width);
    ASSERT_GT(width, 30);
    for (int top : {100, 200}) {
        int wrong = 0;
        int inked = 0;
        for (int y = 0; y < medium.fontHeightRaw; ++y)
            for (int x = 0; x < width; ++x) {
                const int drawn = greyOf(pixels[size_t(top + y) * kWidth + size_t(100 + x)]);
                const int wanted = expected[size_t(y) * size_t(width) + size_t(x)];
                wrong += std::abs(drawn - wanted) > 1;
                inked += wanted > 128;
            }
        EXPECT_EQ(wrong, 0) << "word at " << top;
        EXPECT_GT(inked, 60) << "word at " << top;
        // Nothing outside the word's box.
        for (int x = 90; x < 100 + width + 10; ++x) {
            EXPECT_EQ(pixels[size_t(top - 1) * kWidth + size_t(x)], 0xFF000000u) << x;
            EXPECT_EQ(pixels[size_t(top + medium.fontHeightRaw) * kWidth + size_t(x)], 0xFF000000u) << x;
        }
    }
}

// Sample lines of every face, each drawn where it was measured to go: its ink
// stays inside its box (composite accents may rise above its top edge).
TEST_F(FontQuadWindowTest, SampleLinesOfEveryFaceStayInTheirBoxes)
{
    struct Sample {
        const char16_t* codePage;
        std::u16string text;
    };
    const Sample samples[] = {
        {u"1252", u"\u0001 \u0002 Quit \u0009 Back \u000D Help Next \u000A \u0003\u0004\u0005\u0006 \u0007\u0008 "
                  u"\u000B\u000C 0123456789"},
        {u"1252", u"The quick brown fox jumps over the lazy dog. \u00C0\u00C9\u00CE\u00D5\u00DC\u00C7 "
                  u"\u00E0\u00E9\u00EE\u00F5\u00FC\u00E7\u00F1\u00EF \u00BD \u20AC"},
        {u"1250", u"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144. "
                  u"\u0104\u00E9 \u00DC \u0142 \u0141\u00D3D\u0179 \u015A\u0106"},
        // Speech bubbles and bonus titles, which the tiny face draws too.
        {u"Japanese", rowTexts(LANGUAGE_JAPANESE, {STR_BUBBLEZORBELS, STR_BONUSNAME1})},
        {u"Japanese", rowTexts(LANGUAGE_JAPANESE, {STR_CUTSCENECOMETS1, STR_CUTSCENEINTRO1X3, STR_BONUSNAME10})},
        {u"Korean", rowTexts(LANGUAGE_KOREAN, {STR_BUBBLEZORBELS, STR_BONUSNAME1})},
        {u"Korean", rowTexts(LANGUAGE_KOREAN, {STR_CUTSCENECOMETS1, STR_CUTSCENEINTRO1X3, STR_BONUSNAME10})},
    };
    for (const Sample& sample : samples) {
        const std::string codePage = wideToUtf8(sample.codePage);
        SCOPED_TRACE(codePage);
        unloadFaces();
        loadFaces(sample.codePage);
        startPicture();
        struct Box {
            int left, top, right, bottom;
        };
        std::vector<Box> boxes;
        int top = 20;
        for (std::unique_ptr<FontQuad>& font : fonts) {
            const int width = font->measureRaw(sample.text, false).x;
            font->drawText({10 - 400, float(240 - top), 0}, 0xFFFFFFFF, TextAlignment::NO_CACHE, sample.text);
            boxes.push_back({10, top - 12, 10 + width, top + font->fontHeightRaw});
            top += font->fontHeightRaw + 16;
        }
        const std::vector<uint32_t> pixels = readPicture();
        keepSample(pixels, "fonts-" + codePage + "-" + std::to_string(&sample - samples) + ".tga");
        int outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (pixels[size_t(y) * kWidth + size_t(x)] == 0xFF000000u)
                    continue;
                bool bInside = false;
                for (const Box& box : boxes)
                    bInside |= x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                outside += !bInside;
            }
        EXPECT_EQ(outside, 0);
    }
}
