// The network games page: one button a game type, with its line of
// explanation; a click closes the page and starts that game type through the
// network manager, once.
#include "shell/ContextNetworkGames.h"

#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemRef.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

class ContextNetworkGamesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the startGame service with a recorder, so each call's game type, friends flag
        // and third flag is appended to started instead of starting a game.
        shellServices().startGame = [this](int32_t gameType, bool bFriendsGame, bool bDoNotMatch) {
            started.emplace_back(gameType, bFriendsGame, bDoNotMatch);
        };
    }
    MenuDriver driver;
    ShellServicesScope services;
    std::vector<std::tuple<int32_t, bool, bool>> started;
};

TEST_F(ContextNetworkGamesTest, EachButtonStartsItsGameType)
{
    struct Case {
        std::u16string caption;
        std::u16string hint;
        float y;
        std::tuple<int32_t, bool, bool> game;  // type, friends only, host at once
    };
    // The buttons stand at x 0, 50 apart from y 100 down to −100. Both internet buttons use type
    // 3, and only the private one sets the friends flag.
    const Case cases[] = {
        {u"Two players", u"Two players fly side by side on this computer, each with their own keys.", 100.0f,
         {1, false, false}},
        {u"Local network", u"Play together with other players on your local network.", 50.0f, {2, false, false}},
        {u"Internet game", u"Team up over the internet with players from around the world.", 0.0f,
         {3, false, false}},
        {u"Private internet game", u"Play over the internet with your friends only.", -50.0f, {3, true, false}},
        {u"Replay", u"Watch a recording of a previous game.", -100.0f, {4, false, false}},
    };
    // A fresh page is opened for each case because a click closes it. started is cleared so each
    // case counts only its own start.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
        started.clear();
        auto* page = driver.open(new ContextNetworkGames);
        driver.frames(2);
        MenuItem* button = driver.findItemCaptioned(c.caption);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->hint, c.hint);
        EXPECT_FLOAT_EQ(button->position.x, 0.0f);
        EXPECT_FLOAT_EQ(button->position.y, c.y);
        driver.click(driver.pointOf(button));
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], c.game);
        EXPECT_NE(driver.top(), page) << "the page closes as the game starts";
        // Two more frames after the click must not start the game a second time.
        driver.frames(2);
        EXPECT_EQ(started.size(), 1u) << "one game a click";
    }
}

TEST_F(ContextNetworkGamesTest, TitleAndBackStartNothing)
{
    auto* page = driver.open(new ContextNetworkGames);
    driver.frames(2);
    MenuItem* last = nullptr;
    // Walks the page's menuItems references and keeps the item of the last one, which must be the
    // back button.
    for (KivBase* ref = page->menuItems.getFirstChild(); ref; ref = static_cast<KivBase*>(ref->pNext))
        last = static_cast<MenuItemRef*>(ref)->item();
    auto* back = dynamic_cast<MenuItemBackButton*>(last);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->position.x, -305.0f);
    // Going back closes the page without calling startGame.
    driver.click(driver.pointOf(back));
    EXPECT_NE(driver.top(), page);
    EXPECT_TRUE(started.empty());
}

}  // namespace
