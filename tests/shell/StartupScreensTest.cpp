// The screens between loading and the main menu on the screen stack: the
// branding splashes in order, the maker's logo alone or beside the channel's,
// and the title sequence's timeline.

#include "shell/StartupScreens.h"

#include "core/FormatString.h"
#include "core/KivBase.h"
#include "engine/FadingOverlay.h"
#include "media/FadingRenderable.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "shell/ContextChannelLogo.h"
#include "shell/ContextCredits.h"
#include "shell/ContextTitleSequence.h"
#include "shell/TitleLogo.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

class StartupScreensTest : public testing::Test {
protected:
    StartupScreensTest()
    {
        addImage(u"tovanel", u"gfx/system/tovanel.tga");
        // The bottom screen stands in for the main menu.
        menu = driver.open(new Context);
    }
    ~StartupScreensTest() override { holder.destroyChildren(); }

    Texture* addImage(const std::u16string& name, const std::u16string& path)
    {
        auto* texture = new Texture(0, path);
        holder.addChild(texture);
        driver.resources().addResource(texture, name);
        for (size_t frame = 0; frame < texture->skins.size(); ++frame)
            driver.resources().addResource(texture->skins[frame], formatString(u"%s:%d", name, int32_t(frame)));
        return texture;
    }
    int childCount(KivBase* parent)
    {
        int count = 0;
        for (KivBase* child = parent->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            ++count;
        return count;
    }
    // The skin of the first picture on the top screen.
    Skin* topPicture() { return static_cast<Renderable*>(driver.top()->getFirstChild())->pSkin; }

    MenuDriver driver;
    KivBase holder;
    Context* menu = nullptr;
};

TEST_F(StartupScreensTest, WithoutBrandingTheMakersLogoComesFirstAloneThenTheTitle)
{
    StartupScreens::stackOn(*driver.stack);
    driver.frame();
    auto* logo = dynamic_cast<ContextChannelLogo*>(driver.top());
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(childCount(logo), 1);
    EXPECT_EQ(static_cast<Renderable*>(logo->getFirstChild())->position.x, 0.0f);
    EXPECT_TRUE(logo->bSkippable);
    EXPECT_FALSE(logo->bShowMousePointer);
    EXPECT_EQ(logo->clearColor, 0xFF000000u);
    // Three and a half seconds at 100 frames a second, then the title.
    driver.frames(345);
    EXPECT_EQ(driver.top(), logo);
    driver.frames(10);
    EXPECT_NE(dynamic_cast<ContextTitleSequence*>(driver.top()), nullptr);
}

TEST_F(StartupScreensTest, ChannelLogoStandsBesideTheMakers)
{
    addImage(u"channelLogo", u"gfx/logo.tga");
    StartupScreens::stackOn(*driver.stack);
    driver.frame();
    Context* logo = driver.top();
    ASSERT_EQ(childCount(logo), 2);
    EXPECT_EQ(static_cast<Renderable*>(logo->getFirstChild())->position.x, -150.0f);
    EXPECT_EQ(static_cast<Renderable*>(logo->getLastChild())->position.x, 150.0f);
}

TEST_F(StartupScreensTest, SplashesOneToTenShowInOrderAndAClickSkipsOnlyOne)
{
    Texture* images[13] = {};
    for (int n = 1; n <= 12; ++n)
        images[n] = addImage(formatString(u"splashLogo%d", n), u"gfx/logo.tga");
    StartupScreens::stackOn(*driver.stack);
    driver.frame();
    EXPECT_EQ(topPicture(), images[1]->skins.front());
    Context* first = driver.top();
    EXPECT_DOUBLE_EQ(first->timeLimit, 3.0);
    driver.click({400, 240, 0});
    EXPECT_EQ(topPicture(), images[2]->skins.front());
    Context* second = driver.top();
    // The second runs its own full three seconds.
    driver.frames(290);
    EXPECT_EQ(driver.top(), second);
    for (int n = 3; n <= 10; ++n) {
        driver.frames(20);
        ASSERT_NE(driver.top(), nullptr);
        if (driver.top() == second)
            continue;
        EXPECT_EQ(topPicture(), images[n]->skins.front()) << n;
        driver.frames(300);
    }
    EXPECT_NE(dynamic_cast<ContextChannelLogo*>(driver.top()), nullptr);
}

TEST_F(StartupScreensTest, TitleTimelineFiresEachEventOnce)
{
    auto* title = driver.open(new ContextTitleSequence);
    driver.frame();
    FadingOverlay& wipe = *driver.stack->pFadingOverlay;
    title->tickContents(1.9, 0.01);
    EXPECT_EQ(childCount(title), 0);
    // A frame that jumps over two event times fires both.
    title->tickContents(6.5, 4.6);
    ASSERT_EQ(childCount(title), 3);
    EXPECT_NE(dynamic_cast<TitleLogo*>(title->getFirstChild()->pNext), nullptr);
    // The presenter line (2 s to 5 s) and the legal notice (4 s long) were
    // ticked past their lifetimes in that same frame; the logo stays.
    title->tickContents(6.6, 0.1);
    ASSERT_EQ(childCount(title), 1);
    EXPECT_NE(dynamic_cast<TitleLogo*>(title->getFirstChild()), nullptr);
    title->tickContents(15.0, 0.1);
    EXPECT_NE(dynamic_cast<ContextCredits*>(title->getLastChild()), nullptr);
    wipe.wipeTarget = 0.0f;
    title->tickContents(87.99, 0.1);
    EXPECT_EQ(wipe.wipeTarget, 0.0f);
    title->tickContents(88.0, 0.01);
    EXPECT_EQ(wipe.wipeTarget, 1.0f);
    title->tickContents(90.0, 0.01);
    EXPECT_FALSE(title->bFinished);
    title->tickContents(90.01, 0.01);
    EXPECT_TRUE(title->bFinished);
}

}  // namespace
