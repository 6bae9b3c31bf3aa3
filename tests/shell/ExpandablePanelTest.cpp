#include "shell/ExpandablePanel.h"

#include "media/FrameQuad.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

struct TickCounter : KivBase {
    void tick(double, double) override { ++ticks; }
    int ticks = 0;
};

class ExpandablePanelTest : public testing::Test {
protected:
    ExpandablePanelTest()
    {
        auto* menu = driver.open(new ContextMenu);
        panel = new ExpandablePanel(0.0f, 0.0f, 0.0f, u"More", 300.0f, 200.0f, false);
        counter = new TickCounter;
        panel->addChild(counter);
        menu->addChild(panel);
    }

    MenuDriver driver;
    ExpandablePanel* panel = nullptr;
    TickCounter* counter = nullptr;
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
