#include "cutscenes/TiledBackdrop.h"

#include "CutsceneFixture.h"
#include "app/GameConfiguration.h"
#include "cutscenes/ContextCutscene.h"
#include "media/BlendCamera.h"
#include "media/Skin.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TiledBackdropTest : public CutsceneFixture {
protected:
    TiledBackdropTest()
    {
        backdrop = new TiledBackdrop;
        backdrop->pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"starfield:0"));
        scene.pProps->addChild(backdrop);
    }
    // Draw calls of one frame of the scene, its text layer's empty lines aside.
    int drawsOfOneFrame()
    {
        engine.device.calls.clear();
        engine.frame(&scene);
        int draws = 0;
        for (const std::string& call : engine.device.calls)
            draws += call.rfind("draw ", 0) == 0;
        return draws;
    }
    ContextCutscene scene;
    TiledBackdrop* backdrop;
};

TEST_F(TiledBackdropTest, CellsCoverTheViewWithOneToSpareOnEverySide)
{
    struct Case {
        float left, right, bottom, top, width, height;
        TiledBackdrop::Cells cells;
    };
    const Case cases[] = {
        {-400, 400, -240, 240, 256, 256, {-3, 3, -2, 2}},
        {-400, 400, -240, 240, 400, 240, {-2, 2, -2, 2}},
        {1200, 2000, -240, 240, 512, 512, {1, 5, -2, 2}},
        {-100, -50, 10, 20, 100, 100, {-2, 1, -1, 2}},
    };
    for (const Case& c : cases) {
        const TiledBackdrop::Cells got =
            TiledBackdrop::cellsCovering(c.left, c.right, c.bottom, c.top, c.width, c.height);
        EXPECT_EQ(got.firstColumn, c.cells.firstColumn) << c.left;
        EXPECT_EQ(got.lastColumn, c.cells.lastColumn) << c.left;
        EXPECT_EQ(got.firstRow, c.cells.firstRow) << c.left;
        EXPECT_EQ(got.lastRow, c.cells.lastRow) << c.left;
    }
}

TEST_F(TiledBackdropTest, FillsTheViewWhereverTheCameraGoes)
{
    const int empty = [&] {
        backdrop->bHidden = true;
        const int draws = drawsOfOneFrame();
        backdrop->bHidden = false;
        return draws;
    }();
    // At least as many cells as it takes to cover the screen are drawn.
    const int atLeast = int(std::ceil(800.0f / backdrop->pSkin->width) * std::ceil(480.0f / backdrop->pSkin->height));
    const int atHome = drawsOfOneFrame() - empty;
    EXPECT_GE(atHome, atLeast);
    scene.blendCamera()->jumpTo(Vec3{12345.0f, -6789.0f, -400.0f});
    EXPECT_GE(drawsOfOneFrame() - empty, atLeast);
    // The cells are drawn around the backdrop's own place, which stays put.
    EXPECT_EQ(backdrop->position.x, 0.0f);
    EXPECT_EQ(backdrop->position.y, 0.0f);
}

TEST_F(TiledBackdropTest, DrawsNothingWhenTransparentOrWhenItWaitsForHighDetail)
{
    backdrop->bHidden = true;
    const int empty = drawsOfOneFrame();
    backdrop->bHidden = false;

    backdrop->color = 0x00FFFFFF;
    EXPECT_EQ(drawsOfOneFrame(), empty);
    backdrop->color = 0x01FFFFFF;
    EXPECT_GT(drawsOfOneFrame(), empty);

    GameConfiguration low;
    low.detailLevel = 0;
    setEffectConfiguration(&low);
    EXPECT_GT(drawsOfOneFrame(), empty);  // the scenes' backdrops always draw
    backdrop->bHighDetailOnly = 1;
    EXPECT_EQ(drawsOfOneFrame(), empty);
    GameConfiguration high;
    high.detailLevel = 1;
    setEffectConfiguration(&high);
    EXPECT_GT(drawsOfOneFrame(), empty);
    setEffectConfiguration(nullptr);
}

}  // namespace
