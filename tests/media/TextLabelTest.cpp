/*
 * Tests TextLabel and FloatingLabel against a fixture font whose glyphs are all 5 x 10. The checks
 * cover defaults, alpha fades driven by elapsed time, delays, death and deletion, shadows, and a
 * floating label's rise and centring. Each test builds its label on the fixture font loaded in the
 * constructor and advances it with tickFor. Drawn glyph quads are read back from fixture.quads().
 */
#include "media/TextLabel.h"

#include "media/FloatingLabel.h"
#include "media/FontQuad.h"

#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Glyphs 5 x 10 with one pixel of spacing.
class TextLabelTest : public testing::Test {
protected:
    TextLabelTest() { fixture.loadUniformFont(font, {5, 10}); }

    // Ticks in steps of 1/8 s, which add up exactly, until the time has passed.
    static void tickFor(KivBase& object, double seconds)
    {
        // Rounds to the nearest step count instead of truncating, so 0.875 s gives exactly 7 ticks
        // of kStep.
        const int steps = int(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i)
            object.tick(0.0, kStep);
    }

    // A power-of-two fraction, so summed elapsed times such as 0.25 + 0.75 + 0.75 + 0.25 = 2.0
    // stay exact.
    static constexpr double kStep = 0.125;

    // Opacity is the top byte of the colour: for 0xFF80C0FF it is 0xFF.
    static uint32_t alphaOf(const Renderable& renderable) { return renderable.color >> 24; }

    FontFixture fixture;
    FontQuad font;
};

}  // namespace

