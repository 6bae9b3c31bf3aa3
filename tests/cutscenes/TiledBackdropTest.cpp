#include "cutscenes/TiledBackdrop.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "cutscenes/ContextCutscene.h"
#include "media/BlendCamera.h"
#include "media/Skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Notes where each cell is drawn: every cell is placed, then drawn.
class RecordingBackdrop : public TiledBackdrop {
public:
    void updateXform() override
    {
        cells.push_back(position);
        TiledBackdrop::updateXform();
    }
    std::vector<Vec3> cells;
};

class TiledBackdropTest : public CutsceneFixture {
protected:
    TiledBackdropTest()
    {
        backdrop = new RecordingBackdrop;
        backdrop->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"starfield:0")));
        scene.pProps->addChild(backdrop);
    }
    // Draws one frame with the camera looking at x, y from 400 away.
    void drawLookingAt(float x, float y)
    {
        scene.blendCamera()->jumpTo(Vec3{x, y, -400.0f});
        engine.frame(&scene);
        backdrop->cells.clear();
        scene.renderFrame();
    }

    ContextCutscene scene;
    RecordingBackdrop* backdrop;
};

TEST_F(TiledBackdropTest, CellsOfThePicturesSizeCoverTheViewWhereverTheCameraLooks)
{
    const float w = backdrop->pSkin->width;
    const float h = backdrop->pSkin->height;
    ASSERT_GT(w, 0.0f);
    ASSERT_GT(h, 0.0f);
    // The view at depth 0 is 800 x 480 around the camera's point.
    const float looks[][2] = {{0, 0}, {800, 0}, {-1600, 0}, {333, -77}, {-2.5f * 800, 1000}};
    for (const auto& look : looks) {
        drawLookingAt(look[0], look[1]);
        const std::vector<Vec3>& cells = backdrop->cells;
        ASSERT_FALSE(cells.empty());
        float minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
        for (const Vec3& cell : cells) {
            // On a grid fixed to the plane, so the stars do not swim with the camera.
            EXPECT_FLOAT_EQ(std::remainder(cell.x, w), 0.0f) << look[0];
            EXPECT_FLOAT_EQ(std::remainder(cell.y, h), 0.0f) << look[1];
            EXPECT_EQ(cell.z, 0.0f);
            minX = std::min(minX, cell.x);
            maxX = std::max(maxX, cell.x);
            minY = std::min(minY, cell.y);
            maxY = std::max(maxY, cell.y);
        }
        // A whole cell beyond each edge, wherever the picture's origin lies
        // in its cell, and not more than two.
        EXPECT_LE(minX, look[0] - 400.0f - w) << look[0];
        EXPECT_GE(maxX, look[0] + 400.0f + w) << look[0];
        EXPECT_LE(minY, look[1] - 240.0f - h) << look[1];
        EXPECT_GE(maxY, look[1] + 240.0f + h) << look[1];
        EXPECT_GT(minX, look[0] - 400.0f - 3.0f * w) << look[0];
        EXPECT_LT(maxX, look[0] + 400.0f + 3.0f * w) << look[0];
        // Every cell of that block once.
        const size_t columns = size_t(std::lround((maxX - minX) / w)) + 1;
        const size_t rows = size_t(std::lround((maxY - minY) / h)) + 1;
        EXPECT_EQ(cells.size(), columns * rows) << look[0];
    }
}

TEST_F(TiledBackdropTest, DrawsNothingWhenFullyTransparent)
{
    backdrop->color = 0x00FFFFFF;
    drawLookingAt(0.0f, 0.0f);
    EXPECT_TRUE(backdrop->cells.empty());
    backdrop->color = 0x01FFFFFF;
    drawLookingAt(0.0f, 0.0f);
    EXPECT_FALSE(backdrop->cells.empty());
}

}  // namespace
