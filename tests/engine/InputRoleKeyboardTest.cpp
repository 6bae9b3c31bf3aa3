#include "engine/InputRoleKeyboard.h"

#include "net/Client.h"
#include "net/KivNetwork.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLeftCtrl = 0x1D;
constexpr int kLeftAlt = 0x38;

class InputRoleKeyboardTest : public testing::Test {
protected:
    InputRoleKeyboardTest()
    {
        headless.start();
        headless.engine->bDebugLocked = false;
    }

    // One engine frame with these keys held, then one tick of the role.
    void frameAndTick(NetRole& role, std::initializer_list<int> held)
    {
        headless.window.input.keys.fill(0);
        for (int key : held)
            headless.window.input.setKey(key, true);
        headless.frame();
        role.tick(0.0, 0.0);
    }

    HeadlessEngine headless;
};

// A role made in the engine reads the engine's keys: F11 and F10 bend its
// clock through the engine's frame step, Ctrl+Alt+X is a client's way out.
TEST_F(InputRoleKeyboardTest, RolesMadeInTheEngineReadItsKeys)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7", 3.79, u"Bo", 0.05);
    ASSERT_EQ(client.pKeyboard, headless.engine->pKivNetwork->roleKeyboard.get());
    ASSERT_NE(client.pKeyboard, nullptr);

    const double frame = HeadlessEngine::kFramePeriod;
    frameAndTick(client, {});
    EXPECT_NEAR(client.lastDt, frame, 1e-6);
    frameAndTick(client, {RoleKeyboard::kKeyF11});
    EXPECT_NEAR(client.lastDt, frame * 5.0, 1e-6);
    frameAndTick(client, {RoleKeyboard::kKeyF10});
    EXPECT_NEAR(client.lastDt, frame / 10.0, 1e-6);

    frameAndTick(client, {kLeftCtrl, kLeftAlt});
    EXPECT_EQ(client.quitReason, 0);
    EXPECT_EQ(client.pKeyboard->getModifiers(), RoleKeyboard::kModifiersCtrlAlt);
    frameAndTick(client, {kLeftCtrl, kLeftAlt, RoleKeyboard::kKeyX});
    EXPECT_TRUE(client.pKeyboard->wasKeyPressed(RoleKeyboard::kKeyX));
    EXPECT_EQ(client.quitReason, NetRole::QUIT_EMERGENCY);
}

// X held over two frames is pressed only in the first.
TEST_F(InputRoleKeyboardTest, APressIsNewOnlyInItsFirstPoll)
{
    InputRoleKeyboard keyboard(headless.input());
    headless.window.input.setKey(RoleKeyboard::kKeyX, true);
    headless.frame();
    EXPECT_TRUE(keyboard.isKeyDown(RoleKeyboard::kKeyX));
    EXPECT_TRUE(keyboard.wasKeyPressed(RoleKeyboard::kKeyX));
    headless.frame();
    EXPECT_TRUE(keyboard.isKeyDown(RoleKeyboard::kKeyX));
    EXPECT_FALSE(keyboard.wasKeyPressed(RoleKeyboard::kKeyX));
}

}  // namespace
