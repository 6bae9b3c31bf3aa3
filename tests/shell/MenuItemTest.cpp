/*
 * Tests menu items by driving a menu the way a player would: the fixture opens a ContextMenu on a
 * MenuDriver's stack, adds items to it, and moves, presses or releases the pointer or types
 * characters through the driver. Items react only when the driver runs frames, so each input is
 * followed by `frame()` or `frames(n)` before anything is checked. The driver's stack top shows
 * which screen is live, and pop-ups and closed screens are checked that way. Edit boxes get their
 * own fixture, built on the menu one, which places the pointer on the box before any typing.
 */
#include "shell/MenuItem.h"

#include "media/FontQuad.h"
#include "shell/ContextPopup.h"
#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuItemConfigCheckBox.h"
#include "shell/MenuItemEditBox.h"
#include "shell/MenuItemRadioButton.h"
#include "shell/MenuItemTextSelector.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Items on a menu of the driver's stack. With the default camera a point
// (x, y) of the menu shows at cursor point (400 + x, 240 + y).
class MenuItemTest : public testing::Test {
protected:
    // The menu is kept so tests can compare `driver.top()` against it and see that the stack has
    // come back to this menu.
    MenuItemTest() { menu = driver.open(new ContextMenu); }

    // Gives the item to the menu and hands back the same typed pointer, so a test can keep reading
    // the item's fields after adding it.
    template <class Item>
    Item* add(Item* item)
    {
        menu->addMenuItem(item);
        return item;
    }
    // For example, menu point (0, -100) maps to cursor point (400, 140, 0).
    static Vec3 cursorAt(float x, float y) { return {400.0f + x, 240.0f + y, 0.0f}; }
    // A frame runs after the move so that the items have ticked with the pointer on them before
    // any press or typing that follows.
    void hover(float x, float y)
    {
        driver.pointerMove(cursorAt(x, y));
        driver.frame();
    }

    MenuDriver driver;
    ContextMenu* menu = nullptr;
};

}  // namespace

// The frame's box is half open: its left and lower edges are inside. The
// pointer is put straight into the menu's plane, where the item looks for it.
TEST_F(MenuItemTest, HoverIsTheFramesHalfOpenBox)
{
    auto* item = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    // A width of 256 puts the box from x = -128 up to, but not including, x = 128.
    ASSERT_FLOAT_EQ(item->frameWidth(), 256.0f);
    const float halfHeight = item->frameHeight() / 2.0f;
    ASSERT_GT(halfHeight, 1.0f);
    struct Case {
        float x, y;
        bool bHovered;
    };
    // The cases trace the edges: x = -128 and y = -halfHeight are inside, x = 128 and y =
    // halfHeight are just outside, and 127.9 and halfHeight - 0.1 are just inside.
    const Case cases[] = {
        {0, 0, true},           {-128, 0, true},          {127.9f, 0, true},           {128, 0, false},
        {0, -halfHeight, true}, {0, halfHeight, false},   {0, halfHeight - 0.1f, true}, {-128.1f, 0, false},
    };
    // The item ticks against the current context, so the menu is made current for the loop, and
    // the previous context is put back afterwards for the frames that follow.
    Context* kept = kivCore->pCurrentContext;
    kivCore->pCurrentContext = menu;
    for (const Case& c : cases) {
        menu->pointerPosition = {c.x, c.y, 0.0f};
        item->tick(0.0, 0.0);
        EXPECT_EQ(item->bHovered, c.bHovered) << c.x << "," << c.y;
    }
    kivCore->pCurrentContext = kept;
}

TEST_F(MenuItemTest, HighlightFadesInAndOutInAQuarterSecond)
{
    auto* item = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    hover(0, 0);
    driver.frames(9);  // ten frames of 0.01 s hovered
    // With a quarter-second fade, 0.1 s of hovering gives 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(item->highlight, 0.4, 0.05);
    // After 20 more frames, 0.3 s has passed, which is past 0.25 s, so the highlight is clamped at
    // 1 and the caption is fully lit.
    driver.frames(20);
    EXPECT_DOUBLE_EQ(item->highlight, 1.0);
    EXPECT_EQ(item->captionColor, 0xFFFFFFFFu);
    // At y = 200 the pointer is off the frame, and 30 frames (0.3 s) fade the highlight all the
    // way down.
    hover(0, 200);
    driver.frames(30);
    EXPECT_DOUBLE_EQ(item->highlight, 0.0);
    EXPECT_EQ(item->captionColor, 0xFF80C0FFu);
}

