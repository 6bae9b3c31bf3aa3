// The speed test with frame times of the test's choosing: the engine's
// frame period is what each frame lasts on its manual clock.
#include "shell/ContextSpeedTest.h"

#include "engine/Kiv.h"
#include "media/ProgressBar.h"
#include "shell/ContextNetworkConfiguration.h"
#include "shell/MenuItemButton.h"
#include "shell/MessageViewer.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frame times come from the engine timer's framePeriod, so the tests choose how long each frame
// lasts and, with it, the rate the page measures.
class SpeedTestTest : public testing::Test {
protected:
    // The frames already last `period` when the page opens.
    ContextSpeedTest* show(double period = 0.01)
    {
        // Frames run at the given period before the page exists, so it sees that period from its
        // first frame.
        runFramesOf(period, 2);
        auto* page = new ContextSpeedTest;
        driver.open(page);
        return page;
    }
    void runFramesOf(double seconds, int count)
    {
        driver.kivEngine().timer.framePeriod = seconds;
        driver.frames(count);
    }
    static std::vector<std::u16string> linesOf(ContextSpeedTest& page)
    {
        return {page.pMessages->lines.begin(), page.pMessages->lines.end()};
    }

    MenuDriver driver;
    ShellServicesScope services;
};

}  // namespace

TEST_F(SpeedTestTest, AFastComputerPassesOnceAfterThreeSeconds)
{
    // The default period of 0.01 s gives 100 frames per second.
    ContextSpeedTest* page = show();
    // 150 frames of 0.01 s make 1.5 s, half of the three-second measurement.
    runFramesOf(0.01, 150);
    EXPECT_EQ(page->state, ContextSpeedTest::PHASE_MEASURING);
    EXPECT_NEAR(page->pProgressBar->fraction, 0.5f, 0.02f) << "the bar empties over three seconds";
    EXPECT_TRUE(page->pNextButton->bDisabled);
    // 200 more frames carry the clock to 3.5 s, past the end of the measurement.
    runFramesOf(0.01, 200);
    EXPECT_EQ(page->state, ContextSpeedTest::PHASE_FINISHED);
    EXPECT_TRUE(page->pProgressBar->bHidden);
    const std::vector<std::u16string> expected = {u"Your computer speed is now being measured.", u"Please wait...",
                                                  u"Average frames per second: 100.0", u"Success."};
    EXPECT_EQ(linesOf(*page), expected);
    EXPECT_FALSE(page->pNextButton->bDisabled);
    driver.click(driver.pointOf(page->pNextButton));
    EXPECT_NE(dynamic_cast<ContextNetworkConfiguration*>(driver.top()), nullptr);
}

TEST_F(SpeedTestTest, ASlowComputerFailsAndCanOnlyCancel)
{
    // Frames of 0.1 s give 10 frames per second; 40 frames make 4 s, enough to finish the
    // measurement.
    ContextSpeedTest* page = show(0.1);
    runFramesOf(0.1, 40);
    const std::vector<std::u16string> expected = {
        u"Your computer speed is now being measured.", u"Please wait...", u"Average frames per second: 10.0",
        u"Your computer isn't fast enough to support network games.", u"You need at least 20 frames per second.",
        u"Failed."};
    EXPECT_EQ(linesOf(*page), expected);
    EXPECT_TRUE(page->pNextButton->bDisabled);
}

// The mean of each frame's rate: one long frame among many short ones
// lowers it far less than it lowers frames per second.
TEST_F(SpeedTestTest, TheAverageIsTheMeanOfTheFramesRates)
{
    ContextSpeedTest* page = show();
    // If the three seconds hold 100 frames at 100, one at 2 and 150 more at 100, the mean of the
    // rates is (250 × 100 + 2) / 251 ≈ 99.6, while 251 frames over 3 s would be about 83.7.
    runFramesOf(0.01, 100);
    runFramesOf(0.5, 1);
    runFramesOf(0.01, 200);
    const std::vector<std::u16string> lines = linesOf(*page);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], u"Average frames per second: 99.6");
}

TEST_F(SpeedTestTest, ExactlyTwentyPasses)
{
    // Frames of 0.05 s give exactly 20 frames per second; 70 frames make 3.5 s.
    ContextSpeedTest* page = show(0.05);
    runFramesOf(0.05, 70);
    const std::vector<std::u16string> lines = linesOf(*page);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], u"Average frames per second: 20.0");
    // 20 is the lowest rate shown as enough, so the test passes at exactly that rate.
    EXPECT_EQ(lines[3], u"Success.");
}
