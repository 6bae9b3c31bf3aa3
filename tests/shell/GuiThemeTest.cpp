// Both GUI themes: GUIthemeStandard and GUIthemeMinimal.
#include "shell/GUIthemeMinimal.h"
#include "shell/GUIthemeStandard.h"

#include "media/FrameQuad.h"
#include "media/Skin.h"
#include "shell/MenuItemButton.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Fixture: each test gets a MenuDriver with one ContextMenu open on it, and every item a test
// makes is added to that menu.
class GuiThemeTest : public testing::Test {
protected:
    // The list names sprites the driver is built without; the default empty list keeps every
    // sprite. The menu is opened here, so every test starts with it on top.
    explicit GuiThemeTest(const std::vector<std::u16string>& missing = {}) : driver(missing)
    {
        menu = driver.open(new ContextMenu);
    }

    MenuItemButton* newItem()
    {
        // A new button starts framed with gui-game-button and margins 25, 0, 0, 25, as the
        // style-zero test checks; the other tests compare against this starting state.
        auto* item = new MenuItemButton(0, 0, 0, u"Go", u"");
        menu->addMenuItem(item);
        return item;
    }
    // The texture an item's frames are cut from, by the frame's source.
    static bool isFramedWith(MenuItem& item, Texture* texture)
    {
        auto* plain = dynamic_cast<FrameQuad*>(item.pSkin);
        auto* lit = dynamic_cast<FrameQuad*>(item.highlightFrame.pSkin);
        // Both frames must be FrameQuads, with skins[0] matched to the plain frame and skins[1] to
        // the highlighted one. A null texture, for a sprite that was not found, makes the check
        // false.
        return texture && plain && lit && plain->pSource == texture->skins[0] && lit->pSource == texture->skins[1];
    }
    Texture* texture(const char16_t* name) { return static_cast<Texture*>(driver.resources().find(true, name)); }
    static void expectMargins(MenuItem& item, int32_t left, int32_t top, int32_t bottom, int32_t right)
    {
        // The skin is taken as a FrameQuad without a check. The arguments run left, top, bottom,
        // right, not clockwise.
        auto* frame = static_cast<FrameQuad*>(item.pSkin);
        EXPECT_EQ(frame->borderLeft, left);
        EXPECT_EQ(frame->borderTop, top);
        EXPECT_EQ(frame->borderBottom, bottom);
        EXPECT_EQ(frame->borderRight, right);
    }

    MenuDriver driver;
    ContextMenu* menu = nullptr;
};

class GuiThemeMissingSpriteTest : public GuiThemeTest {
protected:
    // Style 5 of the standard theme and styles 2 to 11 of the minimal theme use these two sprites.
    GuiThemeMissingSpriteTest() : GuiThemeTest({u"gui-standard-groove", u"gui-minimal-generic"}) {}
};

}  // namespace

TEST_F(GuiThemeTest, StandardStylesFrameWithTheirOwnSprites)
{
    // The table is indexed by style; entry 0 is never read because the loop starts at 1.
    const char16_t* const sprites[] = {
        nullptr,
        u"gui-invisible",
        u"gui-standard-generic",
        u"gui-standard-thickframe",
        u"gui-standard-thinframe",
        u"gui-standard-groove",
        u"gui-standard-panel-bevelinner",
        u"gui-standard-editbox",
        u"gui-standard-button",
        u"gui-standard-button-nogroove",
        u"gui-standard-tab",
        u"gui-standard-tab-selected",
    };
    GUIthemeStandard theme;
    // Styles 1 to 11 are tried; 12 is the first past the last, as a later test shows.
    for (int style = 1; style < 12; ++style) {
        MenuItemButton* item = newItem();
        theme.setStyle(item, style);
        EXPECT_TRUE(isFramedWith(*item, texture(sprites[style]))) << style;
        // Whatever sprite a style picks, the item's frame width stays at 256.
        EXPECT_FLOAT_EQ(item->frameWidth(), 256.0f) << "the width stays, style " << style;
        // Only the two tab styles, 10 and 11, get margins 10, 5, 5, 10; every other style keeps 25
        // at each side.
        if (style >= 10)
            expectMargins(*item, 10, 5, 5, 10);
        else
            expectMargins(*item, 25, 0, 0, 25);
    }
}