TEST_F(MenuItemTest, APressBouncesTheItemAndItComesToRest)
{
    auto* item = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    hover(0, 0);
    driver.pointerPress(cursorAt(0, 0));
    driver.frame();
    EXPECT_FLOAT_EQ(item->pressBounce, 1.0f);
    // A quarter of the way (bounce 0.76): 1 + 0.15 * 0.76 * sin(-2 pi 0.76) = 1.11378.
    driver.frames(6);
    // The width stretches while the height shrinks by the reciprocal, so the item's area stays the
    // same during the bounce.
    EXPECT_NEAR(item->postScale.x, 1.11378f, 0.002f);
    EXPECT_NEAR(item->postScale.y, 1.0f / 1.11378f, 0.002f);
    // By 30 frames later the bounce has run out, and the scale is back to 1.
    driver.frames(30);
    EXPECT_FLOAT_EQ(item->pressBounce, 0.0f);
    EXPECT_FLOAT_EQ(item->postScale.x, 1.0f);
    driver.pointerRelease(cursorAt(0, 0));
    driver.frame();
}

TEST_F(MenuItemTest, AButtonClicksWhenReleasedOnItOrNotDraggedAway)
{
    struct Case {
        const char* name;
        float releaseX;
        bool bClicked;
    };
    // A release at x = 100 is inside the 128 half-width, so it still clicks; a release at x = 300
    // is outside.
    const Case cases[] = {
        {"released where pressed", 0, true},
        {"moved a little, still on it", 100, true},
        {"dragged off and released there", 300, false},
    };
    // Each case adds a new button at the same place, and the previous one is hidden at the end so
    // that it plays no part in the next case.
    for (const Case& c : cases) {
        auto* button = add(new MenuItemButton(0, 0, 0, u"Go", u""));
        hover(0, 0);
        driver.pointerPress(cursorAt(0, 0));
        driver.frame();
        hover(c.releaseX, 0);
        driver.pointerRelease(cursorAt(c.releaseX, 0));
        // Two frames give the release time to turn into a click.
        driver.frames(2);
        EXPECT_EQ(button->bClicked, c.bClicked) << c.name;
        button->bHidden = true;
    }
}

TEST_F(MenuItemTest, DraggedOffAndBackClicks)
{
    auto* button = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    hover(0, 0);
    driver.pointerPress(cursorAt(0, 0));
    driver.frame();
    // Leaving the frame and coming back before the release still clicks, because the pointer is on
    // the pressed item when it is released.
    hover(0, 200);
    hover(10, 0);
    driver.pointerRelease(cursorAt(10, 0));
    driver.frames(2);
    EXPECT_TRUE(button->bClicked);
}

TEST_F(MenuItemTest, OnlyTheButtonPressedCanClick)
{
    // Pressing A at y = 100 and releasing over B at y = -100 clicks neither: A is not under the
    // release, and B was never pressed.
    auto* pressed = add(new MenuItemButton(0, 100, 0, u"A", u""));
    auto* other = add(new MenuItemButton(0, -100, 0, u"B", u""));
    hover(0, 100);
    driver.pointerPress(cursorAt(0, 100));
    driver.frame();
    hover(0, -100);
    driver.pointerRelease(cursorAt(0, -100));
    driver.frames(2);
    EXPECT_FALSE(pressed->bClicked);
    EXPECT_FALSE(other->bClicked);
}

TEST_F(MenuItemTest, ADisabledItemNeverHighlightsBouncesOrClicks)
{
    auto* button = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    button->bDisabled = true;
    driver.click(cursorAt(0, 0));
    driver.frames(2);
    // A disabled item is still hovered, but it does not bounce, does not click, and keeps its
    // disabled caption colour.
    EXPECT_TRUE(button->bHovered);
    EXPECT_FALSE(button->bClicked);
    EXPECT_FLOAT_EQ(button->pressBounce, 0.0f);
    EXPECT_EQ(button->captionColor, 0x80004080u);
}

