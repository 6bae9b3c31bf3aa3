#include "shell/TitleLogo.h"

#include "media/Texture.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TitleLogoTest : public testing::Test {
protected:
    // Ticks the logo in frames of 0.01 s up to the time.
    void runTo(TitleLogo& logo, double until)
    {
        while (now + 0.005 < until) {
            now += 0.01;
            logo.tick(now, 0.01);
        }
    }

    MenuDriver driver;
    double now = 0.0;
};

}  // namespace

TEST_F(TitleLogoTest, TheLowerLineComesAfterTwoSecondsAndGrows)
{
    TitleLogo logo;
    EXPECT_EQ(logo.partA.pSkin, driver.resources().find(true, u"logo:1"));
    EXPECT_EQ(logo.partB.pSkin, driver.resources().find(true, u"logo:0"));
    EXPECT_FLOAT_EQ(logo.partC.position.y, -130.0f);
    runTo(logo, 1.9);
    EXPECT_EQ(logo.partC.pSkin, nullptr);
    EXPECT_EQ(logo.partD.pSkin, nullptr);
    runTo(logo, 2.05);
    EXPECT_EQ(logo.partC.pSkin, driver.resources().find(true, u"logo:3"));
    EXPECT_EQ(logo.partD.pSkin, driver.resources().find(true, u"logo:2"));
    EXPECT_LT(logo.partC.postScale.y, 0.15f) << "starts from nothing";
    EXPECT_GT(logo.partC.postScale.y, 0.0f);
    runTo(logo, 2.5);
    // Half a second in: 1 - 0.5^2, within a frame.
    EXPECT_NEAR(logo.partC.postScale.y, 0.75f, 0.02f);
    runTo(logo, 3.2);
    EXPECT_FLOAT_EQ(logo.partC.postScale.y, 1.0f);
    EXPECT_FLOAT_EQ(logo.partD.postScale.y, 1.0f);
}

// The glows pulse between three quarters and all of the logo's alpha
// around their middle, with a period of pi seconds.
TEST_F(TitleLogoTest, TheGlowPulses)
{
    TitleLogo logo;
    runTo(logo, 0.79);  // sin(2 t) near 1
    EXPECT_NEAR(double(logo.partB.color >> 24), 255.0, 3.0);
    runTo(logo, 2.36);  // sin(2 t) near -1
    EXPECT_NEAR(double(logo.partB.color >> 24), 127.5, 3.0);
    EXPECT_EQ(logo.partA.color, logo.color);
    EXPECT_EQ(logo.partB.color & 0xFFFFFFu, logo.color & 0xFFFFFFu);
}

TEST_F(TitleLogoTest, PartsFollowTheLogo)
{
    TitleLogo logo;
    logo.setPosition({0.0f, 160.0f, 0.0f});
    for (const Renderable* part : {&logo.partA, &logo.partB, &logo.partC, &logo.partD})
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(part->postXform.m[i / 4][i % 4], logo.xform.m[i / 4][i % 4]);
}

// The holiday edition shows its own title only when the picture is there;
// without it the normal title stands instead of a fatal missing sprite.
TEST_F(TitleLogoTest, HolidayTitleOnlyWhenItsPictureExists)
{
    driver.kivEngine().bHoliday = true;
    {
        TitleLogo logo;
        EXPECT_EQ(logo.partA.pSkin, driver.resources().find(true, u"logo:1"));
        EXPECT_EQ(logo.partB.pSkin, driver.resources().find(true, u"logo:0"));
    }
    Texture holiday(0, u"gfx/logo-holiday.tga");
    driver.resources().addResource(holiday.skins[0], u"logoHoliday:0");
    driver.resources().addResource(holiday.skins[1], u"logoHoliday:1");
    TitleLogo logo;
    EXPECT_EQ(logo.partA.pSkin, holiday.skins[1]);
    EXPECT_EQ(logo.partB.pSkin, holiday.skins[0]);
    driver.kivEngine().bHoliday = false;
    TitleLogo normal;
    EXPECT_EQ(normal.partA.pSkin, driver.resources().find(true, u"logo:1"));
}
