// The career screens: medals, lifetime statistics and unlockables of the
// current profile.
#include "shell/ContextCareerMedals.h"

#include "media/TextLabel.h"
#include "shell/ContextCareerStatistics.h"
#include "shell/ContextCareerUnlockables.h"
#include "shell/MedalsDisplay.h"
#include "shell/MenuItemTextSelector.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh MenuDriver and ShellServicesScope. services is declared after driver, so
// it is built after it and destroyed before it.
class CareerFixture : public testing::Test {
protected:
    // Every test needs a current profile to read or write, so one named Ace is added before any
    // screen opens.
    void SetUp() override { services.profiles->addProfile(u"Ace"); }
    ProfileData& profile() { return services.profiles->currentProfile(); }
    // Opens a new screen of the given type on the driver and runs two frames before returning it,
    // so the tests below inspect a screen that has already ticked. The tests never delete the
    // returned pointer.
    template <class Screen>
    Screen* show()
    {
        auto* screen = new Screen;
        driver.open(screen);
        driver.frames(2);
        return screen;
    }

    MenuDriver driver;
    ShellServicesScope services;
};

class ContextCareerMedalsTest : public CareerFixture {};
class ContextCareerStatisticsTest : public CareerFixture {};
class ContextCareerUnlockablesTest : public CareerFixture {};

// Lists a medal's children in sibling order by following pNext from the first child. Each copy of
// the medal is one child, so the size of the list is the number of copies.
std::vector<Renderable*> copiesOf(MedalsDisplay& medal)
{
    std::vector<Renderable*> copies;
    for (KivBase* child = medal.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        copies.push_back(dynamic_cast<Renderable*>(child));
    return copies;
}

}  // namespace

// Once: one full copy; twice: two; five times: three, grey and smaller
// behind, the first on top.
TEST_F(ContextCareerMedalsTest, CopiesFollowTheCount)
{
    // Counts of 1, 2 and 5 on medals 0 to 2 should give one copy, two copies, and the cap of three
    // copies.
    profile().medalCount[0] = 1;
    profile().medalCount[1] = 2;
    profile().medalCount[2] = 5;
    auto* screen = show<ContextCareerMedals>();
    struct Case {
        int medal;
        size_t copies;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        std::vector<Renderable*> copies = copiesOf(*screen->pMedals[c.medal]);
        ASSERT_EQ(copies.size(), c.copies) << c.medal;
        // Drawn last to first inserted: the last child is copy 0, white and full size.
        EXPECT_EQ(copies.back()->color, 0xFFFFFFFFu);
        EXPECT_EQ(copies.back()->postScale.x, 1.0f);
    }
    std::vector<Renderable*> five = copiesOf(*screen->pMedals[2]);
    // For the medal counted five times, the copies behind the front one step down: the middle one
    // is grey B2 at three-quarter scale, and the rearmost is 66 at half scale.
    EXPECT_EQ(five[1]->color, 0xFFB2B2B2u);
    EXPECT_EQ(five[1]->postScale.x, 0.75f);
    EXPECT_EQ(five[0]->color, 0xFF666666u);
    EXPECT_EQ(five[0]->postScale.x, 0.5f);
}

