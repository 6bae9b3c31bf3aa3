// Key bindings through the player controls page and the capture dialog.
#include "shell/MenuItemKeyBinding.h"

#include "media/KivInput.h"
#include "shell/ContextKeyCapture.h"
#include "shell/ContextPlayerControls.h"
#include "shell/MenuItemTextSelector.h"

#include "support/MenuDriver.h"
#include "support/ScanCodes.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Scan codes of the keys the tests press.
constexpr int kKeyB = 48;
constexpr int kKeyT = 20;
constexpr int kJoystickButton3 = 256 + 16 + 2;

class MenuItemKeyBindingTest : public testing::Test {
protected:
    void SetUp() override
    {
        driver.open(new ContextPlayerControls(0));
        driver.frames(2);
    }
    MenuItemKeyBinding& binding(StringId caption)
    {
        auto* found = dynamic_cast<MenuItemKeyBinding*>(driver.findItem(caption));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Clicks the item and waits for the dialog to be on top.
    ContextKeyCapture* capture(MenuItem& item)
    {
        driver.click(driver.pointOf(&item));
        return dynamic_cast<ContextKeyCapture*>(driver.top());
    }
    // Keys held for one frame, let go, and the frames that bring the page back.
    void press(std::initializer_list<int> keys)
    {
        for (int key : keys)
            driver.keyDown(key);
        driver.frame();
        for (int key : keys)
            driver.keyUp(key);
        driver.frames(3);
    }
    GameConfiguration& config() { return *services.configuration; }

    MenuDriver driver;
    ShellServicesScope services;
};

}  // namespace

TEST_F(MenuItemKeyBindingTest, ThePageShowsThePlayersSixControlsAndMouseButtons)
{
    struct Row {
        StringId caption;
        float y;
        int32_t key;
    };
    const Row rows[] = {{STR_CONTROLSUP, 100.0f, 200},   {STR_CONTROLSDOWN, 50.0f, 208},
                        {STR_CONTROLSLEFT, 0.0f, 203},   {STR_CONTROLSRIGHT, -50.0f, 205},
                        {STR_CONTROLSFIRE, -100.0f, 57}, {STR_CONTROLSALTFIRE, -150.0f, 28}};
    for (const Row& row : rows) {
        MenuItemKeyBinding& item = binding(row.caption);
        EXPECT_EQ(item.position.y, row.y);
        EXPECT_EQ(item.frameWidth(), 192.0f);
        ASSERT_NE(item.pKey, nullptr);
        EXPECT_EQ(*item.pKey, row.key);
    }
    int selectors = 0;
    for (KivBase* child = driver.top()->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* selector = dynamic_cast<MenuItemTextSelector*>(child)) {
            ++selectors;
            EXPECT_EQ(selector->position.x, 192.0f);
            EXPECT_EQ(selector->valueText(), selectors == 1 ? u"Left-click" : u"Right-click");
        }
    EXPECT_EQ(selectors, 2);
}

// Every language's names of the mouse buttons of fire and missiles, as the
// key bindings page shows them, with its title and the buttons' hint. Japanese
// and Korean have no words of their own for the buttons and their hint, and
// Korean and Spanish none for the keyboard: those rows carry the English text.
TEST(MenuItemKeyBindingLanguageTest, EveryLanguageNamesTheMouseButtons)
{
    const std::array<std::u16string, 3> english = {u"Left-click", u"Right-click", u"Middle-click"};
    struct Case {
        int language;
        std::u16string title;
        std::array<std::u16string, 3> buttons;
        bool bEnglishHint;
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, u"Keyboard", english, true},
        {LANGUAGE_FRENCH, u"Clavier", {u"Clic gauche", u"Clic droit", u"Clic milieu"}, false},
        {LANGUAGE_GERMAN, u"Tastatur", {u"Linksklick", u"Rechtsklick", u"Mittelklick"}, false},
        {LANGUAGE_ITALIAN, u"Tastiera", {u"Clic sinistro", u"Clic destro", u"Clic centrale"}, false},
        {LANGUAGE_SPANISH, u"Keyboard", {u"Clic izquierdo", u"Clic derecho", u"Clic central"}, false},
        {LANGUAGE_JAPANESE, u"キーボード", english, true},
        {LANGUAGE_KOREAN, u"Keyboard", english, true},
        {LANGUAGE_POLISH, u"Klawiatura", {u"Lewy przycisk", u"Prawy przycisk", u"Środkowy przycisk"}, false},
    };
    std::u16string englishHint;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MenuDriver driver({}, c.language);
        ShellServicesScope services;
        Language& language = *driver.engine.engine->pLanguage;
        EXPECT_EQ(language.getText(STR_DEVICE_KEYBOARD), c.title);
        driver.open(new ContextPlayerControls(0));
        driver.frames(2);
        std::vector<MenuItemTextSelector*> selectors;
        for (KivBase* child = driver.top()->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            if (auto* selector = dynamic_cast<MenuItemTextSelector*>(child))
                selectors.push_back(selector);
        ASSERT_EQ(selectors.size(), 2u);
        for (int32_t button = 0; button < 3; ++button) {
            services.configuration->fireMouseButton = button;
            EXPECT_EQ(selectors[0]->valueText(), c.buttons[size_t(button)]) << button;
        }
        const std::u16string hint = language.getText(STR_CONTROLSMOUSEBUTTONSHINT);
        EXPECT_EQ(selectors[0]->hint, hint);
        if (c.language == LANGUAGE_ENGLISH)
            englishHint = hint;
        EXPECT_EQ(hint == englishHint, c.bEnglishHint);
    }
}

