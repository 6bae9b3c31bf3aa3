/*
 * Tests a fading overlay whose wipeLevel follows wipeTarget on each tick and whose render draws a
 * band only while the level is above zero. The fixture's test device records each call as text,
 * and the checks read those calls back.
 */
#include "engine/FadingOverlay.h"

#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FadingOverlayTest : public ScreenFixture {};

}  // namespace

// Moving at one unit a second, five ticks of 0.1 take the level from 0 to 0.5.
TEST_F(FadingOverlayTest, LevelFollowsItsTargetAtOneUnitASecond)
{
    FadingOverlay wipe;
    wipe.wipeTarget = 1;
    for (int i = 0; i < 5; ++i)
        wipe.tick(0, 0.1);
    EXPECT_FLOAT_EQ(wipe.wipeLevel, 0.5f);
    wipe.wipeTarget = 0;
    for (int i = 0; i < 10; ++i)
        wipe.tick(0, 0.1);
    // Ten more ticks would carry 0.5 to -0.5 if the level were not held at its target.
    EXPECT_EQ(wipe.wipeLevel, 0.0f) << "stops exactly on its target";
}

TEST_F(FadingOverlayTest, DrawsTwoArmsOnlyWhileClosing)
{
    FadingOverlay wipe;
    wipe.render();
    EXPECT_TRUE(test.device.calls.empty()) << "an open wipe builds nothing";

    wipe.wipeLevel = 0.5f;
    wipe.render();
    std::vector<std::string> draws;
    // Draw calls become a plain "draw", so vertex counts don't matter, while blend switches are
    // kept whole.
    for (const std::string& call : test.device.calls)
        if (call.rfind("draw ", 0) == 0)
            draws.push_back("draw");
        else if (call.rfind("setAlphaBlend", 0) == 0)
            draws.push_back(call);
    // Each arm makes one draw with blending off, then two with it on.
    const std::vector<std::string> arm = {"setAlphaBlend off", "draw", "setAlphaBlend on", "draw", "draw"};
    std::vector<std::string> expected = arm;
    expected.insert(expected.end(), arm.begin(), arm.end());
    EXPECT_EQ(draws, expected);

    // At full level the first point of the band reaches past the corners.
    wipe.wipeLevel = 1.0f;
    test.device.calls.clear();
    wipe.render();
    EXPECT_FALSE(test.device.calls.empty());

    // At the lowest detail the soft edges are left out.
    wipe.bFeathered = false;
    wipe.wipeLevel = 0.5f;
    test.device.calls.clear();
    wipe.render();
    int bandDraws = 0;
    for (const std::string& call : test.device.calls)
        bandDraws += call.rfind("draw ", 0) == 0;
    // Without feathering, two draws remain against the six of the feathered case.
    EXPECT_EQ(bandDraws, 2);
}
