// The screen wipe on the real OpenGL device: closed, it leaves nothing of the
// picture showing, to the corners of the screen.

#include "engine/FadingOverlay.h"
#include "media/Camera.h"
#include "support/DesignScreenWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FadingOverlayWindowTest : public DesignScreenWindowTest {};

}  // namespace

TEST_F(FadingOverlayWindowTest, AClosedWipeCoversTheScreenToItsCorners)
{
    if (IsSkipped())
        return;
    for (bool bFeathered : {true, false}) {
        SCOPED_TRACE(bFeathered ? "feathered" : "plain");
        FadingOverlay wipe;
        wipe.bFeathered = bFeathered;
        wipe.wipeLevel = 1.0f;
        Camera camera;
        graphics->clear();
        device->clear(0xFFFFFFFF);
        camera.render();
        wipe.render();

        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
        ASSERT_EQ(width, 800);
        ASSERT_EQ(height, 480);
        auto at = [&](int x, int y) { return pixels[size_t(y * width + x)] & 0xFFFFFF; };
        EXPECT_EQ(at(0, 0), 0u) << "top left";
        EXPECT_EQ(at(799, 0), 0u) << "top right";
        EXPECT_EQ(at(0, 479), 0u) << "bottom left";
        EXPECT_EQ(at(799, 479), 0u) << "bottom right";
        EXPECT_EQ(at(400, 240), 0u) << "centre";
        int showing = 0;
        for (uint32_t pixel : pixels)
            showing += (pixel & 0xFFFFFF) != 0;
        EXPECT_EQ(showing, 0) << "pixels of the picture still showing";
    }
}

// Half closed, the picture still shows between the arms: the check above
// reads real pixels, not a screen that was black anyway.
TEST_F(FadingOverlayWindowTest, AHalfClosedWipeLeavesThePictureBetweenItsArms)
{
    if (IsSkipped())
        return;
    FadingOverlay wipe;
    wipe.wipeLevel = 0.5f;
    Camera camera;
    graphics->clear();
    device->clear(0xFFFFFFFF);
    camera.render();
    wipe.render();
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    int white = 0;
    int black = 0;
    for (uint32_t pixel : pixels) {
        white += (pixel & 0xFFFFFF) == 0xFFFFFF;
        black += (pixel & 0xFFFFFF) == 0;
    }
    EXPECT_GT(white, 800 * 480 / 10);
    EXPECT_GT(black, 800 * 480 / 10);
}
