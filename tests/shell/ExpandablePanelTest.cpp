#include "shell/ExpandablePanel.h"

#include "media/FrameQuad.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct PanelTickCounter : KivBase {
    void tick(double, double) override { ++ticks; }
    int ticks = 0;
};

class ExpandablePanelTest : public testing::Test {
protected:
    ExpandablePanelTest()
    {
        auto* menu = driver.open(new ContextMenu);
        panel = new ExpandablePanel(0.0f, 0.0f, 0.0f, u"More", 300.0f, 200.0f, false);
        counter = new PanelTickCounter;
        panel->addChild(counter);
        menu->addChild(panel);
    }

    MenuDriver driver;
    ExpandablePanel* panel = nullptr;
    PanelTickCounter* counter = nullptr;
};

}  // namespace

// Collapsed: a 50-high bar at the top of the 200-high area; its items sleep.
TEST_F(ExpandablePanelTest, StartsAsABarAtTheTop)
{
    EXPECT_FLOAT_EQ(panel->position.y, 75.0f);
    EXPECT_FLOAT_EQ(panel->pSkin->width, 300.0f);
    EXPECT_FLOAT_EQ(panel->pSkin->height, 50.0f);
    driver.pointerMove({400.0f, 100.0f, 0.0f});
    driver.frames(5);
    EXPECT_FALSE(panel->bExpanded);
    EXPECT_EQ(counter->ticks, 0);
}

TEST_F(ExpandablePanelTest, APressOnTheBarOpensIt)
{
    driver.pointerMove({400.0f, 240.0f + 75.0f, 0.0f});
    driver.frames(5);
    EXPECT_TRUE(panel->bHovered);
    EXPECT_NEAR(panel->highlight, 0.2, 0.05);
    EXPECT_FALSE(panel->bExpanded) << "hovering alone";
    driver.pointerPress({400.0f, 240.0f + 75.0f, 0.0f});
    driver.frame();
    EXPECT_TRUE(panel->bExpanded);
    EXPECT_FLOAT_EQ(panel->position.y, 0.0f);
    EXPECT_FLOAT_EQ(panel->pSkin->height, 200.0f);
    driver.frame();
    EXPECT_GE(counter->ticks, 1);
}

TEST_F(ExpandablePanelTest, KeyNavigationOpensItAtOnce)
{
    menuNavigationMode = NAVIGATION_KEYS;
    driver.frame();
    EXPECT_TRUE(panel->bExpanded);
}

// The arrow on the collapsed bar brightens with the highlight h: alpha
// 128 + 127h, red 128h, green 128 + 64h, blue full.
TEST_F(ExpandablePanelTest, TheArrowBrightensWithTheHighlight)
{
    auto arrowDrawnIn = [&](uint32_t colour) {
        driver.engine.device.drawn.clear();
        driver.frame();
        const auto& drawn = driver.engine.device.drawn;
        return std::any_of(drawn.begin(), drawn.end(),
                           [&](const RecordingGraphicsBackend::Drawn& draw) { return draw.textureFactor == colour; });
    };
    // Away from the bar the highlight falls 0.04 in the frame before the
    // drawing: 0.34 is drawn at 0.3, 0.74 at 0.7.
    driver.pointerMove({700.0f, 20.0f, 0.0f});
    driver.frame();
    struct Case {
        double highlightBefore;
        uint32_t colour;
    };
    const Case cases[] = {{0.34, 0xA62693FF}, {0.74, 0xD859ACFF}};
    for (const Case& c : cases) {
        panel->highlight = c.highlightBefore;
        EXPECT_TRUE(arrowDrawnIn(c.colour)) << c.highlightBefore;
    }
    // Held under the pointer, it reaches full brightness.
    driver.pointerMove({400.0f, 240.0f + 75.0f, 0.0f});
    driver.frames(30);
    EXPECT_TRUE(arrowDrawnIn(0xFF80C0FF));
    // Open, the panel shows no arrow.
    driver.pointerPress({400.0f, 240.0f + 75.0f, 0.0f});
    driver.frame();
    ASSERT_TRUE(panel->bExpanded);
    EXPECT_FALSE(arrowDrawnIn(0xFF80C0FF));
}
