/*
 * Tests ContextMenu's key and joystick navigation: how a candidate point is scored, which item
 * each direction reaches, how keys, frames and the navigation mode interact, how the select key
 * clicks, where the cursor goes when a menu becomes active, and the layout values a left-to-right
 * or right-to-left language sets. The fixture opens menus through MenuDriver, fills them with
 * PointItems that each offer one navigation point, and then either asks the menu directly or runs
 * frames, taps keys and reads the cursor back. The navigation mode and the layout values are
 * globals that each menu and mode change sets.
 */
#include "shell/ContextMenu.h"

#include "core/FileManager.h"
#include "media/KivInput.h"
#include "shell/MenuItemButton.h"

#include "support/FontFixture.h"
#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item whose one navigation point stands where the test puts it.
class PointItem : public MenuItem {
public:
    explicit PointItem(Vec3 point) : MenuItem(0, 0, 0, u"", u""), point(point) {}
    // Index 0 answers the test's point; every other index answers (-1, -1, -1), so the item offers
    // no second point.
    Vec3 getNavigationPoint(int index) override { return index == 0 ? point : Vec3{-1.0f, -1.0f, -1.0f}; }
    Vec3 point;
};

class ContextMenuTest : public testing::Test {
protected:
    // A menu of items at these cursor points, registered in this order.
    ContextMenu* menuOf(const std::vector<Vec3>& points)
    {
        // Each call opens one more menu on the driver's stack; the items go in in the given order,
        // and that order breaks ties between equal scores.
        auto* menu = driver.open(new ContextMenu);
        // With this set, a test can simply mark the menu finished and leave closing it to the
        // driver.
        menu->bDeleteWhenClosed = true;
        for (const Vec3& point : points)
            menu->addMenuItem(new PointItem(point));
        return menu;
    }
    // Sets the cursor directly on the input, so every case can start from the same point before
    // its key is tapped.
    void putCursor(const Vec3& at) { driver.input().setCursorPosition(at.x, at.y, at.z); }

    MenuDriver driver;
};

// Short names for the direction values that findNavigationTarget and scoreNavigationTarget take.
constexpr int kDirectionUp = ContextMenu::DIRECTION_UP;
constexpr int kDirectionDown = ContextMenu::DIRECTION_DOWN;
constexpr int kDirectionLeft = ContextMenu::DIRECTION_LEFT;
constexpr int kDirectionRight = ContextMenu::DIRECTION_RIGHT;
constexpr int kDirectionNearest = ContextMenu::DIRECTION_NEAREST;

// One target query: the items' points, the cursor it starts from, the direction, and the point
// expected; when no item qualifies the expected point is the start itself.
struct TargetCase {
    const char* name;
    std::vector<Vec3> points;
    Vec3 from;
    int direction;
    Vec3 expected;
};

// Compares x and y only; z plays no part in these cases, and the name tells which case failed.
void expectPoint(const Vec3& actual, const Vec3& expected, const std::string& name)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << name;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << name;
}

}  // namespace

