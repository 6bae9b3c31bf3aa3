// The star backdrop: the grid of cells that covers what the viewing camera
// sees at depth 0 (with room for its roll), wherever it looks, and when it
// draws nothing.

#include "world/TiledBackdrop.h"

#include "SpriteSheet.h"
#include "app/GameConfiguration.h"
#include "media/Camera.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

namespace {

class TiledBackdropTest : public testing::Test {
protected:
    TiledBackdropTest()
    {
        sheet.add(u"starfield", 1, 100, 100);
        backdrop.setSkin(static_cast<Skin*>(sheet.resources.find(true, u"starfield:0")));
    }
    ~TiledBackdropTest() override { setEffectConfiguration(nullptr); }

    SpriteSheet sheet;
    TiledBackdrop backdrop;
};

TEST_F(TiledBackdropTest, GridCoversTheViewsCircleOnCellsFixedInTheWorld)
{
    // The default camera sees x within 400 and y within 240 at depth 0; its
    // corners lie 466.5 from the centre, so the cells run from -500 to 500.
    struct Case {
        float x, y, z;
        float firstX, firstY;
        int columns, rows;
    };
    const Case cases[] = {
        {0.0f, 0.0f, -400.0f, -450.0f, -450.0f, 10, 10},
        // Far to the right: the same cells of the world, further on.
        // 5133.5 to 6066.5: cells 51 to 60.
        {5600.0f, 0.0f, -400.0f, 5150.0f, -450.0f, 10, 10},
        // -1266.5 to -333.5 across, -436.5 to 496.5 up.
        {-800.0f, 30.0f, -400.0f, -1250.0f, -450.0f, 10, 10},
        // Half as far from the plane: 233.2 to each corner, cells -3 to 2.
        {0.0f, 0.0f, -200.0f, -250.0f, -250.0f, 6, 6},
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.position = Vec3{c.x, c.y, c.z};
        camera.target = Vec3{c.x, c.y, 0.0f};
        const TiledBackdrop::Grid grid = TiledBackdrop::gridFor(camera, 100.0f, 100.0f);
        EXPECT_EQ(grid.firstX, c.firstX) << c.x;
        EXPECT_EQ(grid.firstY, c.firstY) << c.x;
        EXPECT_EQ(grid.columns, c.columns) << c.x;
        EXPECT_EQ(grid.rows, c.rows) << c.x;
    }
    Camera camera;
    EXPECT_EQ(TiledBackdrop::gridFor(camera, 0.0f, 100.0f).columns, 0);
}

TEST_F(TiledBackdropTest, CellsShowTheirPictureInsetByHalfATexelAtTheSkinsSize)
{
    // The second frame of two on a texture padded to 256 x 256: the frame
    // spans u 100/256 to 200/256 and v 0 to 100/256; half a texel is 1/512.
    Texture* sheetTexture = sheet.add(u"tiles", 2, 100, 100);
    auto* frame = static_cast<Quad*>(sheetTexture->skins[1]);
    backdrop.setSkin(frame);
    auto* cell = dynamic_cast<Quad*>(backdrop.cellSkin());
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell, frame);
    EXPECT_EQ(cell->pTexture, sheetTexture);
    EXPECT_FLOAT_EQ(cell->uvRect.uLeft, 0.390625f + 0.001953125f);
    EXPECT_FLOAT_EQ(cell->uvRect.uRight, 0.78125f - 0.001953125f);
    EXPECT_FLOAT_EQ(cell->uvRect.vTop, 0.001953125f);
    EXPECT_FLOAT_EQ(cell->uvRect.vBottom, 0.390625f - 0.001953125f);
    EXPECT_EQ(cell->width, 100.0f);
    EXPECT_EQ(cell->height, 100.0f);
    // The frame itself is left as it was.
    EXPECT_FLOAT_EQ(frame->uvRect.uLeft, 0.390625f);
    // A skin without a texture is drawn as it is.
    Quad bare;
    backdrop.setSkin(&bare);
    EXPECT_EQ(backdrop.cellSkin(), &bare);
    backdrop.setSkin(nullptr);
}

TEST_F(TiledBackdropTest, DrawsOneCellEachThroughTheViewingCameraAndNothingWhenItShouldNot)
{
    Camera camera;
    camera.apply();
    sheet.draws();
    backdrop.render();
    EXPECT_EQ(sheet.draws(), 100);

    backdrop.color = 0x00FFFFFF;
    backdrop.render();
    EXPECT_EQ(sheet.draws(), 0);
    backdrop.color = 0xFFFFFFFF;

    // Kept for high detail only: gone at low detail, back at high.
    GameConfiguration configuration;
    configuration.detailLevel = 0;
    setEffectConfiguration(&configuration);
    backdrop.render();
    EXPECT_EQ(sheet.draws(), 100);
    backdrop.bHighDetailOnly = true;
    backdrop.render();
    EXPECT_EQ(sheet.draws(), 0);
    configuration.detailLevel = 1;
    backdrop.render();
    EXPECT_EQ(sheet.draws(), 100);

    backdrop.bHidden = true;
    backdrop.render();
    EXPECT_EQ(sheet.draws(), 0);
}

}  // namespace
