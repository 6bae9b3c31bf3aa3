// The game's controls: held keys through each local player's bindings, the
// chosen mouse buttons, the first newly pressed key, the chat key's release,
// and the settings that shape steering.
#include "world/InputControlSource.h"

#include "support/HeadlessEngine.h"

#include "app/GameConfiguration.h"
#include "support/ScanCodes.h"
#include "world/TouchButtons.h"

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

// The same source on the engine's input as the platform feeds it: keys held
// on the keyboard device, mouse and finger events from the window, each
// taken by the engine's poll of the next frame.
namespace {

class InputControlSourceOnEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.start();
        source.pConfiguration = &configuration;
    }
    void hold(int32_t scanCode, bool bHeld = true) { engine.window.input.setKey(scanCode, bHeld); }
    void releaseAllKeys() { engine.window.input.keys.fill(0); }
    PlayerControls readAfterFrame(int32_t localPlayer = 0)
    {
        engine.frame();
        return source.read(0, localPlayer);
    }

    HeadlessEngine engine;
    GameConfiguration configuration;
    InputControlSource source;
};

// The flag of a bound control, as the key bindings number them.
bool controlHeld(const PlayerControls& controls, int control)
{
    const bool flags[] = {controls.bLeft, controls.bRight,   controls.bUp,
                          controls.bDown, controls.bFireKey, controls.bMissileKey};
    return flags[control];
}

bool anyControlHeld(const PlayerControls& controls)
{
    for (int control = 0; control < GameConfiguration::kControlCount; ++control)
        if (controlHeld(controls, control))
            return true;
    return false;
}

}  // namespace

TEST_F(InputControlSourceOnEngineTest, EachPlayersControlsAreTheKeysTheConfigurationBinds)
{
    // Neither player keeps a default key: a source that read fixed keys
    // would see nothing.
    struct Binding {
        int player;
        int control;
        int32_t scanCode;
    };
    const Binding bindings[] = {
        {0, 0, 36}, {0, 1, 38}, {0, 2, 23}, {0, 3, 37}, {0, 4, 33}, {0, 5, 34},  // J L I K F G
        {1, 0, 75}, {1, 1, 77}, {1, 2, 72}, {1, 3, 80}, {1, 4, 82}, {1, 5, 83},  // the keypad's
    };
    for (const Binding& b : bindings)
        configuration.keyBinding(b.player, b.control) = b.scanCode;
    for (const Binding& b : bindings) {
        releaseAllKeys();
        hold(b.scanCode);
        engine.frame();
        const PlayerControls own = source.read(0, b.player);
        const PlayerControls other = source.read(0, 1 - b.player);
        for (int control = 0; control < GameConfiguration::kControlCount; ++control)
            EXPECT_EQ(controlHeld(own, control), control == b.control)
                << "player " << b.player << " key " << b.scanCode << " control " << control;
        EXPECT_FALSE(anyControlHeld(other)) << "player " << b.player << " key " << b.scanCode;
    }
    // A default key does nothing once its control is bound elsewhere.
    releaseAllKeys();
    hold(kLeftArrow);
    hold(kSpace);
    EXPECT_FALSE(anyControlHeld(readAfterFrame(0)));
}

TEST_F(InputControlSourceOnEngineTest, TheChosenMouseButtonsFireAndLaunch)
{
    struct Case {
        int32_t fireButton, missileButton;
        int pressed;
        bool bFire, bMissile;
    };
    const Case cases[] = {
        {0, 1, 0, true, false},   // the defaults: left fires
        {0, 1, 1, false, true},   // right launches
        {0, 1, 2, false, false},  // the middle does neither
        {2, 0, 2, true, false},   // swapped about
        {2, 0, 0, false, true},
        {9, 9, 0, false, false},  // none chosen
    };
    for (const Case& c : cases) {
        configuration.fireMouseButton = c.fireButton;
        configuration.missileMouseButton = c.missileButton;
        engine.send(WindowEvent::MouseDown, 400, 240, c.pressed);
        PlayerControls held = readAfterFrame();
        EXPECT_EQ(held.bFireButton, c.bFire) << "button " << c.pressed << " of " << c.fireButton;
        EXPECT_EQ(held.bMissileButton, c.bMissile) << "button " << c.pressed << " of " << c.missileButton;
        engine.send(WindowEvent::MouseUp, 400, 240, c.pressed);
        PlayerControls released = readAfterFrame();
        EXPECT_FALSE(released.bFireButton || released.bMissileButton) << "button " << c.pressed;
    }
}