TEST_F(TextLabelTest, StartsWithItsDefaults)
{
    TextLabel label({10, 20, 0}, u"Hi", &font, 0xFF80C0FF);
    EXPECT_EQ(label.flags, 5);
    EXPECT_EQ(label.lifetime, 999999.0);
    EXPECT_TRUE(label.bShadow);
    EXPECT_TRUE(label.bDeleteWhenDone);
    EXPECT_EQ(label.color, 0xFF80C0FFu);
    // The transform is up to date.
    EXPECT_FLOAT_EQ(label.xform.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(label.xform.m[3][1], 20.0f);
    // It reports the runtime class of a plain renderable.
    EXPECT_EQ(label.getRuntimeClass(), &Renderable::classRecord);
}

TEST_F(TextLabelTest, OpacityFadesInAndOutOverItsLifetime)
{
    TextLabel label({0, 0, 0}, u"Hi", &font, 0xFFFFFFFF);
    label.lifetime = 2.0;
    label.fadeIn = 0.5;
    label.fadeOut = 0.5;
    struct Step {
        double seconds;
        uint32_t alpha;
    };
    // Elapsed times are cumulative: at 0.25 the fade-in is half done (127); at 1.0 it is fully
    // opaque; at 1.75 a quarter second of fade-out is left (127); at 2.0 the alpha is 0.
    const Step steps[] = {{0.25, 127}, {0.75, 255}, {0.75, 127}, {0.25, 0}};
    for (const Step& step : steps) {
        tickFor(label, step.seconds);
        EXPECT_EQ(alphaOf(label), step.alpha) << label.elapsed;
        EXPECT_FALSE(label.bDead);
    }
    EXPECT_DOUBLE_EQ(label.elapsed, 2.0);
    // Marked dead on the tick after its life is used up.
    label.tick(0.0, kStep);
    EXPECT_TRUE(label.bDead);
}

TEST_F(TextLabelTest, WithoutFadesTheOpacityIsLeftAlone)
{
    TextLabel label({0, 0, 0}, u"Hi", &font, 0x40FFFFFF);
    tickFor(label, 1.0);
    EXPECT_EQ(alphaOf(label), 0x40u);
}

TEST_F(TextLabelTest, DelayedLabelDrawsNothingUntilItsLifeStarts)
{
    TextLabel label({0, 0, 0}, u"Hi", &font, 0xFFFFFFFF);
    label.bShadow = false;
    label.delay = 1.0;
    label.lifetime = 0.5;
    // Seven ticks (0.875 s) stay inside the 1 s delay, so elapsed does not move and nothing is
    // drawn.
    tickFor(label, 0.875);
    label.render();
    EXPECT_TRUE(fixture.quads().empty());
    EXPECT_EQ(label.elapsed, 0.0);
    // The tick that ends the delay counts towards the life.
    label.tick(0.0, kStep);
    EXPECT_EQ(label.elapsed, kStep);
    label.render();
    // One quad per glyph of "Hi", with no shadow quads since bShadow is off.
    EXPECT_EQ(fixture.quads().size(), 2u);
}

TEST_F(TextLabelTest, LabelKeptWhenDoneStaysInvisible)
{
    TextLabel label({0, 0, 0}, u"Hi", &font, 0xFFFFFFFF);
    label.bDeleteWhenDone = false;
    label.lifetime = 0.1;
    // A lifetime of 0.1 is used up long before 0.5 s, yet the label stays alive because
    // bDeleteWhenDone is false; it just renders nothing.
    tickFor(label, 0.5);
    EXPECT_FALSE(label.bDead);
    label.render();
    EXPECT_TRUE(fixture.quads().empty());
}

TEST_F(TextLabelTest, HiddenLabelDrawsNothing)
{
    TextLabel label({0, 0, 0}, u"Hi", &font, 0xFFFFFFFF);
    label.bHidden = true;
    label.render();
    EXPECT_TRUE(fixture.quads().empty());
}

TEST_F(TextLabelTest, ShadowIsBlackAtAQuarterOfTheOpacityFourUnitsBelow)
{
    // Shadows need both the graphics setting and the label's bShadow, which defaults to true.
    fixture.test.graphics->bTextShadows = true;
    struct Case {
        uint32_t colour;
        uint32_t shadow;
    };
    // Shadow alpha expected from colour alpha: 0xFF gives 0x40 and 0x7F gives 0x1F. Zero alpha
    // gives a fully clear shadow, always black.
    const Case cases[] = {{0xFFFFFFFF, 0x40000000}, {0x7F00FF00, 0x1F000000}, {0x00FFFFFF, 0x00000000}};
    for (const Case& c : cases) {
        fixture.quads().clear();
        TextLabel label({0, 0, 0}, u"Hi", &font, c.colour);
        label.flags = 0;
        label.render();
        // Both shadow glyphs come first (indices 0 and 1), then the two text glyphs (2 and 3).
        ASSERT_EQ(fixture.quads().size(), 4u);
        EXPECT_EQ(fixture.quads()[0].colour, c.shadow);
        EXPECT_FLOAT_EQ(fixture.quads()[0].top, -4.0f);
        EXPECT_EQ(fixture.quads()[2].colour, c.colour);
        EXPECT_FLOAT_EQ(fixture.quads()[2].top, 0.0f);
    }
}

TEST_F(TextLabelTest, TickLeavesStateAndChildrenAlone)
{
    TextLabel label({0, 0, 0}, u"Hi", &font, 0xFFFFFFFF);
    auto* child = new TextLabel({0, 0, 0}, u"Ho", &font, 0xFFFFFFFF);
    label.addChild(child);
    label.tick(0.0, 0.5);
    // A tick advances only elapsed: timeInState stays 0 and the child is not ticked.
    EXPECT_EQ(label.timeInState, 0.0);
    EXPECT_EQ(child->elapsed, 0.0);
    EXPECT_DOUBLE_EQ(label.elapsed, 0.5);
}

TEST_F(TextLabelTest, DeadLabelIsDeletedByItsParentsTick)
{
    KivBase parent;
    auto* label = new TextLabel({0, 0, 0}, u"Hi", &font, 0xFFFFFFFF);
    label->lifetime = 0.1;
    parent.addChild(label);
    // Elapsed is 0.125 here, already past the 0.1 lifetime, but the label is still attached.
    parent.tick(0.0, kStep);
    EXPECT_NE(parent.getFirstChild(), nullptr);
    parent.tick(0.0, kStep);  // marks it dead
    parent.tick(0.0, kStep);  // the walk deletes it
    EXPECT_EQ(parent.getFirstChild(), nullptr);
}

using FloatingLabelTest = TextLabelTest;

TEST_F(FloatingLabelTest, RisesWhileFadingOutOverItsLastQuarterSecond)
{
    FloatingLabel label(&font, {0, 100, 0}, u"+50", 0xFF00FF00, {0, 40, 0}, 1.0);
    EXPECT_FALSE(label.bShadow);
    EXPECT_EQ(label.flags, 0x84);
    EXPECT_EQ(label.fadeOut, 0.25);
    EXPECT_TRUE(label.bDeleteWhenDone);
    struct Step {
        double seconds;
        uint32_t alpha;
        float y;
    };
    // Velocity 40 per second from y 100: 0.5 s gives 120, 0.75 s gives 130. Fade-out starts at
    // 0.75 of the 1 s life, so 0.875 s gives alpha 127 at y 135, and 1.0 s gives alpha 0 at y 140.
    const Step steps[] = {{0.5, 255, 120}, {0.25, 255, 130}, {0.125, 127, 135}, {0.125, 0, 140}};
    for (const Step& step : steps) {
        tickFor(label, step.seconds);
        EXPECT_EQ(alphaOf(label), step.alpha) << label.elapsed;
        EXPECT_NEAR(label.position.y, step.y, 1e-3) << label.elapsed;
        // The transform's translation follows the moved position on every tick.
        EXPECT_NEAR(label.xform.m[3][1], step.y, 1e-3);
    }
}

TEST_F(FloatingLabelTest, IsCentredWithItsBaselineOnItsPosition)
{
    FloatingLabel label(&font, {0, 0, 0}, u"ab", 0xFFFFFFFF, {0, 0, 0}, 1.0);
    label.tick(0.0, kStep);
    label.render();
    ASSERT_EQ(fixture.quads().size(), 2u);
    EXPECT_FLOAT_EQ(fixture.quads()[0].left, -5.0f);  // 11 wide
    EXPECT_FLOAT_EQ(fixture.quads()[0].top, 10.0f);
}