TEST_F(ContextCareerMedalsTest, ThirteenMedalsInPlaceAndReachableByKeys)
{
    auto* screen = show<ContextCareerMedals>();
    // The expected centre of each of the 13 medals, indexed as pMedals, as x and y.
    const float expected[13][2] = {{-320, -80}, {-250, -80}, {0, -48},   {280, -128}, {-260, 40},
                                   {275, 24},   {270, 160},  {-260, 160}, {130, -92},  {-130, -92},
                                   {120, 60},   {-120, 60},  {0, 96}};
    for (int k = 0; k < 13; ++k) {
        ASSERT_NE(screen->pMedals[k], nullptr);
        EXPECT_FLOAT_EQ(screen->pMedals[k]->position.x, expected[k][0]) << k;
        EXPECT_FLOAT_EQ(screen->pMedals[k]->position.y, expected[k][1]) << k;
    }
    // The first registered targets are the medals, in the order 10, 11, 12, 0 ...
    auto* first = static_cast<MenuItemRef*>(screen->menuItems.getFirstChild());
    EXPECT_EQ(first->target(), screen->pMedals[10]);
    // Up from the bottom centre lands on a medal's point.
    driver.pointerMove({400.0f, 30.0f, 0.0f});
    driver.frames(3);
    driver.tap(ContextMenu::kKeyUp);
    const Vec3 cursor = driver.cursor();
    bool bOnMedal = false;
    // The cursor counts as on a medal when it is within half a unit of some medal's navigation
    // point 0 on both axes.
    for (MedalsDisplay* medal : screen->pMedals) {
        const Vec3 point = medal->getNavigationPoint(0);
        bOnMedal = bOnMedal || (std::abs(point.x - cursor.x) < 0.5f && std::abs(point.y - cursor.y) < 0.5f);
    }
    EXPECT_TRUE(bOnMedal);
}

TEST_F(ContextCareerMedalsTest, AMedalNeverWonTurnsIntoASilhouetteAndMedalsShrinkToRest)
{
    // A fresh profile has every medal count at zero, so medal 4 has never been won.
    auto* screen = show<ContextCareerMedals>();
    // Parking the pointer at (5, 5) and running 60 frames lets any hover decay, so hoverLevel is
    // back to zero and the medal rests at 0.75 scale.
    driver.pointerMove({5.0f, 5.0f, 0.0f});
    driver.frames(60);
    std::vector<Renderable*> copies = copiesOf(*screen->pMedals[4]);
    ASSERT_EQ(copies.size(), 1u);
    // A medal never won keeps a single copy, drawn in half-transparent black as a silhouette.
    EXPECT_EQ(copies[0]->color, 0x80000000u);
    EXPECT_EQ(screen->pMedals[4]->hoverLevel, 0.0);
    EXPECT_FLOAT_EQ(screen->pMedals[4]->postScale.x, 0.75f);
}