TEST_F(InputControlSourceOnEngineTest, TheChatKeyCountsForOneFrameWhenItIsLetGo)
{
    const int32_t chat = configuration.chatKey;
    ASSERT_GT(chat, 0);
    hold(chat);
    EXPECT_FALSE(readAfterFrame().bChatKeyReleased) << "pressed";
    EXPECT_FALSE(readAfterFrame().bChatKeyReleased) << "held";
    hold(chat, false);
    EXPECT_TRUE(readAfterFrame().bChatKeyReleased) << "let go";
    EXPECT_FALSE(readAfterFrame().bChatKeyReleased) << "up since";
    // Another key's release is no chat.
    hold(kKeyA);
    readAfterFrame();
    hold(kKeyA, false);
    EXPECT_FALSE(readAfterFrame().bChatKeyReleased);
}

// The world stands around the middle of the screen (x -400 .. 400 and y -240
// .. 240 on the 800 x 480 design): the mouse and the fingers point there,
// wherever the window's own pixels begin.
TEST_F(InputControlSourceOnEngineTest, TheMouseAndTheFingersPointAroundTheScreenCentre)
{
    struct Case {
        float windowX, windowY;
        float x, y;
    };
    const Case cases[] = {
        {400, 240, 0, 0},        // the middle
        {0, 0, -400, 240},       // the top left corner
        {800, 480, 400, -240},   // the bottom right corner
        {100, 80, -300, 160},
        {770, 30, 370, 210},
    };
    for (const Case& c : cases) {
        engine.send(WindowEvent::MouseMove, c.windowX, c.windowY);
        const PlayerControls controls = readAfterFrame();
        EXPECT_EQ(controls.inputMode, PlayerControls::MODE_MOUSE);
        EXPECT_FLOAT_EQ(controls.pointerX, c.x) << c.windowX << "," << c.windowY;
        EXPECT_FLOAT_EQ(controls.pointerY, c.y) << c.windowX << "," << c.windowY;
    }
    int32_t tag = 1;
    for (const Case& c : cases) {
        engine.send(WindowEvent::TouchDown, c.windowX, c.windowY, tag);
        PlayerControls controls = readAfterFrame();
        EXPECT_EQ(controls.inputMode, PlayerControls::MODE_TOUCH);
        ASSERT_EQ(controls.touches.size(), 1u);
        EXPECT_FLOAT_EQ(controls.touches[0].x, c.x) << c.windowX << "," << c.windowY;
        EXPECT_FLOAT_EQ(controls.touches[0].y, c.y) << c.windowX << "," << c.windowY;
        EXPECT_FLOAT_EQ(controls.pointerX, c.x) << "the cursor follows the finger";
        // A finger's movement (towards the middle, where no edge stops it)
        // is the same in either frame, up on the screen being up.
        const float acrossX = c.windowX < 400 ? 10.0f : -10.0f, downY = c.windowY < 240 ? 20.0f : -20.0f;
        engine.send(WindowEvent::TouchMove, c.windowX + acrossX, c.windowY + downY, tag);
        controls = readAfterFrame();
        ASSERT_EQ(controls.touches.size(), 1u);
        EXPECT_FLOAT_EQ(controls.touches[0].dx, acrossX);
        EXPECT_FLOAT_EQ(controls.touches[0].dy, -downY);
        engine.send(WindowEvent::TouchUp, c.windowX + acrossX, c.windowY + downY, tag);
        engine.frames(2);
        tag++;
    }
}

// The in-game display puts its touch buttons in the world's frame (the
// missile button of a game alone 30 units in from the top right corner): a
// finger on the spot where one is drawn is on it.
TEST_F(InputControlSourceOnEngineTest, AFingerWhereATouchButtonIsDrawnIsOnIt)
{
    struct PlacedButtons {
        PlacedButtons() { TouchButtons::place({-200.0f, 210.0f, 0.0f}, {370.0f, 210.0f, 0.0f}, {370.0f, -210.0f, 0.0f}); }
        ~PlacedButtons() { TouchButtons::clear(); }
    } placed;
    struct Case {
        float windowX, windowY;
        TouchButtons::Button button;
    };
    const Case cases[] = {{200, 30, TouchButtons::PAUSE}, {770, 30, TouchButtons::MISSILE},
                          {770, 450, TouchButtons::FIRE}};
    int32_t tag = 1;
    for (const Case& c : cases) {
        engine.send(WindowEvent::TouchDown, c.windowX, c.windowY, tag);
        const PlayerControls controls = readAfterFrame();
        ASSERT_EQ(controls.touches.size(), 1u);
        const TouchPoint& finger = controls.touches[0];
        for (int other = 0; other < TouchButtons::COUNT; ++other)
            EXPECT_EQ(TouchButtons::reaches(TouchButtons::Button(other), finger.x, finger.y), other == c.button)
                << c.windowX << "," << c.windowY << " button " << other;
        engine.send(WindowEvent::TouchUp, c.windowX, c.windowY, tag++);
        engine.frames(2);
    }
}
