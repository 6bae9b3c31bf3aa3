// The hall of fame's rows, its blinking new row and its options page.
#include "shell/ContextHighScores.h"

#include "media/KivInput.h"
#include "shell/ContextHighScoreOptions.h"
#include "core/FormatString.h"
#include "text/Language.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

namespace {

class ContextHighScoresTest : public testing::Test {
protected:
    // Opens a new ContextHighScores and runs two frames so its rows are filled before rowAt reads
    // them.
    ContextHighScores* show()
    {
        auto* screen = new ContextHighScores;
        driver.open(screen);
        driver.frames(2);
        return screen;
    }

    MenuDriver driver;
    ShellServicesScope services;
};

}  // namespace

TEST_F(ContextHighScoresTest, AFreshConfigurationShowsTheDefaultRows)
{
    ContextHighScores* screen = show();
    // The default table has scores from 100,000 down in steps of 10,000, and waves from 10 down to
    // 1.
    const char16_t* scores[] = {u"100,000", u"90,000", u"80,000", u"70,000", u"60,000",
                                u"50,000",  u"40,000", u"30,000", u"20,000", u"10,000"};
    for (int i = 0; i < 10; ++i) {
        const ContextHighScores::Row row = screen->rowAt(i);
        EXPECT_EQ(row.name, u"...") << i;
        EXPECT_EQ(row.score, scores[i]) << i;
        EXPECT_EQ(row.wave, formatString(u"%d", 10 - i)) << i;
        EXPECT_EQ(row.colour, 0xFFFFFFFFu) << "no row is new";
    }
}

TEST_F(ContextHighScoresTest, AWonGameShowsWinAndTheNewRowBlinks)
{
    // addHighScore returns the row the new score took, here 0. Storing it in newHighScoreIndex
    // marks that row as the one that blinks.
    services.newHighScoreIndex = services.configuration->addHighScore(1234567, 121, 2, true, u"Zoe");
    ASSERT_EQ(services.newHighScoreIndex, 0);
    ContextHighScores* screen = show();
    ContextHighScores::Row row = screen->rowAt(0);
    EXPECT_EQ(row.name, u"Zoe");
    EXPECT_EQ(row.wave, u"WIN");
    EXPECT_EQ(row.score, u"1,234,567");
    EXPECT_EQ(screen->rowAt(1).colour, 0xFFFFFFFFu);

    // b = 0.5 + 0.5 sin(16 t): red 128 + 64 b, green 255, blue 128 b.
    struct Case {
        double time;
        uint32_t colour;
    };
    // Worked values: at t = 0, b = 0.5 gives red 160 (A0) and blue 64 (40). At pi/32, b = 1 gives
    // C0 and 80. At 3pi/32, b = 0 gives 80 and 00.
    const double quarterTurn = 3.14159265358979 / 32.0;  // sin(16 t) = 1
    const Case cases[] = {{0.0, 0xFFA0FF40}, {quarterTurn, 0xFFC0FF80}, {3.0 * quarterTurn, 0xFF80FF00}};
    for (const Case& c : cases) {
        // Both time and the tick argument are set, so the blink reads the chosen moment.
        screen->time = c.time;
        screen->tickContents(c.time, 0.0);
        EXPECT_EQ(screen->rowAt(0).colour, c.colour) << c.time;
    }
}

TEST_F(ContextHighScoresTest, AScoreThatMissedTheTableBlinksNothing)
{
    // A score below the whole table returns -1 and gets no row.
    EXPECT_EQ(services.configuration->addHighScore(5, 1, 0, true, u"Low"), -1);
    ContextHighScores* screen = show();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(screen->rowAt(i).colour, 0xFFFFFFFFu);
}

TEST_F(ContextHighScoresTest, OptionsOpenAboveAndOkCloses)
{
    ContextHighScores* screen = show();
    MenuItem* options = driver.findItem(STR_HIGHSCOREOPTIONSDOTS);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->position.x, 257.0f);
    driver.click(driver.pointOf(options));
    ASSERT_NE(dynamic_cast<ContextHighScoreOptions*>(driver.top()), nullptr);
    // Escape closes the options page, and one frame lets the hall of fame return to the top.
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    ASSERT_EQ(driver.top(), screen);
    MenuItem* ok = driver.findItem(STR_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->position.x, -305.0f);
    // OK closes the hall of fame itself.
    driver.click(driver.pointOf(ok));
    EXPECT_NE(driver.top(), screen);
}