TEST_F(ContextCareerMedalsTest, TheNameAndConditionOfEachMedal)
{
    // A MedalsDisplay built directly, outside a screen, already carries its hint. The first
    // argument picks the medal: here the first and the last of the 13.
    MedalsDisplay zero(0, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(zero.hint, u"Awarded for performing a multikill of 30 or more enemies");
    MedalsDisplay last(12, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(last.hint, u"Awarded for completing a mission on the superstar hero difficulty level");
}

TEST_F(ContextCareerStatisticsTest, FormatsOfTheValues)
{
    // formatScore puts the first argument in front of the second as billions. For example, (1, 0)
    // gives 1,000,000,000 and (1234, 56789012) gives 1,234,056,789,012, with the low part padded
    // to nine digits.
    EXPECT_EQ(ContextCareerStatistics::formatScore(0, 1234567), u"1,234,567");
    EXPECT_EQ(ContextCareerStatistics::formatScore(1, 0), u"1,000,000,000");
    EXPECT_EQ(ContextCareerStatistics::formatScore(2, 5), u"2,000,000,005");
    EXPECT_EQ(ContextCareerStatistics::formatScore(1234, 56789012), u"1,234,056,789,012");
    // Seconds print as hours:minutes:seconds, with the fraction dropped and the hours not capped
    // at two digits. For example, 3725.9 s is 1 h 2 min 5 s, and 360000 s is 100 h.
    EXPECT_EQ(ContextCareerStatistics::formatFlightTime(0.0), u"00:00:00");
    EXPECT_EQ(ContextCareerStatistics::formatFlightTime(3725.9), u"01:02:05");
    EXPECT_EQ(ContextCareerStatistics::formatFlightTime(360000.0), u"100:00:00");
    // Ratios print to two decimals, rounded, so 2/3 gives 66.67. A zero denominator gives 0.00%.
    EXPECT_EQ(ContextCareerStatistics::formatRatio(0, 0), u"0.00%");
    EXPECT_EQ(ContextCareerStatistics::formatRatio(1, 3), u"33.33%");
    EXPECT_EQ(ContextCareerStatistics::formatRatio(2, 3), u"66.67%");
}

// A damaged profile's time never overflows or shows garbage.
TEST_F(ContextCareerStatisticsTest, AnImpossibleFlightTime)
{
    // Negative and NaN times show as zero. A huge time is held at 596523:14:07, which is
    // 2,147,483,647 seconds.
    EXPECT_EQ(ContextCareerStatistics::formatFlightTime(-5.0), u"00:00:00");
    EXPECT_EQ(ContextCareerStatistics::formatFlightTime(std::nan("")), u"00:00:00");
    EXPECT_EQ(ContextCareerStatistics::formatFlightTime(1e300), u"596523:14:07");
}

TEST_F(ContextCareerStatisticsTest, AFreshProfileShowsZeroes)
{
    auto* screen = show<ContextCareerStatistics>();
    std::vector<TextLabel*> labels;
    for (KivBase* child = screen->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* label = dynamic_cast<TextLabel*>(child))
            labels.push_back(label);
    // The title, then caption and value of each row.
    ASSERT_EQ(labels.size(), 1u + 2u * 11u);
    // The expected value text of each of the 11 rows for a fresh profile, top row first.
    const char16_t* values[] = {u"0", u"00:00:00", u"0", u"0", u"0", u"0", u"0.00%", u"0.00%", u"0.00%",
                                u"0.00%", u"0.00%"};
    // After the title, labels alternate caption then value, so row r has its caption at 1 + 2r and
    // its value at 2 + 2r. Rows step down 30 from y = 150, so row 10 sits at -150.
    for (int row = 0; row < 11; ++row) {
        TextLabel* caption = labels[1 + 2 * row];
        TextLabel* value = labels[2 + 2 * row];
        EXPECT_EQ(value->text, values[row]) << row;
        EXPECT_FLOAT_EQ(caption->position.y, 150.0f - 30.0f * float(row));
        EXPECT_EQ(caption->position.x, -5.0f);
        EXPECT_EQ(value->position.x, 5.0f);
        EXPECT_EQ(caption->color, 0xFF80C0FFu);
    }
    EXPECT_EQ(labels[1]->text, u"Career score");
}

TEST_F(ContextCareerUnlockablesTest, OnlyEarnedExtrasCanBeSwitched)
{
    // Only extra 1 is earned. Extra 4 carries a stored setting of 1 without being earned.
    profile().bUnlocked[1] = true;
    profile().unlockableSetting[4] = 1;  // kept though not earned
    auto* screen = show<ContextCareerUnlockables>();
    for (int k = 0; k < 7; ++k) {
        // Every row except the earned one is disabled. Rows step down 50 from y = 150, so row 6 is
        // at -150.
        EXPECT_EQ(screen->pRows[k]->bDisabled, k != 1) << k;
        EXPECT_FLOAT_EQ(screen->pRows[k]->position.y, 150.0f - 50.0f * float(k));
    }
    EXPECT_EQ(screen->pRows[1]->valueText(), u"Off");
    // Clicking navigation point 1 of the earned row turns its setting from 0 to 1 and its text
    // from Off to On.
    driver.click(screen->pRows[1]->getNavigationPoint(1));
    EXPECT_EQ(profile().unlockableSetting[1], 1);
    EXPECT_EQ(screen->pRows[1]->valueText(), u"On");

    // A click on the disabled row leaves its stored 1 untouched, and the row carries the
    // not-unlocked hint.
    driver.click(screen->pRows[4]->getNavigationPoint(0));
    EXPECT_EQ(profile().unlockableSetting[4], 1);
    EXPECT_EQ(screen->pRows[4]->disabledHint, u"This feature has not been unlocked yet");
}