TEST_F(GuiThemeTest, StyleZeroChangesNothingNotEvenTheMargins)
{
    GUIthemeStandard standard;
    GUIthemeMinimal minimal;
    // Both themes are called through the GUItheme base pointer, so the checks hold for setStyle as
    // the base declares it.
    for (GUItheme* theme : {static_cast<GUItheme*>(&standard), static_cast<GUItheme*>(&minimal)}) {
        MenuItemButton* item = newItem();
        Skin* before = item->pSkin;
        theme->setStyle(item, 0);
        EXPECT_EQ(item->pSkin, before);
        // After style 0 the item keeps the default gui-game-button frame it was created with.
        EXPECT_TRUE(isFramedWith(*item, texture(u"gui-game-button")));
        expectMargins(*item, 25, 0, 0, 25);
    }
}

TEST_F(GuiThemeTest, MinimalStylesTwoToElevenLookAlike)
{
    GUIthemeMinimal theme;
    MenuItemButton* invisible = newItem();
    theme.setStyle(invisible, 1);
    EXPECT_TRUE(isFramedWith(*invisible, texture(u"gui-invisible")));
    // Styles 2 to 11 all share gui-minimal-generic with margins 25, 0, 0, 25; only style 1
    // differs.
    for (int style = 2; style < 12; ++style) {
        MenuItemButton* item = newItem();
        theme.setStyle(item, style);
        EXPECT_TRUE(isFramedWith(*item, texture(u"gui-minimal-generic"))) << style;
        expectMargins(*item, 25, 0, 0, 25);
    }
}

TEST_F(GuiThemeTest, ThemeSettings)
{
    GUIthemeStandard standard;
    EXPECT_EQ(standard.metrics[0], 20);
    EXPECT_EQ(standard.metrics[1], 3);
    EXPECT_EQ(standard.metrics[2], 1);
    EXPECT_EQ(standard.marginsA[0], 5);
    EXPECT_EQ(standard.marginsB[1], 5);
    EXPECT_EQ(standard.pFont, driver.resources().find(true, u"fontSmall"));
    // Style 3, the thick frame, changes the theme's own metrics[2] from 1 to 2, so setStyle alters
    // state on the theme as well as on the item.
    standard.setStyle(newItem(), 3);
    EXPECT_EQ(standard.metrics[2], 2) << "the thick frame";
    GUIthemeMinimal minimal;
    EXPECT_EQ(minimal.metrics[0], 10);
    EXPECT_EQ(minimal.metrics[1], 1);
    EXPECT_EQ(minimal.metrics[2], 0);
    EXPECT_EQ(minimal.marginsA[0], 3);
    EXPECT_EQ(minimal.pFont, driver.resources().find(true, u"fontTiny"));
}

TEST_F(GuiThemeTest, AStylePastTheLastEndsTheGame)
{
    GUIthemeStandard standard;
    GUIthemeMinimal minimal;
    MenuItemButton* item = newItem();
    // EXPECT_EXIT runs the call in a child process, so the exit with code 255 does not end the
    // test run.
    EXPECT_EXIT(standard.setStyle(item, 12), testing::ExitedWithCode(255), "");
    EXPECT_EXIT(minimal.setStyle(item, 12), testing::ExitedWithCode(255), "");
}

// A sprite missing from the archives leaves the item as it was, and the menu
// goes on.
TEST_F(GuiThemeMissingSpriteTest, AMissingSpriteLeavesTheItemAsItWas)
{
    GUIthemeStandard standard;
    GUIthemeMinimal minimal;
    MenuItemButton* item = newItem();
    // Both styles here need one of the sprites this fixture leaves out.
    standard.setStyle(item, 5);
    EXPECT_TRUE(isFramedWith(*item, texture(u"gui-game-button")));
    minimal.setStyle(item, 7);
    EXPECT_TRUE(isFramedWith(*item, texture(u"gui-game-button")));
    // Running three frames shows the menu goes on and stays on top after the failed lookups.
    driver.frames(3);
    EXPECT_EQ(driver.top(), menu);
}
