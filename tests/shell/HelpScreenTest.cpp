// The help screen's two ways out of the game and its way back.
#include "shell/ContextHelp.h"

#include "HelpPage.h"

#include "core/DataFolder.h"
#include "core/Utf8.h"
#include "shell/ContextOptions.h"
#include "shell/MenuItemLink.h"
#include "shell/WebService.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class HelpScreenTest : public testing::Test {
protected:
    ContextHelp* show()
    {
        auto* screen = new ContextHelp;
        driver.open(screen);
        driver.frames(2);
        return screen;
    }

    MenuDriver driver;
    ShellServicesScope services;
};

}  // namespace

TEST_F(HelpScreenTest, ALinkEndsTheProgramAndKeepsItsPageForAfterwards)
{
    struct Case {
        StringId caption;
        std::u16string link;
        float y;
    };
    const Case cases[] = {{STR_DOCUMENTATION, getProgramFolder() + u"readme-en.htm", 50.0f},
                          {STR_ONLINEHELP, u"http://www.pellorine.net/qz7/onlinehelp.php", 0.0f}};
    for (const Case& c : cases) {
        services.exitLink.clear();
        driver.stack->bQuit = false;
        ContextHelp* screen = show();
        MenuItem* item = driver.findItem(c.caption);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->position.y, c.y);
        EXPECT_FALSE(item->hint.empty());
        driver.click(driver.pointOf(item));
        EXPECT_EQ(services.exitLink, c.link);
        EXPECT_TRUE(driver.stack->bQuit);
        EXPECT_EQ(driver.top(), screen) << "the screen stays; the whole program ends";
        screen->bFinished = true;
        driver.frame();
    }
}

TEST_F(HelpScreenTest, BackLeavesNoLink)
{
    driver.open(new ContextOptions);  // something to go back to
    ContextHelp* screen = show();
    MenuItem* back = driver.findItem(STR_BACK);
    ASSERT_NE(back, nullptr);
    driver.click(driver.pointOf(back));
    EXPECT_NE(driver.top(), screen);
    EXPECT_TRUE(services.exitLink.empty());
    EXPECT_FALSE(driver.stack->bQuit);
}

TEST_F(HelpScreenTest, TheOptionsPageOffersIt)
{
    driver.open(new ContextOptions);
    driver.frames(2);
    MenuItem* help = driver.findItem(STR_HELP);
    ASSERT_NE(help, nullptr);
    driver.click(driver.pointOf(help));
    EXPECT_NE(dynamic_cast<ContextHelp*>(driver.top()), nullptr);
}

// Every language has its page beside the program, written by the build from
// the text tables with the keys a new configuration has: the link of the
// player's language leads to a page that is there.
TEST_F(HelpScreenTest, EveryLanguagesDocumentationPageIsBesideTheProgram)
{
    GameConfiguration& fresh = *services.configuration;
    HelpKeys keys;
    for (int player = 0; player < 2; ++player)
        for (int control = 0; control < HelpKeys::kControls; ++control)
            keys.controls[size_t(player)][size_t(control)] = fresh.keyBinding(player, control);
    keys.chatKey = fresh.chatKey;
    Language tables;
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        const std::u16string isoCode = tables.getText(row, STR_LANGUAGEISOCODE);
        SCOPED_TRACE(wideToUtf8(isoCode));
        const std::string onDisk = readFileBytes(wideToUtf8(getProgramFolder() + ContextHelp::documentationFile(isoCode)));
        EXPECT_FALSE(onDisk.empty()) << "no page";
        EXPECT_EQ(onDisk, makeHelpPage(tables, row, keys));
    }
}
