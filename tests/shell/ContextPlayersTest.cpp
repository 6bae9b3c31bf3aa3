// The players screen: when Add and Delete are offered, which row a press
// falls in, choosing a player by a click on its row, and Delete through its
// question.

#include "shell/ContextPlayers.h"

#include "app/MyGlobal.h"
#include "media/KivGraphics.h"
#include "shell/ContextPlayerName.h"
#include "shell/ContextPopup.h"
#include "shell/MenuItemButton.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own MenuDriver and MyGlobal; the profiles live in global, so tests can change
// them behind the screen's back.
class ContextPlayersTest : public testing::Test {
protected:
    // Names are "Pa", "Pb" and so on, from u'a' plus the index.
    void addProfiles(int count)
    {
        for (int i = 0; i < count; ++i)
            global.profiles.addProfile(std::u16string(u"P") + char16_t(u'a' + i));
    }

    // Where a player clicks on a row: its middle, in cursor units.
    Vec3 rowPoint(int row) const
    {
        const KivGraphics& graphics = *KivGraphics::active();
        // Row row's centre lies half a row below that row's top. With the top at 150 and rows 30
        // high, as the rowAt cases imply, row 1 centres at 150 - 45 = 105.
        const float centreY = ContextPlayers::kFirstRowTop - ContextPlayers::kRowHeight * (float(row) + 0.5f);
        // Menu coordinates are offsets from the screen's middle, so half the design size is added
        // to turn them into cursor units; x is the middle column.
        return {float(graphics.designWidth) / 2.0f, float(graphics.designHeight) / 2.0f + centreY, 0.0f};
    }
    std::vector<std::u16string> names()
    {
        std::vector<std::u16string> all;
        // In profile index order, which is the order of the rows.
        for (int i = 0; i < global.profiles.countProfiles(); ++i)
            all.push_back(global.profiles.getProfileName(i));
        return all;
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(ContextPlayersTest, EightProfilesDisableAddAndOneDisablesDelete)
{
    // With eight profiles, Add is disabled.
    addProfiles(8);
    auto* screen = driver.open(new ContextPlayers);
    // Button states are checked only after frames; the later checks also need a frame after each
    // change to the profiles.
    driver.frames(2);
    EXPECT_TRUE(screen->pAddButton->bDisabled);
    EXPECT_FALSE(screen->pDeleteButton->bDisabled);
    // Profiles are removed straight from the store, not through the screen, and the next frame
    // still picks up the new count.
    global.profiles.deleteProfile(0);
    driver.frame();
    EXPECT_FALSE(screen->pAddButton->bDisabled);
    // Seven removed in all, so one profile remains and cannot be deleted.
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
    // y 150 is row 0's top edge and counts, 120.5 is still row 0, 120 starts row 1, and 150.5 is
    // above the list. x -150 is inside, 150 is outside. y 60 holds row 3 only when four rows
    // exist.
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
    // Opened from the players list, the name entry can be closed with Escape, unlike the one built
    // with false.
    EXPECT_TRUE(entry->bEscapable);
}

TEST_F(ContextPlayersTest, AClickOnARowMakesThatPlayerCurrent)
{
    addProfiles(3);
    driver.open(new ContextPlayers);
    driver.frames(2);
    const int rows = global.profiles.countProfiles();
    // The order last, first, middle changes the current player on every click. The rank is set to
    // 2 before each click, so every click must reset it.
    for (int row : {rows - 1, 0, rows - 2}) {
        global.lastHighScoreRank = 2;
        driver.click(rowPoint(row));
        EXPECT_EQ(global.profiles.currentProfileIndex, row);
        EXPECT_EQ(global.lastHighScoreRank, -1) << "the hall of fame's new row was the previous player's";
    }
    // Below the last row nothing changes.
    driver.click(rowPoint(rows));
    EXPECT_EQ(global.profiles.currentProfileIndex, rows - 2);
}

TEST_F(ContextPlayersTest, DeleteAsksFirstAndRemovesOnlyTheCurrentPlayerOnYes)
{
    addProfiles(3);
    auto* screen = driver.open(new ContextPlayers);
    driver.frames(2);
    const int rows = global.profiles.countProfiles();
    // The middle player becomes current, so Delete has to spare the others.
    driver.click(rowPoint(rows - 2));
    const std::vector<std::u16string> before = names();
    const std::u16string chosen = before[size_t(rows - 2)];

    // "No" keeps everyone.
    driver.click(driver.pointOf(screen->pDeleteButton));
    ASSERT_NE(dynamic_cast<ContextPopup*>(driver.top()), nullptr) << "Delete asks first";
    MenuItem* no = driver.findItem(STR_NO);
    ASSERT_NE(no, nullptr);
    driver.click(driver.pointOf(no));
    driver.frames(2);
    EXPECT_EQ(driver.top(), screen);
    EXPECT_EQ(names(), before);

    // "Yes" removes the chosen player only.
    driver.click(driver.pointOf(screen->pDeleteButton));
    MenuItem* yes = driver.findItem(STR_YES);
    ASSERT_NE(yes, nullptr);
    driver.click(driver.pointOf(yes));
    driver.frames(2);
    EXPECT_EQ(driver.top(), screen);
    std::vector<std::u16string> expected = before;
    expected.erase(expected.begin() + (rows - 2));
    // Each char16_t is narrowed to a char for the message, which holds for names like "Pb".
    EXPECT_EQ(names(), expected) << "only " << std::string(chosen.begin(), chosen.end()) << " is gone";
}

}  // namespace
