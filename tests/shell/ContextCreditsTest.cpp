// The credits crawl: how many labels the list makes at each detail level, the
// fade near the edges, and lines leaving at the top.

#include "shell/ContextCredits.h"

#include "app/MyGlobal.h"
#include "media/TextLabel.h"
#include "shell/ContextCreditsMenu.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

class ContextCreditsTest : public testing::Test {
protected:
    static int labelCount(ContextCredits& credits)
    {
        int count = 0;
        for (KivBase* child = credits.pLines->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            ++count;
        return count;
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(ContextCreditsTest, LowDetailOneLabelACaptionHighDetailTwo)
{
    // One headline of three layers, then 59 captions: four opening lines,
    // two roles alone, four pairs, the fifth role with four names, the sixth,
    // and the tenth with its 44 names.
    global.configuration.detailLevel = 0;
    ContextCredits low;
    low.addAllCredits();
    EXPECT_EQ(labelCount(low), 3 + 59);
    global.configuration.detailLevel = 1;
    ContextCredits high;
    high.addAllCredits();
    EXPECT_EQ(labelCount(high), 3 + 2 * 59);
}

TEST_F(ContextCreditsTest, LinesFadeInAtTheBottomAndLeaveAtTheTop)
{
    global.configuration.detailLevel = 0;
    auto* credits = new ContextCredits;
    credits->addCaption(u"one", u"");
    auto* label = static_cast<TextLabel*>(credits->pLines->getFirstChild());
    // From y = -208 at 20 units a second; bottom + 96 = -144 after 3.2 s.
    EXPECT_FLOAT_EQ(label->position.y, -208.0f);
    credits->tickContents(3.2, 3.2);
    EXPECT_NEAR(label->position.y, -144.0f, 1e-3);
    EXPECT_EQ(label->color >> 24, 127u);
    // Mid-screen: opaque.
    credits->tickContents(13.2, 10.0);
    EXPECT_EQ(label->color >> 24, 255u);
    // One long frame carries it more than 64 past the top (240): gone.
    credits->tickContents(40.0, 26.8);
    credits->tickContents(40.0, 0.0);
    EXPECT_EQ(credits->pLines->getFirstChild(), nullptr);
    delete credits;
}

TEST_F(ContextCreditsTest, CreditsScreenClosesOnItsOwn)
{
    auto* screen = driver.open(new ContextCreditsMenu);
    EXPECT_TRUE(screen->bSkippable);
    EXPECT_DOUBLE_EQ(screen->timeLimit, 124.0);
    EXPECT_GT(labelCount(*screen->pCredits), 60);
}

}  // namespace
