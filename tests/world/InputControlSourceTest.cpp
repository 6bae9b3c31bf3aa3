// The game's controls: held keys through each local player's bindings, the
// chosen mouse buttons, the first newly pressed key, the chat key's release,
// and the settings that shape steering.
#include "world/InputControlSource.h"

#include "support/HeadlessEngine.h"

#include "app/GameConfiguration.h"
#include "support/ScanCodes.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kLeftArrow = 203, kKeyW = 17, kLeftShift = 42;

class InputControlSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.start();
        source.pConfiguration = &configuration;
        input().keys.fill(0);
        input().previousKeys.fill(0);
    }
    KivInput& input() { return engine.input(); }
    void hold(int32_t key) { input().keys[size_t(key)] = KivInput::kKeyDown; }

    HeadlessEngine engine;
    GameConfiguration configuration;
    InputControlSource source;
};

TEST_F(InputControlSourceTest, EachLocalPlayerReadsItsOwnKeySet)
{
    hold(kLeftArrow);
    hold(kSpace);
    hold(kKeyW);
    PlayerControls first = source.read(0, 0);
    EXPECT_TRUE(first.bLeft);
    EXPECT_TRUE(first.bFireKey);
    EXPECT_FALSE(first.bUp);
    PlayerControls second = source.read(0, 1);
    EXPECT_TRUE(second.bUp);
    EXPECT_FALSE(second.bLeft);
    EXPECT_FALSE(second.bFireKey);
    hold(kKeyA);
    hold(kLeftShift);
    second = source.read(0, 1);
    EXPECT_TRUE(second.bLeft);
    EXPECT_TRUE(second.bFireKey);
    EXPECT_FALSE(source.read(0, 0).bUp) << "W is the second player's";
    hold(kUpArrow);
    EXPECT_TRUE(source.read(0, 0).bUp);
}

TEST_F(InputControlSourceTest, MouseButtonsKeysAndSettingsAsChosen)
{
    configuration.fireMouseButton = 1;
    configuration.missileMouseButton = 9;  // none
    configuration.keySensitivity = 4;
    input().mouseDown = {true, true, true, true};
    PlayerControls controls = source.read(0, 0);
    EXPECT_TRUE(controls.bFireButton);
    EXPECT_FALSE(controls.bMissileButton);
    EXPECT_EQ(controls.shipSpeed, 4);
    input().mouseDown = {true, false, false, false};
    EXPECT_FALSE(source.read(0, 0).bFireButton);

    EXPECT_EQ(source.read(0, 0).newlyPressedKey, 0);
    input().previousKeys[size_t(kKeyA)] = KivInput::kKeyDown;
    hold(kKeyA);
    hold(kSpace);
    EXPECT_EQ(source.read(0, 0).newlyPressedKey, kSpace) << "A was down before";

    const int32_t chat = configuration.chatKey;
    ASSERT_GT(chat, 0);
    input().previousKeys[size_t(chat)] = KivInput::kKeyDown;
    EXPECT_TRUE(source.read(0, 0).bChatKeyReleased);
    hold(chat);
    EXPECT_FALSE(source.read(0, 0).bChatKeyReleased);
}

TEST_F(InputControlSourceTest, NoConfigurationReadsNothing)
{
    hold(kLeftArrow);
    InputControlSource unset;
    EXPECT_FALSE(unset.read(0, 0).bLeft);
}

}  // namespace