// A cross of items round (400, 300), and the edge rules: what each direction
// reaches from where.
TEST_F(ContextMenuTest, NavigationTargetsByDirection)
{
    // Four items 100 or 200 units from the middle one, one in each direction.
    const std::vector<Vec3> cross = {{400, 400, 0}, {400, 300, 0}, {400, 200, 0}, {200, 300, 0}, {600, 300, 0}};
    const TargetCase cases[] = {
        {"up from the middle", cross, {400, 300, 0}, kDirectionUp, {400, 400, 0}},
        {"down from the middle", cross, {400, 300, 0}, kDirectionDown, {400, 200, 0}},
        {"left from the middle", cross, {400, 300, 0}, kDirectionLeft, {200, 300, 0}},
        {"right from the middle", cross, {400, 300, 0}, kDirectionRight, {600, 300, 0}},
        {"up from the top: no wrap, stays", cross, {400, 400, 0}, kDirectionUp, {400, 400, 0}},
        {"down from the bottom: no wrap, stays", cross, {400, 200, 0}, kDirectionDown, {400, 200, 0}},
        {"left from the left end stays", cross, {200, 300, 0}, kDirectionLeft, {200, 300, 0}},
        // 50 away at 0.8 along (score 4.096) beats 100 away straight up (2.56).
        {"near at an angle beats far straight", {{400, 400, 0}, {430, 340, 0}}, {400, 300, 0}, kDirectionUp, {430, 340, 0}},
        // 100 away straight (2.56) beats 100 away at 0.6 along (1.536).
        {"straight beats angled at the same distance", {{480, 360, 0}, {400, 400, 0}}, {400, 300, 0}, kDirectionUp,
         {400, 400, 0}},
        {"equal scores: the first registered", {{450, 400, 0}, {350, 400, 0}}, {400, 300, 0}, kDirectionUp, {450, 400, 0}},
        {"level with the cursor never qualifies", {{600, 300, 0}}, {400, 300, 0}, kDirectionUp, {400, 300, 0}},
        {"under 4 units is not an arrow target", {{400, 303, 0}}, {400, 300, 0}, kDirectionUp, {400, 300, 0}},
        {"4 units is", {{400, 304, 0}}, {400, 300, 0}, kDirectionUp, {400, 304, 0}},
        {"under the cursor is the nearest", {{400, 302, 0}, {400, 350, 0}}, {400, 300, 0}, kDirectionNearest, {400, 302, 0}},
        {"nearest looks every way", {{400, 100, 0}, {700, 300, 0}}, {400, 300, 0}, kDirectionNearest, {400, 100, 0}},
        {"bottom edge y = 0 is off the screen", {{400, 0, 0}}, {400, 300, 0}, kDirectionDown, {400, 300, 0}},
        {"y = 1 is on it", {{400, 1, 0}}, {400, 300, 0}, kDirectionDown, {400, 1, 0}},
        {"top edge y = 480 is on it", {{400, 480, 0}}, {400, 300, 0}, kDirectionUp, {400, 480, 0}},
        {"right edge x = 800 is off", {{800, 300, 0}}, {400, 300, 0}, kDirectionRight, {400, 300, 0}},
        {"left edge x = 0 is on", {{0, 300, 0}}, {400, 300, 0}, kDirectionLeft, {0, 300, 0}},
        {"no items: the cursor stays", {}, {123, 45, 0}, kDirectionDown, {123, 45, 0}},
    };
    for (const TargetCase& c : cases) {
        auto* menu = menuOf(c.points);
        // The target is asked of the menu directly, so no frame or key is involved.
        expectPoint(menu->findNavigationTarget(c.from, c.direction), c.expected, c.name);
        menu->bFinished = true;
    }
}

TEST_F(ContextMenuTest, HiddenAndDeletedItemsAreSkippedDisabledOnesAreNot)
{
    // Without the flags, the deleted item at 20 units would score 256 / 20 = 12.8 and the hidden
    // one 256 / 50 = 5.12; both beat the disabled one's 2.56, so reaching (400, 400) shows that
    // both were skipped.
    auto* menu = menuOf({});
    auto* hidden = new PointItem({400, 350, 0});
    auto* disabled = new PointItem({400, 400, 0});
    auto* deleted = new PointItem({400, 320, 0});
    menu->addMenuItem(hidden);
    menu->addMenuItem(disabled);
    // Registered without being added, then destroyed, so the menu must no longer count it when it
    // navigates.
    menu->registerMenuItem(deleted);
    hidden->bHidden = true;
    disabled->bDisabled = true;
    delete deleted;
    expectPoint(menu->findNavigationTarget({400, 300, 0}, kDirectionUp), {400, 400, 0}, "disabled is still a target");
}

