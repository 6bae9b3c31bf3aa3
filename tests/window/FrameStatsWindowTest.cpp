// The debug overlay's graphs on the real OpenGL device: each history is a
// line over the last 512 frames, at its height above the picture's bottom,
// whatever labels were drawn between the graphs.

#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "engine/Console.h"
#include "engine/FrameStats.h"
#include "engine/Kiv.h"
#include "media/FontGDI.h"
#include "media/KivGraphics.h"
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

class FrameStatsWindowTest : public DesignScreenWindowTest {};

}  // namespace

TEST_F(FrameStatsWindowTest, GraphsRunAlongTheBottomOfThePicture)
{
    if (IsSkipped())
        return;
    Console console;
    FontGDI font(12, Vec3{1.0f, 1.0f, 1.0f}, u"Arial");
    FrameStats stats;
    stats.workTimeHistory.fill(100);                  // 100 ms: 100 pixels up
    stats.textureMemoryHistory.fill(20 * 1048576);    // 20 MB: 20 over the first memory graph's base
    engine.frameCounter = 700;
    engine.debugLevel = FrameStats::kGraphs;

    graphics->clear();
    device->clear(0xFF000000);
    stats.drawOverlay(engine, font, console);
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    ASSERT_EQ(width, 800);
    // A line at a whole unit may fall on either pixel row beside it.
    auto lineAt = [&](int x, int row) {
        const uint32_t above = pixels[size_t((row - 1) * width + x)];
        const uint32_t below = pixels[size_t(row * width + x)];
        return above != 0xFF000000u ? above : below;
    };
    for (int x : {799, 600, 300}) {
        EXPECT_EQ(lineAt(x, 480 - 100), 0xFFFF0000u) << x;
        EXPECT_EQ(lineAt(x, 480 - 16 - 20), 0xFF00FF00u) << x;
    }
    // 512 frames reach from the right edge to x = 289, no further.
    EXPECT_EQ(lineAt(280, 480 - 100), 0xFF000000u);
}
