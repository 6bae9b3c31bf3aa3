/*
 * Checks the countdown that KivBase runs in tick(): while stateLeft is positive each tick
 * subtracts the elapsed time, and the tick that takes it to zero or below moves state to
 * stateGoto, resets timeInState and calls onStateChange once. The Counting subclass only counts
 * those notifications.
 */
#include "core/KivBase.h"

#include <gtest/gtest.h>

namespace {

class Counting : public KivBase {
public:
    void onStateChange() override { ++changes; }
    int changes = 0;
};

}  // namespace

// With 0.5 left and steps of 0.2, the countdown reads 0.3, then 0.1, then -0.1, so the switch
// comes on the third tick and not the second.
TEST(StateBaseTest, CountdownChangesStateInTheTickThatRunsItOut)
{
    Counting object;
    object.stateGoto = 3;
    object.stateLeft = 0.5;
    object.tick(0, 0.2);
    object.tick(0, 0.2);
    EXPECT_EQ(object.state, 0);
    EXPECT_EQ(object.changes, 0);
    object.tick(0, 0.2);
    EXPECT_EQ(object.state, 3);
    EXPECT_EQ(object.changes, 1);
    // The switching tick leaves timeInState at zero rather than carrying the 0.1 overshoot, and
    // only later ticks add to it.
    EXPECT_DOUBLE_EQ(object.timeInState, 0.0);
    object.tick(0, 0.2);
    EXPECT_DOUBLE_EQ(object.timeInState, 0.2);
    EXPECT_EQ(object.changes, 1);  // the change happens once
    EXPECT_LE(object.stateLeft, 0.0);
}

TEST(StateBaseTest, TickWithoutCountdownOnlyAdvancesTime)
{
    // A zero and a negative countdown both mean none is running, and tick leaves the value as it
    // is.
    for (double left : {0.0, -1.0}) {
        Counting object;
        object.state = 4;
        object.stateGoto = 9;
        object.stateLeft = left;
        object.tick(0, 0.3);
        EXPECT_EQ(object.state, 4);
        EXPECT_EQ(object.changes, 0);
        EXPECT_DOUBLE_EQ(object.timeInState, 0.3);
        EXPECT_DOUBLE_EQ(object.stateLeft, left);
    }
}

// The switch fires on the countdown alone, even when stateGoto equals the current state, and it
// still clears the five seconds already spent.
TEST(StateBaseTest, CountdownToTheSameStateStillNotifies)
{
    Counting object;
    object.state = 2;
    object.stateGoto = 2;
    object.stateLeft = 0.1;
    object.timeInState = 5;
    object.tick(0, 0.1);
    EXPECT_EQ(object.changes, 1);
    EXPECT_EQ(object.state, 2);
    EXPECT_DOUBLE_EQ(object.timeInState, 0.0);
}
