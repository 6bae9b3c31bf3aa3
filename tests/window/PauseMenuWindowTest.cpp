// The pause menu and the chat line drawn on the real device: each picture is
// left beside the program as <Name>.png for a person to look at.
#include "shell/ContextChatInput.h"
#include "shell/ContextPauseMenu.h"

#include "app/GameConfiguration.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "media/KivInput.h"
#include "shell/MenuItemEditBox.h"
#include "shell/ShellServices.h"
#include "text/Language.h"

#include "support/DesignScreenWindow.h"
#include "media/PngFile.h"
#include "support/ShellResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test builds one shell screen on the window device, draws it through picture, then checks
// chosen regions of the 800-wide frame against the menu background colour.
class PauseMenuWindowTest : public DesignScreenWindowTest {
protected:
    void SetUp() override
    {
        DesignScreenWindowTest::SetUp();
        // A skipped or failed base set-up leaves no usable window, so the input, language and
        // shell resources are not built on top of it.
        if (IsSkipped() || HasFatalFailure())
            return;
        input = std::make_unique<KivInput>(configuration, *window);
        language.setCurrentLanguage(0);
        shell.load(files, resources);
        shellServices().pConfiguration = &gameConfiguration;
    }
    void TearDown() override
    {
        // Resets the shared shell services before unloading, so their pointer to this fixture's
        // configuration does not outlive the fixture.
        shellServices() = ShellServices();
        shell.unload();
        input.reset();
        DesignScreenWindowTest::TearDown();
    }
    // Ticks the screen for half a second, draws it and leaves its picture.
    std::vector<uint32_t> picture(Context& screen, const std::string& name)
    {
        // previousTime is moved up before each step, so every tick sees a 0.01 gap on the engine
        // timer; fifty steps give the half second.
        for (int i = 0; i < 50; ++i) {
            engine.timer.previousTime = engine.timer.currentTime;
            engine.timer.currentTime += 0.01;
            screen.tickFrame(0.0, 0.0);
        }
        graphics->clear();
        // Filling with kMenuBackground first is what lets drawnIn tell drawn pixels from untouched
        // ones.
        device->clear(kMenuBackground);
        screen.renderFrame();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(device->readBackBuffer(pixels, width, height));
        EXPECT_EQ(width, 800);
        EXPECT_TRUE(writePng(wideToUtf8(getProgramFolder()) + name + ".png", pixels, width, height));
        return pixels;
    }
    // Scans the half-open box [x0,x1) by [y0,y1) with alpha forced to 0xFF, rows 800 pixels apart;
    // for example (300,230)-(500,250) checks 200 by 20, or 4000 pixels.
    static bool drawnIn(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((pixels[size_t(y) * 800 + size_t(x)] | 0xFF000000u) != kMenuBackground)
                    return true;
        return false;
    }

    FileManager files;
    ResourceManager resources;
    Language language;
    ShellResources shell;
    std::unique_ptr<KivInput> input;
    GameConfiguration gameConfiguration;
};

TEST_F(PauseMenuWindowTest, PauseMenu)
{
    ContextPauseMenu menu;
    const std::vector<uint32_t> pixels = picture(menu, "PauseMenu");
    EXPECT_TRUE(drawnIn(pixels, 300, 230, 500, 250)) << "the buttons in the middle";
    EXPECT_FALSE(drawnIn(pixels, 0, 0, 150, 100)) << "nothing in the corner";
}

TEST_F(PauseMenuWindowTest, ChatInput)
{
    ContextChatInput chat;
    // Walks the chat screen's direct children through pNext and fills every edit box among them,
    // so the drawn line carries text.
    for (KivBase* child = chat.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* box = dynamic_cast<MenuItemEditBox*>(child))
            box->text = u"gg, see you at Sol";
    const std::vector<uint32_t> pixels = picture(chat, "ChatInput");
    EXPECT_TRUE(drawnIn(pixels, 100, 420, 700, 479)) << "the box along the bottom edge";
    EXPECT_FALSE(drawnIn(pixels, 0, 0, 800, 300)) << "the game stays visible above it";
}

}  // namespace