// A confirmation text asks first; "No" never clicks, "Yes" does.
TEST_F(MenuItemTest, AConfirmingButtonAsksFirst)
{
    auto* button = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    button->confirmText = u"Really?";
    // Choice 1 is tried first, so on both passes `bClicked` starts out false and the check before
    // the answer means something.
    for (int choice : {1, 0}) {
        driver.click(cursorAt(0, 0));
        driver.frame();
        auto* popup = dynamic_cast<ContextPopup*>(driver.top());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->body, u"Really?");
        EXPECT_FALSE(button->bClicked);
        // Choice 0 picks the first button, which clicks and leaves -1 in `confirmResult`; choice 1
        // picks the second, which leaves 1 and does not click.
        driver.click(driver.pointOf(choice == 0 ? popup->pFirstButton : popup->pSecondButton));
        driver.frames(2);
        // Answering closes the pop-up and returns the stack to the menu.
        ASSERT_EQ(driver.top(), menu);
        EXPECT_EQ(button->bClicked, choice == 0) << choice;
        EXPECT_EQ(button->confirmResult, choice == 0 ? -1 : 1);
    }
}

TEST_F(MenuItemTest, TheBackButtonClosesItsScreen)
{
    // A second menu is put over the fixture's menu; clicking its back button at the centre has to
    // bring the fixture's menu back to the top.
    auto* covering = driver.open(new ContextMenu);
    covering->addMenuItem(new MenuItemBackButton(0, 0, 0, u"Back", u""));
    driver.frame();
    ASSERT_EQ(driver.top(), covering);
    driver.click(cursorAt(0, 0));
    EXPECT_EQ(driver.top(), menu);
}

TEST_F(MenuItemTest, RadioButtonsStoreTheirValue)
{
    int32_t selection = 0;
    // Both buttons write into the same `selection`, each storing its own value when clicked.
    auto* one = add(new MenuItemRadioButton(0, 100, 0, u"One", u"", &selection, 1));
    add(new MenuItemRadioButton(0, -100, 0, u"Two", u"", &selection, 2));
    EXPECT_FLOAT_EQ(one->frameWidth(), 50.0f);
    EXPECT_EQ(one->captionLocation, MenuItem::CAPTION_RIGHT);
    driver.click(cursorAt(0, -100));
    EXPECT_EQ(selection, 2);
    driver.click(cursorAt(0, 100));
    EXPECT_EQ(selection, 1);
}

TEST_F(MenuItemTest, ACheckBoxTurnsOverOnEveryPress)
{
    bool value = false;
    auto* box = add(new MenuItemCheckBox(0, 0, 0, u"Sound", u"", &value));
    driver.click(cursorAt(0, 0));
    EXPECT_TRUE(value);
    EXPECT_TRUE(box->bClicked);
    driver.click(cursorAt(0, 0));
    EXPECT_FALSE(value);
}

// Instead of the usual click (flag and sound), the settings go to the engine
// at once, the configured display size kept.
TEST_F(MenuItemTest, AConfigCheckBoxAppliesTheSettingsAtEveryPress)
{
    ShellServicesScope services;
    bool value = false;
    auto* box = add(new MenuItemConfigCheckBox(0, 0, 0, u"Full screen", u"", &value));
    // With a frame 50 wide, the press at x = 200 is well beside the box, so it changes nothing and
    // applies no settings.
    EXPECT_FLOAT_EQ(box->frameWidth(), 50.0f);
    driver.click(cursorAt(0, 0));
    EXPECT_TRUE(value);
    // This box sends the settings instead of setting the usual click flag, so `bClicked` stays
    // false.
    EXPECT_FALSE(box->bClicked);
    ASSERT_EQ(services.applied.size(), 1u);
    EXPECT_EQ(services.applied[0].width, -1);
    EXPECT_EQ(services.applied[0].height, -1);
    driver.click(cursorAt(0, 0));
    EXPECT_FALSE(value);
    EXPECT_EQ(services.applied.size(), 2u);
    driver.click(cursorAt(200, 0));
    EXPECT_EQ(services.applied.size(), 2u) << "a press beside it";
}