TEST_F(ContextMenuTest, ScoresAsHandComputed)
{
    struct Case {
        Vec3 candidate;
        int direction;
        float score;
    };
    const Case cases[] = {
        {{400, 400, 0}, kDirectionUp, 2.56f},     // 256 / 100
        {{430, 340, 0}, kDirectionUp, 4.096f},    // 256 * 0.8 / 50
        {{400, 200, 0}, kDirectionUp, -2.56f},    // behind
        {{400, 302, 0}, kDirectionUp, -1.0f},     // under the cursor
        {{400, 302, 0}, kDirectionNearest, 128.0f},  // 256 / 2
        {{400, 300.5f, 0}, kDirectionNearest, 256.0f},  // 256 / max(0.5, 1)
        {{300, 300, 0}, kDirectionLeft, 2.56f},
        {{300, 300, 0}, kDirectionRight, -2.56f},
    };
    // All scores are taken from (400, 300), and the tolerance allows for float rounding in the
    // division.
    for (const Case& c : cases)
        EXPECT_NEAR(ContextMenu::scoreNavigationTarget({400, 300, 0}, c.candidate, c.direction), c.score, 1e-4f)
            << c.candidate.x << "," << c.candidate.y << " direction " << c.direction;
}

// Each arrow key and each direction of the first joystick moves the cursor
// onto the item that way and puts the menus in key mode.
TEST_F(ContextMenuTest, ArrowKeysAndTheFirstJoystickMoveTheCursor)
{
    struct Case {
        int key;
        Vec3 expected;
    };
    const Case cases[] = {
        {ContextMenu::kKeyUp, {400, 400, 0}},          {ContextMenu::kKeyDown, {400, 200, 0}},
        {ContextMenu::kKeyLeft, {200, 300, 0}},        {ContextMenu::kKeyRight, {600, 300, 0}},
        {ContextMenu::kJoystickUp, {400, 400, 0}},     {ContextMenu::kJoystickDown, {400, 200, 0}},
        {ContextMenu::kJoystickLeft, {200, 300, 0}},   {ContextMenu::kJoystickRight, {600, 300, 0}},
    };
    menuOf({{400, 400, 0}, {400, 300, 0}, {400, 200, 0}, {200, 300, 0}, {600, 300, 0}});
    driver.frames(3);
    // Every case starts again at the middle of the cross, so each key is measured from the same
    // point.
    for (const Case& c : cases) {
        putCursor({400, 300, 0});
        driver.tap(c.key);
        expectPoint(driver.cursor(), c.expected, "key " + std::to_string(c.key));
        EXPECT_EQ(menuNavigationMode, NAVIGATION_KEYS);
        // Keys put only the menus in key mode; the input itself stays in mouse mode.
        EXPECT_EQ(driver.input().inputMode, KivInput::INPUT_MOUSE);
    }
}

TEST_F(ContextMenuTest, OtherKeysAndJoystickButtonsDoNotNavigate)
{
    menuOf({{400, 400, 0}, {400, 200, 0}});
    driver.frames(3);
    putCursor({400, 300, 0});
    // Space, keypad 8 and 2, the joystick's second button.
    for (int key : {57, 72, 80, MenuDriver::kJoystickButtons + 1})
        driver.tap(key);
    expectPoint(driver.cursor(), {400, 300, 0}, "stays");
    // Keys that do not navigate leave the menus in pointer mode as well.
    EXPECT_EQ(menuNavigationMode, NAVIGATION_POINTER);
}

TEST_F(ContextMenuTest, UpOnTheTopItemKeepsTheCursorAndStillSwitchesToKeys)
{
    menuOf({{400, 400, 0}, {400, 300, 0}});
    driver.frames(3);
    putCursor({400, 400, 0});
    // Up finds no target above the top item, yet the press still counts as key navigation.
    driver.tap(ContextMenu::kKeyUp);
    expectPoint(driver.cursor(), {400, 400, 0}, "top");
    EXPECT_EQ(menuNavigationMode, NAVIGATION_KEYS);
}

