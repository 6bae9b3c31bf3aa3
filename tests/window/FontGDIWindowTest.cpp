// The system font on the real OpenGL device: a word drawn in white through
// the glyph cache lands on the window's pixels exactly as its coverage says.

#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontGDI.h"
#include "media/KivGraphics.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/ManualClock.h"
#include "platform/SdlWindow.h"
#include "support/DesignScreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class FontGDIWindowTest : public DesignScreenWindowTest {};

}  // namespace

TEST_F(FontGDIWindowTest, AWordLandsOnThePixelsItsCoverageSays)
{
    if (IsSkipped())
        return;
    FontGDI font(12, Vec3{1.0f, 1.0f, 1.0f}, u"Arial");
    Camera camera;

    // The text's top-left corner at window pixel (100, 200), white over black.
    constexpr int kLeft = 100;
    constexpr int kTop = 200;
    graphics->clear();
    device->clear(0xFF000000);
    camera.render();
    font.drawText(Vec3{float(kLeft - 400), float(240 - kTop), 0.0f}, 0xFFFFFFFF, 0, u"Hello");

    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    ASSERT_EQ(width, 800);

    const FontCacheEntry* line = font.pCache->findText(u"Hello");
    ASSERT_NE(line, nullptr);
    const MemoryImageFile& image = *line->pQuad->pTexture->getSavedSourceData();
    const IntRect& source = line->pQuad->sourceRect;
    int inked = 0;
    int wrong = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const int coverage = int(image.row(source.top + y)[source.left + x] >> 24);
            const uint32_t pixel = pixels[size_t((kTop + y) * width + kLeft + x)];
            // White blended over black by the coverage: every channel is the coverage.
            for (int shift : {0, 8, 16})
                wrong += std::abs(int((pixel >> shift) & 0xFF) - coverage) > 1;
            inked += coverage > 0;
        }
    }
    EXPECT_GT(inked, 40);
    EXPECT_EQ(wrong, 0);
    // Nothing outside the text's rectangle.
    for (int x = kLeft - 3; x < kLeft + source.width() + 3; ++x) {
        EXPECT_EQ(pixels[size_t((kTop - 1) * width + x)], 0xFF000000u) << x;
        EXPECT_EQ(pixels[size_t((kTop + source.height()) * width + x)], 0xFF000000u) << x;
    }
}
