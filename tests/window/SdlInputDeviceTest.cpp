// The keyboard and joysticks of the real window on a real display. Joysticks
// are SDL's virtual ones, plugged in and pulled out by the test.

#include "platform/SdlInputDevice.h"
#include "platform/SdlWindow.h"

#include "XKeyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class SdlInputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        std::string error;
        window = SdlWindow::create("input test", error);
        ASSERT_TRUE(window) << error;
        window->showAtStart();
        ASSERT_TRUE(settles([&] { return (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_SHOWN) != 0; }));
        // No window manager gives the focus under a bare X server: the test takes it.
        ASSERT_TRUE(settles([&] {
            SDL_SetWindowInputFocus(window->handle());
            return window->hasFocus();
        })) << "the window never got the keyboard focus";
    }

    bool settles(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            window->pollEvents();
            window->waitForEvent(10);
        }
        return true;
    }

    void sendKey(XKeyboard::Key key, bool bDown) { ASSERT_TRUE(XKeyboard::send(window->handle(), key, bDown)); }

    // The keyboard as the game reads it, once SDL has seen what the display sent.
    bool keysSettle(InputDevice& device, KeyboardState& keys, const std::function<bool()>& condition)
    {
        return settles([&] { return device.readKeyboard(keys) && condition(); });
    }

    std::unique_ptr<SdlWindow> window;
};

}  // namespace

// Keys held on the real keyboard land on the game's scan codes: Space 57,
// left Shift 42, Up 200 (an extended key); nothing else reads as held.
TEST_F(SdlInputDeviceTest, HeldKeysLandOnTheGamesScanCodes)
{
    InputDevice& device = window->inputDevice();
    KeyboardState keys{};
    keys.fill(7);
    EXPECT_FALSE(device.readKeyboard(keys)) << "not acquired yet";
    EXPECT_EQ(keys[0], 7) << "a failed read leaves the keys alone";
    ASSERT_TRUE(device.acquireKeyboard());
    auto held = [&] {
        std::vector<int> codes;
        for (int code = 0; code < 256; ++code)
            if (keys[size_t(code)] == 0x80)
                codes.push_back(code);
            else
                EXPECT_EQ(keys[size_t(code)], 0) << code;
        return codes;
    };
    ASSERT_TRUE(keysSettle(device, keys, [&] { return held().empty(); }));

    sendKey(XKeyboard::Space, true);
    sendKey(XKeyboard::LeftShift, true);
    sendKey(XKeyboard::Up, true);
    EXPECT_TRUE(keysSettle(device, keys, [&] { return held() == std::vector<int>{42, 57, 200}; }))
        << "held: " << ::testing::PrintToString(held());
    sendKey(XKeyboard::Space, false);
    sendKey(XKeyboard::LeftShift, false);
    sendKey(XKeyboard::Up, false);
    EXPECT_TRUE(keysSettle(device, keys, [&] { return held().empty(); }));
}

// A key pressed and released on the real keyboard before the game reads it
// (both reports taken in by one event pump, as in a frame shorter than the
// tap) reads as held once and released in the read after.
TEST_F(SdlInputDeviceTest, KeyTappedBetweenTwoReadsReadsAsHeldOnce)
{
    InputDevice& device = window->inputDevice();
    ASSERT_TRUE(device.acquireKeyboard());
    KeyboardState keys{};
    ASSERT_TRUE(keysSettle(device, keys, [&] { return keys[57] == 0; }));

    sendKey(XKeyboard::Space, true);
    sendKey(XKeyboard::Space, false);
    EXPECT_TRUE(keysSettle(device, keys, [&] { return keys[57] == 0x80; })) << "the tap was lost";
    EXPECT_TRUE(keysSettle(device, keys, [&] { return keys[57] == 0; }));
}

// Without a joystick the list is empty and nothing opens or reads; a
// joystick plugged in is listed, opened and read (first two axes from -1 to
// 1, buttons in order), and once pulled out every read fails.
TEST_F(SdlInputDeviceTest, JoysticksComeAndGo)
{
    SdlInputDevice& device = static_cast<SdlInputDevice&>(window->inputDevice());
    const size_t before = device.listJoysticks().size();
    if (before == 0) {
        EXPECT_EQ(device.openJoystick(0), -1);
        JoystickSample sample;
        EXPECT_FALSE(device.readJoystick(0, sample));
        EXPECT_FALSE(device.acquireJoystick(0));
    }

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    std::vector<JoystickDescription> listed = device.listJoysticks();
    ASSERT_EQ(listed.size(), before + 1);
    EXPECT_FALSE(listed[size_t(index)].instanceName.empty());

    const int handle = device.openJoystick(index);
    ASSERT_GE(handle, 0);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, 0, -32768), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, 1, 32767), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, 2, SDL_PRESSED), 0);
    JoystickSample sample;
    EXPECT_FALSE(device.readJoystick(handle, sample)) << "not acquired yet";
    ASSERT_TRUE(device.acquireJoystick(handle));
    ASSERT_TRUE(device.readJoystick(handle, sample));
    EXPECT_EQ(sample.x, -1.0f);
    EXPECT_EQ(sample.y, 1.0f);
    for (int button = 0; button < kJoystickButtonsRead; ++button)
        EXPECT_EQ(sample.buttons[size_t(button)], button == 2) << button;

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    EXPECT_FALSE(device.readJoystick(handle, sample)) << "pulled out";
    EXPECT_FALSE(device.acquireJoystick(handle) && device.readJoystick(handle, sample));
    EXPECT_EQ(device.listJoysticks().size(), before);
    device.closeJoystick(handle);
}
