// A sample menu drawn on the real device: its picture is left beside the
// program as ContextMenuSample.png for a person to look at.
#include "shell/ContextMenu.h"

#include "core/FileManager.h"
#include "core/ResourceManager.h"
#include "media/ProgressBar.h"
#include "media/TextLabel.h"
#include "media/Texture.h"
#include "shell/ButtonFrame.h"
#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuItemEditBox.h"
#include "shell/MenuItemRadioButton.h"
#include "text/Language.h"

#include "support/DesignScreenWindow.h"
#include "media/PngFile.h"
#include "support/ShellResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Loads the shell's resources once the window test has set up the device. Each test builds its
// menu in menu, and TearDown drops the menu before unloading the shell.
class ContextMenuWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        // If the base setup was skipped or failed, nothing more is loaded.
        if (IsSkipped() || HasFatalFailure())
            return;
        language.setCurrentLanguage(0);
        shell.load(files, resources);
    }
    void TearDown() override
    {
        // The menu is released first, while the shell resources its items may still refer to are
        // loaded.
        menu.reset();
        shell.unload();
        DesignScreenWindowTest::TearDown();
    }

    // One frame of the menu's own clock.
    void tickMenu(double seconds)
    {
        // Moving previousTime up to currentTime before advancing it makes each call a step of
        // exactly seconds.
        engine.timer.previousTime = engine.timer.currentTime;
        engine.timer.currentTime += seconds;
        menu->tickFrame(0.0, 0.0);
    }

    FileManager files;
    ResourceManager resources;
    Language language;
    ShellResources shell;
    std::unique_ptr<ContextMenu> menu;
    // The check box, radio buttons and edit box are bound to these fields by pointer. TearDown
    // resets menu first, so no item is left pointing at them.
    bool bMusic = true;
    int32_t difficulty = 1;
    std::u16string name = u"Pilot";
};

}  // namespace

TEST_F(ContextMenuWindowTest, ASampleMenu)
{
    menu = std::make_unique<ContextMenu>();
    auto* fontLarge = static_cast<FontQuad*>(resources.find(true, u"fontLarge"));
    menu->addChild(new ButtonFrame(0.0f, -20.0f, 0.0f, 560.0f, 360.0f, false, u"Options"));
    auto* title = new TextLabel({0.0f, float(menu->edgeY), 0.0f}, u"Sample menu", fontLarge, 0xFFFFFFFF);
    title->flags = 20;
    menu->addChild(title);
    auto* play = new MenuItemButton(0.0f, 80.0f, 0.0f, u"Play", u"Start a game");
    // Forcing the hover gives this button its highlighted look without a pointer; the pixel check
    // at (300, 160) relies on it.
    play->bForceHover = true;
    menu->addMenuItem(play);
    menu->addMenuItem(new MenuItemButton(0.0f, 30.0f, 0.0f, u"A caption much too long for its button", u""));
    menu->addMenuItem(new MenuItemCheckBox(60.0f, -30.0f, 0.0f, u"Music", u"", &bMusic));
    menu->addMenuItem(new MenuItemRadioButton(-150.0f, -80.0f, 0.0f, u"Easy", u"", &difficulty, 0));
    // difficulty starts at 1, the value this button is bound to, so "Hard" is the one selected.
    menu->addMenuItem(new MenuItemRadioButton(50.0f, -80.0f, 0.0f, u"Hard", u"", &difficulty, 1));
    menu->addMenuItem(new MenuItemEditBox(60.0f, -130.0f, 0.0f, u"Name", u"", 12, &name));
    // Placed 80 units in from the menu's left edge and on its bottom edge, for example with edgeX
    // 300 it sits at x = -220.
    auto* back = new MenuItemBackButton(80.0f - float(menu->edgeX), -float(menu->edgeY), 0.0f, u"Back", u"");
    back->setFrameWidth(160);
    menu->addMenuItem(back);
    auto* bar = new ProgressBar(static_cast<Texture*>(resources.find(true, u"progressbar")), 0, 1);
    bar->setPosition({0.0f, -170.0f, 0.0f});
    bar->setFraction(0.6f);
    menu->addChild(bar);
    // 40 ticks of 0.01 seconds advance the menu's clock by 0.4 seconds before the picture is
    // drawn.
    for (int i = 0; i < 40; ++i)
        tickMenu(0.01);

    graphics->clear();
    device->clear(kMenuBackground);
    menu->renderFrame();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(device->readBackBuffer(pixels, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 480);
    EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + "ContextMenuSample.png", pixels, width, height));

    // Pixels are row-major and 800 wide, so at(300, 160) reads index 160 * 800 + 300 = 128300.
    // Alpha is forced on so the comparison ignores whatever alpha was read back. Design y = 80
    // maps to window row 240 - 80.
    auto at = [&](int x, int yFromTop) { return pixels[size_t(yFromTop) * 800 + size_t(x)] | 0xFF000000u; };
    EXPECT_EQ(at(5, 5), kMenuBackground) << "nothing drawn in the corner";
    // The hovered button's frame, its highlight over it, a little left of its caption.
    EXPECT_NE(at(300, 240 - 80), kMenuBackground);
    // The panel behind the items.
    EXPECT_NE(at(400 - 270, 260), kMenuBackground);
}
