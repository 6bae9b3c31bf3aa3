#include "platform/InputDevice.h"

#include "platform/ScriptedInputDevice.h"

#include <gtest/gtest.h>

namespace {

class InputDeviceTest : public ::testing::Test {
protected:
    InputDeviceTest()
    {
        device.setKey(0x39, true);
        ScriptedInputDevice::Joystick joystick;
        joystick.sample.x = 0.5f;
        device.joysticks.push_back(joystick);
    }

    bool bFocused = true;
    ScriptedInputDevice device{[this] { return bFocused; }};
    KeyboardState keys{};
};

}  // namespace

TEST_F(InputDeviceTest, KeyboardIsReadOnlyOnceAcquiredWithTheFocus)
{
    EXPECT_FALSE(device.readKeyboard(keys));
    EXPECT_EQ(keys[0x39], 0);
    EXPECT_TRUE(device.acquireKeyboard());
    EXPECT_TRUE(device.readKeyboard(keys));
    EXPECT_EQ(keys[0x39], 0x80);

    // Losing the focus loses the acquisition; it cannot be had back without it.
    bFocused = false;
    device.setKey(0x39, false);
    EXPECT_FALSE(device.readKeyboard(keys));
    EXPECT_FALSE(device.acquireKeyboard());
    EXPECT_EQ(keys[0x39], 0x80);
    bFocused = true;
    EXPECT_FALSE(device.readKeyboard(keys));
    EXPECT_TRUE(device.acquireKeyboard());
    EXPECT_TRUE(device.readKeyboard(keys));
    EXPECT_EQ(keys[0x39], 0);
}

// A key pressed and released between two reads is held in the first read
// only; a tap the window cannot be read in is used up all the same, so it does
// not come back as a press once the focus returns.
TEST_F(InputDeviceTest, KeyTappedBetweenTwoReadsIsHeldInTheFirstReadOnly)
{
    constexpr int kQ = 0x10;
    ASSERT_TRUE(device.acquireKeyboard());
    device.tapKey(kQ);
    ASSERT_TRUE(device.readKeyboard(keys));
    EXPECT_EQ(keys[kQ], 0x80);
    EXPECT_EQ(keys[0x39], 0x80) << "the keys held are read as before";
    ASSERT_TRUE(device.readKeyboard(keys));
    EXPECT_EQ(keys[kQ], 0);

    // A tap of a key that is held anyway changes nothing.
    device.tapKey(0x39);
    ASSERT_TRUE(device.readKeyboard(keys));
    EXPECT_EQ(keys[0x39], 0x80);

    bFocused = false;
    device.tapKey(kQ);
    EXPECT_FALSE(device.readKeyboard(keys));
    bFocused = true;
    ASSERT_TRUE(device.acquireKeyboard());
    ASSERT_TRUE(device.readKeyboard(keys));
    EXPECT_EQ(keys[kQ], 0);
}

TEST_F(InputDeviceTest, JoysticksFollowTheFocusAndFailOnceUnplugged)
{
    int handle = device.openJoystick(0);
    ASSERT_EQ(handle, 0);
    JoystickSample sample;
    EXPECT_FALSE(device.readJoystick(handle, sample));
    EXPECT_TRUE(device.acquireJoystick(handle));
    EXPECT_TRUE(device.readJoystick(handle, sample));
    EXPECT_EQ(sample.x, 0.5f);

    bFocused = false;
    EXPECT_FALSE(device.readJoystick(handle, sample));
    bFocused = true;
    EXPECT_TRUE(device.acquireJoystick(handle));
    device.joysticks[0].bUnplugged = true;
    EXPECT_FALSE(device.readJoystick(handle, sample));

    // Handles that were never given out are refused, closed ones read nothing.
    EXPECT_FALSE(device.acquireJoystick(7));
    EXPECT_FALSE(device.readJoystick(-1, sample));
    EXPECT_EQ(device.openJoystick(3), -1);
    device.joysticks[0].bUnplugged = false;
    device.closeJoystick(handle);
    EXPECT_FALSE(device.readJoystick(handle, sample));
}