// The value shown as a word: the language's text at the base slot plus the
// value, or the list's entry. A stored value outside the range or the list
// (a damaged file) shows nothing rather than another text.
TEST_F(MenuItemTest, ATextSelectorShowsItsValueAsAWord)
{
    const std::vector<std::u16string> sizes = {u"small", u"medium", u"large"};
    struct Case {
        const char* name;
        bool bList;
        int32_t maxValue;
        int32_t value;
        std::u16string text;
    };
    // Without a list, the text comes from slot `STR_ENUMDETAIL0` plus the value. In the case with
    // maxValue 3, value 3 is inside the range 0..3 but past the three-entry list, so it shows
    // nothing.
    const Case cases[] = {
        {"first text", false, 1, 0, u"Low"},
        {"second text", false, 1, 1, u"High"},
        {"above the range", false, 1, 2, u""},
        {"below the range", false, 1, -1, u""},
        {"first entry", true, 2, 0, u"small"},
        {"last entry", true, 2, 2, u"large"},
        {"in the range, past the list", true, 3, 3, u""},
        {"negative", true, 2, -1, u""},
    };
    for (const Case& c : cases) {
        int32_t value = c.value;
        // The selector is never added to the menu, so the test owns it, and `unique_ptr` deletes
        // it at the end of each pass.
        std::unique_ptr<MenuItemTextSelector> selector(
            c.bList ? new MenuItemTextSelector(0, 0, 0, &value, 0, c.maxValue, &sizes, u"Size", u"")
                    : new MenuItemTextSelector(0, 0, 0, &value, 0, c.maxValue, STR_ENUMDETAIL0, u"Detail", u""));
        EXPECT_EQ(selector->valueText(), c.text) << c.name;
    }
}

// The arrows step through the words and stop at the ends.
TEST_F(MenuItemTest, ATextSelectorsArrowsStepThroughTheList)
{
    const std::vector<std::u16string> sizes = {u"small", u"medium", u"large"};
    int32_t value = 0;
    auto* selector = add(new MenuItemTextSelector(0, 0, 0, &value, 0, 2, &sizes, u"Size", u""));
    driver.frame();
    // Clicking navigation point 1 steps the value up and point 0 steps it down, as the texts
    // checked below show.
    const Vec3 right = selector->getNavigationPoint(1);
    const Vec3 left = selector->getNavigationPoint(0);
    // The third step stays at "large" because the value stops at its maximum of 2.
    const char16_t* const seen[] = {u"medium", u"large", u"large"};
    for (const char16_t* text : seen) {
        driver.click(right);
        EXPECT_EQ(selector->valueText(), text);
        EXPECT_TRUE(selector->bClicked);
        // The flag is cleared so that each pass checks only its own click.
        selector->bClicked = false;
    }
    driver.click(left);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(selector->valueText(), u"medium");
}

// The caption shrinks to the frame less its height; a frame too narrow for
// that never shrinks it.
TEST_F(MenuItemTest, FitScale)
{
    auto* item = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    const std::u16string wide(60, u'W');
    const float textWidth = item->pFont->measureText(wide, false).x;
    // The room is the 256 width less the frame height, truncated to a whole number, and `fitScale`
    // equals room / textWidth.
    const float available = float(int(256.0f - item->frameHeight()));
    ASSERT_GT(textWidth, available);
    EXPECT_FLOAT_EQ(item->fitScale(wide), available / textWidth);
    EXPECT_FLOAT_EQ(item->fitScale(u"W"), 1.0f);
    // With the frame only 10 wider than its height, the room is about 10, and the text is still
    // drawn at full scale.
    item->setFrameWidth(int(item->frameHeight()) + 10);
    EXPECT_FLOAT_EQ(item->fitScale(wide), 1.0f);
}

TEST_F(MenuItemTest, NavigationPointIsAQuarterOfTheFrameBelowTheMiddle)
{
    auto* item = add(new MenuItemButton(-100, 50, 0, u"Go", u""));
    const Vec3 point = item->getNavigationPoint(0);
    // The item at (-100, 50) shows at cursor x = 400 - 100 = 300 and y = 240 + 50 = 290.
    EXPECT_FLOAT_EQ(point.x, 300.0f);
    EXPECT_FLOAT_EQ(point.y, 290.0f - item->frameHeight() / 4.0f);
    const Vec3 end = item->getNavigationPoint(1);
    // A button has no second navigation point, and all three coordinates come back as -1.
    EXPECT_EQ(end.x, -1.0f);
    EXPECT_EQ(end.y, -1.0f);
    EXPECT_EQ(end.z, -1.0f);
}

TEST_F(MenuItemTest, AnInvalidCaptionPlaceEndsTheGame)
{
    auto* item = add(new MenuItemButton(0, 0, 0, u"Go", u""));
    // 7 is not one of the caption places; the next frame ends the process with code 255, which
    // `EXPECT_EXIT` observes in a separate child process.
    item->captionLocation = 7;
    EXPECT_EXIT(driver.frame(), testing::ExitedWithCode(255), "");
}

// --- edit boxes ---------------------------------------------------------------