TEST_F(ContextMenuTest, AMenuWithoutItemsTakesKeysWithoutHarm)
{
    menuOf({});
    driver.frames(3);
    putCursor({100, 100, 0});
    // Four arrows and Return on an empty menu: nothing qualifies, so the cursor is left where it
    // was.
    for (int key : {ContextMenu::kKeyUp, ContextMenu::kKeyDown, ContextMenu::kKeyLeft, ContextMenu::kKeyRight,
                    KivInput::kKeyReturn})
        driver.tap(key);
    expectPoint(driver.cursor(), {100, 100, 0}, "no item");
}

TEST_F(ContextMenuTest, UpAndRightTogetherGoRightFromWhereTheFrameStarted)
{
    menuOf({{400, 400, 0}, {600, 300, 0}, {650, 450, 0}});
    driver.frames(3);
    putCursor({400, 300, 0});
    driver.keyDown(ContextMenu::kKeyUp);
    driver.keyDown(ContextMenu::kKeyRight);
    driver.frame();
    // Right of (400, 300), the item at (600, 300) scores 256 / 200 = 1.28, while (650, 450) scores
    // only about 0.75, so right is taken from the frame's starting point.
    expectPoint(driver.cursor(), {600, 300, 0}, "right of the start, not of the up target");
}

// Keys are ignored in the frame in which the mode changed and the next.
TEST_F(ContextMenuTest, KeysRightAfterAModeChangeAreIgnored)
{
    menuOf({{400, 400, 0}, {400, 300, 0}, {400, 200, 0}});
    driver.frames(3);
    putCursor({400, 300, 0});
    driver.tap(ContextMenu::kKeyUp);
    ASSERT_EQ(menuNavigationMode, NAVIGATION_KEYS);
    // The mouse takes over: more than 2 units in one poll.
    driver.pointerMove({400, 303, 0});
    driver.frame();
    EXPECT_EQ(menuNavigationMode, NAVIGATION_POINTER);
    driver.keyDown(ContextMenu::kKeyDown);
    driver.frame();  // the frame after the change: ignored
    expectPoint(driver.cursor(), {400, 303, 0}, "ignored");
    driver.keyUp(ContextMenu::kKeyDown);
    driver.frame();
    // From (400, 303) the item at (400, 300) is only 3 units away, under the 4 an arrow needs, so
    // down reaches (400, 200).
    driver.tap(ContextMenu::kKeyDown);
    expectPoint(driver.cursor(), {400, 200, 0}, "taken two frames later");
}

TEST_F(ContextMenuTest, SmallMouseMovesKeepKeyMode)
{
    menuOf({{400, 400, 0}});
    driver.frames(3);
    putCursor({400, 300, 0});
    driver.tap(ContextMenu::kKeyUp);
    // The cursor sits at (400, 400) after the tap, so the move is about 1.41 units, below the 2
    // that switch modes.
    driver.pointerMove({401, 401, 0});  // 1.41 units
    driver.frame();
    EXPECT_EQ(menuNavigationMode, NAVIGATION_KEYS);
}

TEST_F(ContextMenuTest, SettingTheModeLogsOnlyAChange)
{
    // -1 is a stamp no frame has, so it shows whether a call wrote the frame number or not.
    menuNavigationModeFrame = -1;
    ContextMenu::setMenuNavigationMode(NAVIGATION_POINTER);
    EXPECT_EQ(menuNavigationModeFrame, -1) << "the same mode changes nothing";
    driver.frames(2);
    ContextMenu::setMenuNavigationMode(NAVIGATION_KEYS);
    // A real change stamps the engine's current frame number, which is what the rule about
    // ignoring keys after a change goes by.
    EXPECT_EQ(menuNavigationModeFrame, driver.kivEngine().frameCounter);
}

