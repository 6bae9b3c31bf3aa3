// The main menu: its items in navigation order and where each leads; the
// name entry for a nameless player; quitting.

#include "shell/ContextMainMenu.h"

#include "app/MyGlobal.h"
#include "media/TextLabel.h"
#include "shell/ContextCreditsMenu.h"
#include "shell/ContextNetworkGames.h"
#include "shell/ContextPlayerName.h"
#include "shell/MenuItemRef.h"
#include "shell/MyContextMainMenu.h"
#include "shell/PlayerGreeting.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

class MarkerScreen : public Context {};

Context* makeMarker()
{
    auto* screen = new MarkerScreen;
    screen->bDeleteWhenClosed = true;
    return screen;
}

class ContextMainMenuTest : public testing::Test {
protected:
    ContextMainMenuTest() { global.profiles.addProfile(u"Ann"); }
    ~ContextMainMenuTest() override
    {
        for (int d = 0; d < ContextMainMenu::DESTINATION_COUNT; ++d)
            ContextMainMenu::setScreenMaker(ContextMainMenu::Destination(d), nullptr);
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(ContextMainMenuTest, ItemsInNavigationOrder)
{
    auto* menu = driver.open(new MyContextMainMenu);
    driver.frame();
    std::vector<std::u16string> captions;
    std::vector<MenuItem*> items;
    for (KivBase* ref = menu->menuItems.getFirstChild(); ref; ref = static_cast<KivBase*>(ref->pNext))
        items.push_back(static_cast<MenuItemRef*>(ref)->item());
    // The game's menu adds the network games after quit, in the other corner.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_NE(dynamic_cast<PlayerGreeting*>(items[0]), nullptr);
    const std::vector<std::u16string> expected = {u"Save the World", u"Hall of Fame", u"Options...", u"Credits",
                                                u"\x02  Quit", u"Network Game Options"};
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i]->caption, expected[i - 1]);
    EXPECT_FLOAT_EQ(items[1]->position.y, -50.0f);
    EXPECT_FLOAT_EQ(items[4]->position.y, -200.0f);
    EXPECT_FLOAT_EQ(items[5]->position.x, -305.0f);
    EXPECT_FLOAT_EQ(items[5]->position.y, -200.0f);
    EXPECT_FLOAT_EQ(items[6]->position.x, 257.0f);
    EXPECT_FLOAT_EQ(items[6]->position.y, -200.0f);
    auto* greeting = static_cast<PlayerGreeting*>(items[0]);
    EXPECT_EQ(greeting->pGreetingLabel->text, u"Hello, Ann!");
    EXPECT_EQ(greeting->pHintLabel->text, u"Click here to change players.");
}

TEST_F(ContextMainMenuTest, EachButtonLeadsToItsScreen)
{
    driver.open(new MyContextMainMenu);
    driver.frames(2);
    driver.click(driver.pointOf(driver.findItem(STR_CREDITS)));
    EXPECT_NE(dynamic_cast<ContextCreditsMenu*>(driver.top()), nullptr);
    driver.top()->bFinished = true;
    driver.frames(2);
    driver.click(driver.pointOf(driver.findItem(STR_NETOPTIONSTITLE)));
    EXPECT_NE(dynamic_cast<ContextNetworkGames*>(driver.top()), nullptr);
    driver.top()->bFinished = true;
    driver.frames(2);
    // Screens built elsewhere: nothing until their maker is installed.
    for (StringId caption : {STR_STARTGAME, STR_OPTIONSDOTS, STR_HIGHSCORES}) {
        driver.click(driver.pointOf(driver.findItem(caption)));
        EXPECT_NE(dynamic_cast<ContextMainMenu*>(driver.top()), nullptr);
    }
    for (auto [destination, caption] : {std::pair{ContextMainMenu::SOLO_GAME, STR_STARTGAME},
                                        std::pair{ContextMainMenu::OPTIONS, STR_OPTIONSDOTS},
                                        std::pair{ContextMainMenu::HALL_OF_FAME, STR_HIGHSCORES}}) {
        ContextMainMenu::setScreenMaker(destination, makeMarker);
        driver.click(driver.pointOf(driver.findItem(caption)));
        ASSERT_NE(dynamic_cast<MarkerScreen*>(driver.top()), nullptr) << destination;
        driver.top()->bFinished = true;
        driver.frames(2);
    }
}

TEST_F(ContextMainMenuTest, ThePlainMenusStartOnlyClicks)
{
    ContextMainMenu::setScreenMaker(ContextMainMenu::SOLO_GAME, makeMarker);
    driver.open(new ContextMainMenu);
    driver.frames(2);
    driver.click(driver.pointOf(driver.findItem(STR_STARTGAME)));
    EXPECT_NE(dynamic_cast<ContextMainMenu*>(driver.top()), nullptr);
}

TEST_F(ContextMainMenuTest, NamelessPlayerMustEnterANameFirst)
{
    global.profiles.deleteProfile(0);
    driver.open(new MyContextMainMenu);
    driver.frames(2);
    auto* entry = dynamic_cast<ContextPlayerName*>(driver.top());
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->bEscapable);
    EXPECT_TRUE(global.configuration.bNoPlayerName);
}

TEST_F(ContextMainMenuTest, QuitClosesTheMenuAndEmptiesTheStack)
{
    driver.open(new MyContextMainMenu);
    driver.frames(2);
    driver.click(driver.pointOf(driver.findItem(STR_QUIT)));
    EXPECT_EQ(driver.top(), nullptr);
    EXPECT_TRUE(driver.stack->bQuit);
}

}  // namespace