namespace {

class MenuItemEditBoxTest : public MenuItemTest {
protected:
    // The pointer is put on the new box because typing only reaches a box under the pointer;
    // `target` may be null, as the blinking test uses.
    MenuItemEditBox* box(int32_t maxLength, std::u16string* target)
    {
        auto* item = add(new MenuItemEditBox(0, 0, 0, u"Name", u"", maxLength, target));
        hover(0, 0);
        return item;
    }
    // One character a frame, as the game sees them.
    void type(const std::u16string& characters)
    {
        for (char16_t c : characters) {
            // Each character gets a frame of its own before the next one is typed.
            driver.typeCharacter(c);
            driver.frame();
        }
    }
};

}  // namespace

// The set the box takes: the space and the printable ASCII characters from
// '!' to '}' without the backquote (93 characters).
TEST_F(MenuItemEditBoxTest, TakesExactlyTheAllowedCharacters)
{
    std::u16string allowed = u" ";
    // 0x21 through 0x7D is 93 characters; leaving out the backquote and adding the space gives 93
    // again.
    for (char16_t c = 0x21; c <= 0x7D; ++c)
        if (c != 0x60)
            allowed += c;
    ASSERT_EQ(allowed.size(), 93u);
    std::u16string target;
    auto* item = box(200, &target);
    // Backspace is left out of the check because the box treats it as an edit rather than a
    // character it takes.
    for (char16_t c = 1; c < 0x200; ++c) {
        if (c != MenuItemEditBox::kBackspace) {
            EXPECT_EQ(MenuItemEditBox::isAllowed(c), allowed.find(c) != std::u16string::npos) << int(c);
        }
    }
    type(allowed);
    EXPECT_EQ(item->text, allowed);
    EXPECT_EQ(target, allowed);
}

// Whatever an input method sends arrives a code unit at a time, and only
// allowed characters within the limit get in.
TEST_F(MenuItemEditBoxTest, InputMethodTextIsFilteredAndBounded)
{
    std::u16string target;
    auto* item = box(5, &target);
    // The multibyte sequences, `~`, the backquote and the tab are all refused, and the 5-character
    // limit then stops 'f', 'g' and 'h', leaving "abcde".
    driver.typeText("\xC3\xA9~`a\xE6\xBC\xA2" "bc\xF0\x9F\x98\x80" "de\tfgh");
    // The frames give every queued code unit time to arrive.
    driver.frames(30);
    EXPECT_EQ(item->text, u"abcde");
    EXPECT_EQ(target, u"abcde");
}

TEST_F(MenuItemEditBoxTest, BackspaceAndALimitOfZero)
{
    std::u16string target = u"ab";
    // The box starts with the target's "ab", even though that is longer than the limit. The third
    // backspace finds the text already empty and changes nothing.
    auto* item = box(0, &target);
    EXPECT_EQ(item->text, u"ab");
    type(u"x");
    EXPECT_EQ(item->text, u"ab") << "nothing can be typed";
    type(std::u16string(3, MenuItemEditBox::kBackspace));
    EXPECT_EQ(item->text, u"");
    EXPECT_EQ(target, u"");
}

TEST_F(MenuItemEditBoxTest, TypingNeedsThePointerOnTheBox)
{
    std::u16string target;
    auto* item = box(10, &target);
    type(u"ab");
    // Once the pointer leaves the box, typing stops reaching it and the caret is hidden.
    hover(0, 200);
    type(u"cd");
    EXPECT_EQ(item->text, u"ab");
    EXPECT_EQ(target, u"ab");
    EXPECT_FALSE(item->bCaretVisible);
}

TEST_F(MenuItemEditBoxTest, ADisabledBoxTakesNothing)
{
    std::u16string target;
    auto* item = box(10, &target);
    item->bDisabled = true;
    type(u"ab");
    EXPECT_EQ(item->text, u"");
    EXPECT_FALSE(item->bCaretVisible);
}

TEST_F(MenuItemEditBoxTest, TheCaretBlinksFourTimesASecond)
{
    // Fifty frames of 0.01 s cover half a second, or about two on-and-off cycles.
    auto* item = box(10, nullptr);
    std::string pattern;
    for (int frame = 0; frame < 50; ++frame) {
        driver.frame();
        pattern += item->bCaretVisible ? '1' : '0';
    }
    // 12 or 13 frames on, then as many off: count the changes.
    int changes = 0;
    for (size_t i = 1; i < pattern.size(); ++i)
        changes += pattern[i] != pattern[i - 1];
    // Depending on where in its cycle the caret starts, those frames hold three or four changes.
    EXPECT_GE(changes, 3) << pattern;
    EXPECT_LE(changes, 4) << pattern;
}
