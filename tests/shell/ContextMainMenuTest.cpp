// The main menu: its items in navigation order and where each leads; the
// name entry for a nameless player; quitting, at once or after Escape's
// question; the greeting's hover area, its click and its hint.

#include "shell/ContextMainMenu.h"

#include "app/MyGlobal.h"
#include "media/TextLabel.h"
#include "shell/ContextCreditsMenu.h"
#include "shell/ContextNetworkGames.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "shell/ContextPlayerName.h"
#include "shell/ContextPlayers.h"
#include "shell/ContextPopup.h"
#include "shell/MenuItemRef.h"
#include "shell/MyContextMainMenu.h"
#include "shell/PlayerGreeting.h"

#include "support/AssembledGame.h"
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

    // A point of the menu (origin at the centre) in cursor units.
    static Vec3 cursorAt(float x, float y)
    {
        const KivGraphics& graphics = *KivGraphics::active();
        return {float(graphics.designWidth) / 2.0f + x, float(graphics.designHeight) / 2.0f + y, 0.0f};
    }
    PlayerGreeting* greeting()
    {
        auto* menu = dynamic_cast<ContextMenu*>(driver.top());
        for (KivBase* ref = menu ? menu->menuItems.getFirstChild() : nullptr; ref;
             ref = static_cast<KivBase*>(ref->pNext))
            if (auto* found = dynamic_cast<PlayerGreeting*>(static_cast<MenuItemRef*>(ref)->target()))
                return found;
        return nullptr;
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

TEST_F(ContextMainMenuTest, EscapeAsksBeforeQuittingAndNoKeepsTheMenu)
{
    // The question is the pop-up the assembly installs.
    AssembledGame assembly;
    auto* menu = driver.open(new MyContextMainMenu);
    driver.frames(2);
    driver.tap(KivInput::kKeyEscape);
    ASSERT_NE(dynamic_cast<ContextPopup*>(driver.top()), nullptr) << "Escape asks first";
    driver.click(driver.pointOf(driver.findItem(STR_NO)));
    driver.frames(2);
    EXPECT_EQ(driver.top(), menu);
    EXPECT_FALSE(driver.stack->bQuit);

    driver.tap(KivInput::kKeyEscape);
    ASSERT_NE(dynamic_cast<ContextPopup*>(driver.top()), nullptr);
    driver.click(driver.pointOf(driver.findItem(STR_YES)));
    driver.frames(2);
    EXPECT_EQ(driver.top(), nullptr);
    EXPECT_TRUE(driver.stack->bQuit);
}

TEST_F(ContextMainMenuTest, TheGreetingLightsUnderThePointerAndAClickOpensThePlayers)
{
    driver.open(new MyContextMainMenu);
    driver.frames(2);
    PlayerGreeting* hello = greeting();
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->pGreetingLabel->text, u"Hello, Ann!");
    const struct {
        float x, y;
        bool bHovered;
    } cases[] = {{-100, 35, true}, {99.5f, 35, true}, {0, -0.5f, true}, {100, 35, false},
                 {0, -1.5f, false}, {0, 35.5f, false}, {-100.5f, 20, false}};
    for (const auto& c : cases) {
        driver.pointerMove(cursorAt(c.x, c.y));
        driver.frames(2);
        EXPECT_EQ(hello->pGreetingLabel->color, c.bHovered ? 0xFFFFFFFFu : 0xFF80C0FFu) << c.x << ", " << c.y;
    }
    driver.click(cursorAt(0, 10));
    EXPECT_NE(dynamic_cast<ContextPlayers*>(driver.top()), nullptr);
}

TEST_F(ContextMainMenuTest, TheHintSaysTapOnATouchScreenAndClickAfterTheMouseMoves)
{
    driver.open(new MyContextMainMenu);
    driver.frames(2);
    PlayerGreeting* hello = greeting();
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->pHintLabel->text, u"Click here to change players.");
    driver.input().setInputMode(KivInput::INPUT_TOUCH);
    driver.frame();
    EXPECT_EQ(hello->pHintLabel->text, u"Tap here to change players.");
    EXPECT_EQ(greeting(), hello) << "the same menu, not rebuilt";
    driver.pointerMove(cursorAt(200, -150));
    driver.frames(2);
    EXPECT_EQ(driver.input().inputMode, KivInput::INPUT_MOUSE);
    EXPECT_EQ(hello->pHintLabel->text, u"Click here to change players.");
}

}  // namespace