// Enter is a click at the cursor when it comes up, through the item's own
// pointer path; so is the joystick's first button.
TEST_F(ContextMenuTest, ReturnAndTheFirstButtonClickAtTheCursor)
{
    // kJoystickButtons is the first joystick button; the code one above it is the second, which
    // must not select.
    for (int select : {KivInput::kKeyReturn, MenuDriver::kJoystickButtons}) {
        auto* menu = driver.open(new ContextMenu);
        menu->bDeleteWhenClosed = true;
        auto* button = new MenuItemButton(0, 0, 0, u"Go", u"");
        menu->addMenuItem(button);
        driver.frames(3);
        putCursor(driver.pointOf(button));
        driver.keyDown(select);
        driver.frame();
        // The press is noted in the frame the key goes down, but the click waits until the key
        // comes up again.
        EXPECT_TRUE(menu->bSelectPressed);
        driver.frames(2);
        EXPECT_FALSE(button->bClicked) << "not while held";
        driver.keyUp(select);
        driver.frames(3);
        EXPECT_TRUE(button->bClicked) << select;
        menu->bFinished = true;
        driver.frame();
    }
}

TEST_F(ContextMenuTest, ReturnHeldIntoANewMenuDoesNotClickThere)
{
    auto* first = menuOf({});
    driver.frames(3);
    driver.keyDown(KivInput::kKeyReturn);
    driver.frame();
    ASSERT_TRUE(first->bSelectPressed);
    // The second menu becomes active while Return is still held from the first, so neither the
    // press nor its release may count there.
    auto* second = driver.open(new ContextMenu);
    auto* button = new MenuItemButton(0, 0, 0, u"Go", u"");
    second->addMenuItem(button);
    putCursor(driver.pointOf(button));
    driver.frame();
    EXPECT_FALSE(second->bSelectPressed);
    driver.keyUp(KivInput::kKeyReturn);
    driver.frames(3);
    EXPECT_FALSE(button->bClicked);
    second->bFinished = true;
    driver.frame();
}

TEST_F(ContextMenuTest, NavigationOffLeavesKeysAlone)
{
    auto* menu = menuOf({{400, 400, 0}});
    // With menu input off, arrow keys do not move the cursor even though an item lies in that
    // direction.
    menu->bMenuInputEnabled = false;
    driver.frames(3);
    putCursor({400, 300, 0});
    driver.tap(ContextMenu::kKeyUp);
    expectPoint(driver.cursor(), {400, 300, 0}, "off");
}

// Re-entered by keys, a menu puts the cursor back on the item it was left
// on; the first time, on the item nearest the top centre.
TEST_F(ContextMenuTest, KeyModeActivationReturnsToTheItemLeft)
{
    auto* menu = menuOf({{400, 100, 0}, {400, 400, 0}, {400, 250, 0}});
    driver.frames(3);
    putCursor({400, 300, 0});
    // Down from (400, 300): (400, 250) scores 256 / 50 = 5.12, ahead of (400, 100) at 1.28.
    driver.tap(ContextMenu::kKeyDown);
    expectPoint(driver.cursor(), {400, 250, 0}, "down");
    // The cover menu is active for the first time in key mode; its only item at (100, 100) is the
    // one nearest the top centre.
    auto* cover = menuOf({{100, 100, 0}});
    driver.frame();
    expectPoint(driver.cursor(), {100, 100, 0}, "first activation: nearest the top centre");
    cover->bFinished = true;
    // Once the cover finishes, the first menu is active again and puts the cursor back on the item
    // it was left on.
    driver.frame();
    expectPoint(driver.cursor(), {400, 250, 0}, "back on the item left");
    EXPECT_EQ(driver.top(), menu);
}

TEST_F(ContextMenuTest, TouchActivationMovesTheCursorToTheTopCentre)
{
    menuOf({{400, 400, 0}});
    driver.input().setInputMode(KivInput::INPUT_TOUCH);
    putCursor({123, 45, 0});
    // In touch mode, the menu's activation puts the cursor at the top centre (400, 480) rather
    // than on an item.
    driver.frame();
    expectPoint(driver.cursor(), {400, 480, 0}, "top centre");
}