TEST_F(MenuItemKeyBindingTest, TheDialogOpensWithNothingRecorded)
{
    MenuItemKeyBinding& up = binding(STR_CONTROLSUP);
    up.pendingKey = 99;
    ContextKeyCapture* dialog = capture(up);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, up.caption);
    EXPECT_EQ(dialog->body, u"Press the new key or joystick button for this control");
    EXPECT_EQ(dialog->pFirstButton, nullptr);
    EXPECT_EQ(dialog->pSecondButton, nullptr);
    EXPECT_FALSE(dialog->bShowMousePointer);
    EXPECT_EQ(up.pendingKey, 0);
}

// The key another control had is taken from it; that control gets the old
// key of the one rebound, so no control is left without a key.
TEST_F(MenuItemKeyBindingTest, TakingAKeyFromAnotherControlSwapsTheirKeys)
{
    MenuItemKeyBinding& up = binding(STR_CONTROLSUP);
    ASSERT_NE(capture(up), nullptr);
    press({kSpace});
    EXPECT_EQ(dynamic_cast<MenuItemKeyBinding*>(driver.findItem(STR_CONTROLSUP)), &up) << "the page is back";
    EXPECT_EQ(config().keyBinding(0, 2), kSpace);
    EXPECT_EQ(config().keyBinding(0, 4), kUpArrow) << "fire had Space and takes up's old key";
    for (int32_t key : config().keyBindings)
        EXPECT_NE(key, 0);

    // A key of the second player and the chat key are taken the same way.
    ASSERT_NE(capture(up), nullptr);
    press({kKeyA});
    EXPECT_EQ(config().keyBinding(0, 2), kKeyA);
    EXPECT_EQ(config().keyBinding(1, 0), kSpace);
    ASSERT_NE(capture(up), nullptr);
    press({kKeyT});
    EXPECT_EQ(config().keyBinding(0, 2), kKeyT);
    EXPECT_EQ(config().chatKey, kKeyA);
}

TEST_F(MenuItemKeyBindingTest, BindingTheKeyAControlAlreadyHasChangesNothing)
{
    const GameConfiguration before;
    ASSERT_NE(capture(binding(STR_CONTROLSFIRE)), nullptr);
    press({kSpace});
    for (int i = 0; i < GameConfiguration::kKeyBindingCount; ++i)
        EXPECT_EQ(config().keyBindings[i], before.keyBindings[i]) << i;
    EXPECT_EQ(config().chatKey, before.chatKey);
}

TEST_F(MenuItemKeyBindingTest, EscapeAndAPointerPressLeaveTheBinding)
{
    MenuItemKeyBinding& up = binding(STR_CONTROLSUP);
    ASSERT_NE(capture(up), nullptr);
    press({KivInput::kKeyEscape});
    EXPECT_EQ(dynamic_cast<ContextKeyCapture*>(driver.top()), nullptr) << "Escape closed the dialog";
    EXPECT_EQ(config().keyBinding(0, 2), kUpArrow);

    ASSERT_NE(capture(up), nullptr);
    driver.click({400.0f, 240.0f, 0.0f});
    driver.frames(2);
    EXPECT_EQ(dynamic_cast<ContextKeyCapture*>(driver.top()), nullptr) << "a press closed the dialog";
    EXPECT_EQ(config().keyBinding(0, 2), kUpArrow);
}

