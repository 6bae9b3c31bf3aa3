/*
 * Checks the progress bar made from the progressbar texture: setFraction clamps to 0..1 and
 * narrows the fill quad's width and right texture edge to that share from a fixed left end, the
 * fill takes the bar's transform, and an empty-frame index of -1 leaves no background.
 */
#include "media/ProgressBar.h"

#include "media/Quad.h"
#include "media/Texture.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

class ProgressBarTest : public testing::Test {
protected:
    ProgressBarTest() : texture(static_cast<Texture*>(driver.resources().find(true, u"progressbar"))) {}

    // Reads one of the texture's skins as a quad; at() throws if the index is out of range.
    Quad& frame(int index) { return *static_cast<Quad*>(texture->skins.at(size_t(index))); }

    MenuDriver driver;
    Texture* texture;
};

}  // namespace

TEST_F(ProgressBarTest, TheFillGrowsFromTheLeftEndAndIsClamped)
{
    ProgressBar bar(texture, 0, 0);
    const UVRect whole = frame(0).uvRect;
    const float fullWidth = frame(0).width;
    struct Case {
        float fraction;
        float expected;
    };
    // For 0.25 the fill keeps uLeft, ends a quarter of the way across the frame's texture span and
    // is a quarter as wide; -0.5 and 3.0 clamp to 0 and 1.
    for (const Case& c : {Case{-0.5f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{3.0f, 1.0f}}) {
        bar.setFraction(c.fraction);
        EXPECT_FLOAT_EQ(bar.fraction, c.expected);
        auto* fill = static_cast<Quad*>(bar.fill.pSkin);
        EXPECT_FLOAT_EQ(fill->uvRect.uLeft, whole.uLeft);
        EXPECT_FLOAT_EQ(fill->uvRect.uRight, whole.uLeft + (whole.uRight - whole.uLeft) * c.expected);
        EXPECT_FLOAT_EQ(fill->uvRect.vTop, whole.vTop);
        EXPECT_FLOAT_EQ(fill->width, fullWidth * c.expected);
        // Anchored at its left edge's middle, at the bar's left end.
        EXPECT_FLOAT_EQ(fill->origin.x, -fill->width / 2.0f);
        EXPECT_FLOAT_EQ(bar.fill.position.x, -fullWidth / 2.0f);
    }
}

TEST_F(ProgressBarTest, TheFillMovesWithTheBar)
{
    ProgressBar bar(texture, 0, 0);
    bar.setPosition({100.0f, 50.0f, 0.0f});
    bar.setFraction(0.5f);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(bar.fill.postXform.m[i / 4][i % 4], bar.xform.m[i / 4][i % 4]) << i;
}

TEST_F(ProgressBarTest, NoBackgroundWithoutAnEmptyFrame)
{
    ProgressBar bar(texture, -1, 0);
    EXPECT_EQ(bar.pSkin, nullptr);
    ProgressBar framed(texture, 0, 0);
    EXPECT_EQ(framed.pSkin, texture->skins[0]);
}
