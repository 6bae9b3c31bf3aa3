/*
 * Tests the title backdrop. Its first child is a starfield layer with the sheet's starfield skin
 * and hyperspace off. Its camera's position and target rise 16 in y over one second of frames. One
 * render draws a 4-by-2 grid of tiles across the design screen.
 */
#include "shell/ContextTitleBackdrop.h"

#include "media/BlendCamera.h"
#include "world/StarfieldLayer.h"

#include "support/ScreenFixture.h"
#include "support/SpriteSheet.h"

#include <gtest/gtest.h>

namespace {

class ContextTitleBackdropTest : public ScreenFixture {
protected:
    // Registers the starfield sprite at 256 by 256; the backdrop's layer is expected to take the
    // skin found as starfield:0.
    ContextTitleBackdropTest() { sheet.add(u"starfield", 1, 256, 256); }

    SpriteSheet sheet;
};

}  // namespace

TEST_F(ContextTitleBackdropTest, StarsDriftDownSixteenPixelsASecond)
{
    ContextTitleBackdrop backdrop;
    auto* stars = static_cast<StarfieldLayer*>(backdrop.getFirstChild());
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->bHyperspace);
    EXPECT_EQ(stars->pSkin, sheet.resources.find(true, u"starfield:0"));
    const float startY = backdrop.pCamera->position.y;
    // A hundred frames of 0.01 s make one second, so the 16-unit shift checked below is the drift
    // per second.
    for (int i = 0; i < 100; ++i) {
        frameOf(0.01);
        backdrop.tick(0.0, 0.0);
    }
    EXPECT_NEAR(backdrop.pCamera->position.y - startY, 16.0f, 0.01f);
    EXPECT_NEAR(backdrop.pCamera->target.y - startY, 16.0f, 0.01f);
}

TEST_F(ContextTitleBackdropTest, TheStarsCoverTheDesignScreen)
{
    ContextTitleBackdrop backdrop;
    frameOf(0.01);
    backdrop.tick(0.0, 0.0);
    // The count so far is read and dropped, so the next call counts only the render's draws.
    sheet.draws();
    backdrop.render();
    // 800 x 480 from the centre: columns at -512 ... 256, rows at -256 ... 0.
    EXPECT_EQ(sheet.draws(), 4 * 2);
}
