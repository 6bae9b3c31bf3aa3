// The name entry: what may be typed, how long a name may be, trimming, and the
// on-screen keyboard of touch mode.

#include "shell/ContextPlayerName.h"

#include "app/MyGlobal.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemKeyButton.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own MenuDriver and MyGlobal, and the tests read the stored profile and the
// configuration back from global after the screen has acted.
class ContextPlayerNameTest : public testing::Test {
protected:
    // Each character goes in as its own key followed by a frame, so the screen takes in one typed
    // character per frame, as it would from a player.
    void type(const std::u16string& characters)
    {
        for (char16_t c : characters) {
            driver.typeCharacter(c);
            driver.frame();
        }
    }
    int keyCount(ContextPlayerName& screen)
    {
        // Only the direct children that are MenuItemKeyButton count; the OK button and the labels
        // add 0, since the bool adds as 0 or 1.
        int keys = 0;
        for (KivBase* child = screen.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            keys += dynamic_cast<MenuItemKeyButton*>(child) != nullptr;
        return keys;
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(ContextPlayerNameTest, SixteenCharactersAtMostAndOnlyPrintableOnes)
{
    auto* screen = driver.open(new ContextPlayerName(true));
    driver.frame();
    // \x01 and \x1b are control characters and are dropped. The "d" sits in its own literal
    // because a hex escape takes every hex digit after it, and \x1bd would be one character.
    type(u"abc\x01\x1b" u"d");
    EXPECT_EQ(screen->playerName, u"abcd");
    // The backspace removes the "d" from "abcd", then X is appended.
    type(u"\bX");
    EXPECT_EQ(screen->playerName, u"abcX");
    // Four characters are already held, so only 12 of these 17 fit before the limit of 16; C to G
    // are dropped.
    type(u"0123456789ABCDEFG");
    EXPECT_EQ(screen->playerName, u"abcX0123456789AB");
    // Any character from the keyboard, not only the on-screen letters.
    type(u"\b\b\u00e9\u4e2d");
    EXPECT_EQ(screen->playerName, u"abcX0123456789\u00e9\u4e2d");
}

TEST_F(ContextPlayerNameTest, BlankNameCannotBeAccepted)
{
    auto* screen = driver.open(new ContextPlayerName(true));
    driver.frame();
    // Trimmed, three spaces leave an empty name, so OK stays disabled.
    type(u"   ");
    EXPECT_TRUE(screen->pOkButton->bDisabled);
    // Return on a blank name neither closes the screen nor creates a profile.
    type(u"\r");
    EXPECT_EQ(driver.top(), screen);
    EXPECT_EQ(global.profiles.countProfiles(), 0);
}

TEST_F(ContextPlayerNameTest, EnterStoresTheTrimmedNameAsTheCurrentProfile)
{
    // The flag starts off, so its being true at the end shows that storing the name switched
    // in-game help on.
    global.configuration.bInGameHelp = false;
    // Built with false, this screen is one that Escape cannot close.
    auto* screen = driver.open(new ContextPlayerName(false));
    EXPECT_FALSE(screen->bEscapable);
    driver.frame();
    type(u"  Bob ");
    EXPECT_FALSE(screen->pOkButton->bDisabled);
    type(u"\r");
    driver.frame();
    EXPECT_EQ(driver.top(), nullptr);
    ASSERT_EQ(global.profiles.countProfiles(), 1);
    EXPECT_EQ(global.profiles.currentProfile().getName(), u"Bob");
    EXPECT_TRUE(global.configuration.bInGameHelp);
}

TEST_F(ContextPlayerNameTest, TouchBringsTheOnScreenKeyboardAndKeepsTheName)
{
    auto* screen = driver.open(new ContextPlayerName(true));
    driver.frame();
    // No keyboard is built in the starting input mode.
    EXPECT_EQ(keyCount(*screen), 0);
    type(u"Al");
    // The keyboard comes with the next frame after the switch, and the typed name survives it.
    driver.input().setInputMode(KivInput::INPUT_TOUCH);
    driver.frame();
    // a to z, space and backspace.
    EXPECT_EQ(keyCount(*screen), 28);
    EXPECT_EQ(screen->playerName, u"Al");
    // The key "x" stands in the fourth row, third column: (-74, -100).
    MenuItemKeyButton* x = nullptr;
    for (KivBase* child = screen->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* key = dynamic_cast<MenuItemKeyButton*>(child); key && key->character == u'x')
            x = key;
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->position.x, -74.0f);
    EXPECT_FLOAT_EQ(x->position.y, -100.0f);
}

}  // namespace
