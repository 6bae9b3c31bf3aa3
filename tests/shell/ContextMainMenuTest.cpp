// The main menu: its items in navigation order and where each leads; the
// name entry for a nameless player; quitting, at once or after Escape's
// question; the greeting's hover area, its click and its hint.

#include "shell/ContextMainMenu.h"

#include "shell/ButtonFrame.h"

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

#include <algorithm>
#include <climits>
#include <vector>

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

    // A pixel of the painted screen (from the top left) whose ink is at
    // least half opaque.
    struct InkedPoint {
        int x, y;
    };
    // How far beyond the letters a point answers no more, in pixels.
    static constexpr float kBeyond = 4.0f;
    // The greeting's colour while the pointer is elsewhere.
    static constexpr uint32_t kGreetingColour = 0xFF80C0FFu;
    // The first button's frame starts lower than this below the centre.
    static constexpr float kAboveTheButtons = 20.0f;

    // One frame painted with the pointer where it is; the inked pixels of the
    // draws in that colour around the greeting (the buttons below it left out).
    std::vector<InkedPoint> inkOfColour(uint32_t colour)
    {
        RasterGraphicsBackend& device = driver.engine.device;
        std::vector<InkedPoint> ink;
        const float lowestY = float(device.backBufferHeight) / 2.0f + kAboveTheButtons;
        device.bPainting = true;
        device.watcher = [&](GraphicsBackend::Handle, uint32_t drawn,
                             const std::vector<RasterGraphicsBackend::CoveredPixel>& pixels) {
            if (drawn != colour)
                return;
            for (const auto& pixel : pixels)
                if (pixel.alpha >= 0.5f && float(pixel.y) < lowestY)
                    ink.push_back({pixel.x, pixel.y});
        };
        driver.frame();
        device.watcher = nullptr;
        device.bPainting = false;
        return ink;
    }
    // A pixel's centre as a cursor point.
    Vec3 pixelPoint(float x, float y) const
    {
        return {x, float(driver.engine.window.desktop.height) - y, 0.0f};
    }
    // The middle of the ink of the leftmost or the rightmost inked column.
    Vec3 inkedColumn(const std::vector<InkedPoint>& ink, bool bRightmost) const
    {
        const auto [first, last] =
            std::minmax_element(ink.begin(), ink.end(), [](auto a, auto b) { return a.x < b.x; });
        const int column = bRightmost ? last->x : first->x;
        int top = INT_MAX, bottom = INT_MIN;
        for (const InkedPoint& point : ink)
            if (point.x == column) {
                top = std::min(top, point.y);
                bottom = std::max(bottom, point.y);
            }
        return pixelPoint(float(column), float((top + bottom) / 2));
    }
    Vec3 firstColumn(const std::vector<InkedPoint>& ink) const { return inkedColumn(ink, false); }
    Vec3 lastColumn(const std::vector<InkedPoint>& ink) const { return inkedColumn(ink, true); }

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

// The greeting is a link of two lines, "Hello, Ann!" in the system font and
// the hint below it in the small font: it answers wherever a letter of either
// shows, and nowhere a few units beyond them. Where the letters are is read
// from the screen as the software device paints it: the leftmost and the
// rightmost inked column of each line, at the middle of that column's ink
// (the hint's last letter is a full stop, at the foot of the line).
TEST_F(ContextMainMenuTest, TheGreetingAnswersWhereverItsLettersShow)
{
    driver.open(new MyContextMainMenu);
    driver.pointerMove(cursorAt(-390, -230));
    driver.frames(2);
    PlayerGreeting* hello = greeting();
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->pGreetingLabel->text, u"Hello, Ann!");
    EXPECT_EQ(hello->pHintLabel->text, u"Click here to change players.");

    const std::vector<InkedPoint> greetingInk = inkOfColour(kGreetingColour);
    const std::vector<InkedPoint> hintInk = inkOfColour(ButtonFrame::kTitleColour);
    ASSERT_FALSE(greetingInk.empty());
    ASSERT_FALSE(hintInk.empty());
    struct Case {
        const char* name;
        Vec3 at;
        bool bAnswers;
    };
    std::vector<Case> cases = {{"the greeting's first letter", firstColumn(greetingInk), true},
                               {"the greeting's last letter", lastColumn(greetingInk), true},
                               {"the hint's first letter", firstColumn(hintInk), true},
                               {"the hint's last letter", lastColumn(hintInk), true}};
    std::vector<InkedPoint> all = greetingInk;
    all.insert(all.end(), hintInk.begin(), hintInk.end());
    const auto [left, right] = std::minmax_element(all.begin(), all.end(), [](auto a, auto b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(all.begin(), all.end(), [](auto a, auto b) { return a.y < b.y; });
    const float middleX = float(left->x + right->x) / 2.0f;
    const float middleY = float(top->y + bottom->y) / 2.0f;
    cases.push_back({"left of both lines", pixelPoint(float(left->x) - kBeyond, middleY), false});
    cases.push_back({"right of both lines", pixelPoint(float(right->x) + kBeyond, middleY), false});
    cases.push_back({"above the greeting", pixelPoint(middleX, float(top->y) - kBeyond), false});
    cases.push_back({"below the hint", pixelPoint(middleX, float(bottom->y) + kBeyond), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.pointerMove(c.at);
        driver.frames(2);
        EXPECT_EQ(hello->pGreetingLabel->color, c.bAnswers ? 0xFFFFFFFFu : kGreetingColour)
            << "lit under the pointer at " << c.at.x << ", " << c.at.y;
        driver.click(c.at);
        EXPECT_EQ(dynamic_cast<ContextPlayers*>(driver.top()) != nullptr, c.bAnswers) << "the players opened";
        if (dynamic_cast<ContextPlayers*>(driver.top())) {
            driver.tap(KivInput::kKeyEscape);
            driver.frames(2);
        }
        ASSERT_EQ(greeting(), hello) << "the main menu on top again";
    }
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