TEST_F(MenuItemKeyBindingTest, TwoKeysInOneFrameTheLowerCodeWins)
{
    ASSERT_NE(capture(binding(STR_CONTROLSLEFT)), nullptr);
    press({kKeyB, kKeyA});
    EXPECT_EQ(config().keyBinding(0, 0), kKeyA);
}

TEST_F(MenuItemKeyBindingTest, AJoystickButtonIsBoundAndNamed)
{
    MenuItemKeyBinding& missile = binding(STR_CONTROLSALTFIRE);
    ASSERT_NE(capture(missile), nullptr);
    press({kJoystickButton3});
    EXPECT_EQ(config().keyBinding(0, 5), kJoystickButton3);
    EXPECT_FALSE(driver.input().keyNames[size_t(kJoystickButton3)].empty());
}

// A key code from outside the key table (a damaged file, a stray result) is
// never bound, and a stored one is never looked up.
TEST_F(MenuItemKeyBindingTest, KeyCodesOutsideTheTableAreNeverBound)
{
    MenuItemKeyBinding& down = binding(STR_CONTROLSDOWN);
    for (int32_t stray : {456, 100000, -5}) {
        down.pendingKey = stray;
        driver.frame();
        EXPECT_EQ(config().keyBinding(0, 3), 208) << stray;
        EXPECT_EQ(down.pendingKey, 0);
    }
    // Drawn without a name, and without reading past the names (the sanitizer build sees that).
    config().keyBinding(0, 3) = 9999;
    down.renderValue(down.position);
    driver.frames(2);
    EXPECT_EQ(config().keyBinding(0, 3), 9999);
}

// A saved file may hold 0 (no key) for a control. Taking a key for such a
// control still leaves the control that gave the key up with one of its own.
TEST_F(MenuItemKeyBindingTest, AControlThatHadNoKeyStillLeavesEveryControlAKey)
{
    struct Case {
        const char* what;
        StringId rebound;
        int32_t* keyless;
        int pressed;
    };
    const Case cases[] = {
        {"up had none, takes fire's Space", STR_CONTROLSUP, &config().keyBinding(0, 2), kSpace},
        {"fire had none, takes the second player's A", STR_CONTROLSFIRE, &config().keyBinding(0, 4), kKeyA},
        {"down had none, takes the chat key", STR_CONTROLSDOWN, &config().keyBinding(0, 3), kKeyT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config().setDefaults();
        *c.keyless = 0;
        ASSERT_NE(capture(binding(c.rebound)), nullptr);
        press({c.pressed});
        std::vector<int32_t> held(config().keyBindings, config().keyBindings + GameConfiguration::kKeyBindingCount);
        held.push_back(config().chatKey);
        EXPECT_EQ(std::count(held.begin(), held.end(), c.pressed), 1) << "only the rebound control has the key";
        for (int32_t key : held) {
            EXPECT_GT(key, KivInput::kKeyEscape) << "a control without a key";
            EXPECT_EQ(std::count(held.begin(), held.end(), key), 1) << "key " << key << " held twice";
        }
    }
}

// The screen stack skips the title sequence and closes one-button pop-ups on
// each local player's fire key: a new fire key does that at once, the old
// one no longer does.
TEST_F(MenuItemKeyBindingTest, ANewFireKeySkipsScreensAtOnce)
{
    ASSERT_NE(capture(binding(STR_CONTROLSFIRE)), nullptr);
    press({kKeyB});
    ASSERT_EQ(config().keyBinding(0, 4), kKeyB);
    auto* skippable = driver.open(new Context);
    skippable->bSkippable = true;
    driver.frames(2);
    ASSERT_EQ(driver.top(), skippable);
    press({kSpace});
    EXPECT_EQ(driver.top(), skippable) << "the old fire key skips nothing";
    press({kKeyB});
    EXPECT_NE(driver.top(), skippable) << "the new fire key skips";
}
