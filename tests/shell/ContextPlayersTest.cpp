// The players screen: when Add and Delete are offered, and which row a press
// falls in.

#include "shell/ContextPlayers.h"

#include "app/MyGlobal.h"
#include "shell/ContextPlayerName.h"
#include "shell/MenuItemButton.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

class ContextPlayersTest : public testing::Test {
protected:
    void addProfiles(int count)
    {
        for (int i = 0; i < count; ++i)
            global.profiles.addProfile(std::u16string(u"P") + char16_t(u'a' + i));
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(ContextPlayersTest, EightProfilesDisableAddAndOneDisablesDelete)
{
    addProfiles(8);
    auto* screen = driver.open(new ContextPlayers);
    driver.frames(2);
    EXPECT_TRUE(screen->pAddButton->bDisabled);
    EXPECT_FALSE(screen->pDeleteButton->bDisabled);
    global.profiles.deleteProfile(0);
    driver.frame();
    EXPECT_FALSE(screen->pAddButton->bDisabled);
    for (int i = 0; i < 6; ++i)
        global.profiles.deleteProfile(0);
    driver.frame();
    EXPECT_EQ(global.profiles.countProfiles(), 1);
    EXPECT_TRUE(screen->pDeleteButton->bDisabled);
}

TEST_F(ContextPlayersTest, RowsIncludeTheirTopEdgeAndExcludeTheirBottom)
{
    struct Case {
        float x, y;
        int rows;
        int expected;
    };
    const Case cases[] = {
        {0, 150, 3, 0},    {0, 120.5f, 3, 0}, {0, 120, 3, 1},   {0, 90, 3, 2},
        {0, 60, 3, -1},    {0, 150.5f, 3, -1}, {-150, 135, 3, 0}, {149.9f, 135, 3, 0},
        {150, 135, 3, -1}, {-150.1f, 135, 3, -1}, {0, 60, 4, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContextPlayers::rowAt({c.x, c.y, 0}, c.rows), c.expected) << c.x << ", " << c.y;
}

TEST_F(ContextPlayersTest, AddOpensTheNameEntryThatEscapeCloses)
{
    addProfiles(2);
    driver.open(new ContextPlayers);
    driver.frames(2);
    MenuItem* add = driver.findItem(STR_ADDPLAYER);
    ASSERT_NE(add, nullptr);
    driver.click(driver.pointOf(add));
    auto* entry = dynamic_cast<ContextPlayerName*>(driver.top());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->bEscapable);
}

}  // namespace