TEST_F(ContextMenuTest, TouchInputGivesTheMenusBackToThePointer)
{
    menuOf({{400, 400, 0}});
    driver.frames(3);
    driver.tap(ContextMenu::kKeyUp);
    ASSERT_EQ(menuNavigationMode, NAVIGATION_KEYS);
    driver.input().setInputMode(KivInput::INPUT_TOUCH);
    // The switch happens as soon as the input mode is set, with no frame in between.
    EXPECT_EQ(menuNavigationMode, NAVIGATION_POINTER);
}

TEST_F(ContextMenuTest, LayoutMetricsAndTextDirection)
{
    auto* menu = menuOf({});
    // The values a left-to-right language gives a new menu; the saved cursor starts at the top
    // centre.
    EXPECT_EQ(menu->edgeX, 385);
    EXPECT_EQ(menu->edgeY, 200);
    EXPECT_EQ(layoutDirection, 1);
    EXPECT_EQ(alignNear, 2);
    EXPECT_EQ(captionNear, 4);
    expectPoint(menu->savedCursor, {400, 480, 0}, "top centre");
}

// A language read right to left mirrors every menu built while it is
// current: the direction values flip, items stand at -x, and captions take
// the right of their frames.
TEST_F(ContextMenuTest, ARightToLeftLanguageMirrorsTheNextMenu)
{
    {
        // Scoped, so the language is current only inside this block; the menu built after it shows
        // that the next menu goes back to left to right.
        FixtureLanguage rightToLeft(u"1252", u"Yes", u"RTL");
        auto* menu = menuOf({});
        EXPECT_EQ(layoutDirection, -1);
        EXPECT_FLOAT_EQ(layoutDirectionF, -1.0f);
        EXPECT_EQ(alignNear, 8);
        EXPECT_EQ(alignFar, 2);
        EXPECT_EQ(alignNearMiddle, 24);
        EXPECT_EQ(alignFarLow, 34);
        EXPECT_EQ(captionNear, 6);
        EXPECT_EQ(captionFar, 4);
        auto* item = new MenuItem(100, 20, 0, u"Name", u"");
        menu->addMenuItem(item);
        // An item built at x = 100 is placed at -100, and its caption moves to the right of its
        // frame.
        EXPECT_FLOAT_EQ(item->position.x, -100.0f);
        EXPECT_EQ(item->captionLocation, MenuItem::CAPTION_RIGHT);
    }
    menuOf({});
    EXPECT_EQ(layoutDirection, 1);
    EXPECT_EQ(alignNear, 2);
    EXPECT_EQ(captionNear, 4);
}

// In the developers' build every navigation point of a visible item gets a
// small square; players never see them.
TEST_F(ContextMenuTest, DevelopersSeeTheNavigationPoints)
{
    auto* menu = menuOf({{100, 100, 0}, {200, 200, 0}, {300, 300, 0}});
    auto* hidden = new PointItem({400, 400, 0});
    menu->addMenuItem(hidden);
    hidden->bHidden = true;
    auto squaresDrawn = [&] {
        driver.engine.device.calls.clear();
        driver.frame();
        int squares = 0;
        for (const std::string& call : driver.engine.device.calls)
            squares += call.starts_with("draw ") && call.find(" lineStrip 0 5") != std::string::npos;
        return squares;
    };
    // While the debug lock is set, as in a player's build, no squares are drawn; once it is
    // cleared, each of the three visible items gets one and the hidden item gets none.
    driver.kivEngine().bDebugLocked = true;
    EXPECT_EQ(squaresDrawn(), 0);
    driver.kivEngine().bDebugLocked = false;
    EXPECT_EQ(squaresDrawn(), 3);
}
