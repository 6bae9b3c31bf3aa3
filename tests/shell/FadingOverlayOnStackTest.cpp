// The screen wipe as the screen stack ticks it, on the engine's clock.
#include "engine/FadingOverlay.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FadingOverlayOnStackTest : public testing::Test {
protected:
    FadingOverlayOnStackTest()
    {
        driver.open(new ContextMenu);
        driver.frames(2);
    }
    FadingOverlay& wipe() { return *driver.stack->pFadingOverlay; }

    MenuDriver driver;
};

}  // namespace

// Closing for half a second and opening again: the black reaches half and
// goes back, never covering the screen.
TEST_F(FadingOverlayOnStackTest, HalfAClosingAndBackNeverGoesBlack)
{
    wipe().wipeTarget = 1.0f;
    driver.frames(50);
    EXPECT_NEAR(wipe().wipeLevel, 0.5f, 0.011f);
    wipe().wipeTarget = 0.0f;
    float highest = wipe().wipeLevel;
    for (int frame = 0; frame < 60; ++frame) {
        driver.frame();
        highest = std::max(highest, wipe().wipeLevel);
    }
    EXPECT_LT(highest, 0.52f);
    EXPECT_EQ(wipe().wipeLevel, 0.0f);
}

TEST_F(FadingOverlayOnStackTest, AFullCloseTakesASecondAndANewTopScreenOpensIt)
{
    wipe().wipeTarget = 1.0f;
    driver.frames(90);
    EXPECT_LT(wipe().wipeLevel, 1.0f);
    driver.frames(20);
    EXPECT_EQ(wipe().wipeLevel, 1.0f);
    driver.open(new ContextMenu);
    driver.frame();
    EXPECT_EQ(wipe().wipeTarget, 0.0f);
    driver.frames(110);
    EXPECT_EQ(wipe().wipeLevel, 0.0f);
}
