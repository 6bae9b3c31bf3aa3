/*
 * Tests of KivInput driven through a HeadlessEngine whose window supplies a scripted keyboard,
 * joysticks, focus flag and a record of window calls. A test writes any configuration file and
 * attaches any joysticks before engine.start(), then sets device states or sends window events,
 * advances frames and checks what KivInput reports. The areas checked are pressed keys and their
 * repeats, modifiers, joystick keys and axes, mouse buttons, touch pointers, cursor placement, key
 * names, typed characters, saved settings and debug frame deltas. Tests that restart the engine in
 * a loop stop it before each new start.
 */
#include "media/KivInput.h"

#include "core/EngineMode.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/Utf8.h"
#include "media/InputPointer.h"
#include "support/HeadlessEngine.h"
#include "support/ScanCodes.h"
#include "text/Language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Ordinary key code used beside the modifiers; the second test expects the escape key to sort
// below it.
constexpr int kQ = 0x10;
// Joystick keys come in blocks of 48: the second block starts at 304 = 256 + 48. In each block the
// directions sit at +0 (up) and +3 (right), and button n sits at +16 + n, so button 31 is +47.
constexpr int kFirstJoystick = 256;
constexpr int kSecondJoystick = 304;

class KivInputTest : public ::testing::Test {
protected:
    // Stopping here ends every test with the engine stopped, even when an ASSERT returned early.
    ~KivInputTest() override { engine.stop(); }

    // The scripted device holds the key states, the joystick list and the record of opened
    // joysticks.
    ScriptedInputDevice& keyboard() { return engine.window.input; }
    KivInput& input() { return engine.input(); }

    // Adds a joystick whose path is "/dev/input/" plus its name; enumeration happens at start, so
    // this must come first. The returned reference points into a vector and is invalidated by the
    // next push_back, which is why later code indexes joysticks[i] again.
    ScriptedInputDevice::Joystick& attachJoystick(const std::string& name)
    {
        ScriptedInputDevice::Joystick joystick;
        joystick.description = JoystickDescription{name, "/dev/input/" + name};
        keyboard().joysticks.push_back(joystick);
        return keyboard().joysticks.back();
    }

    // Reads the whole log file and keeps, in log order, the lines written by one function, with
    // the "Name(): " prefix cut off.
    std::vector<std::string> loggedBy(const std::string& function) const
    {
        std::vector<std::string> lines;
        const std::string prefix = function + "(): ";
        for (const std::string& text : logTexts(wideToUtf8(Logger::getLogPath())))
            if (text.starts_with(prefix))
                lines.push_back(text.substr(prefix.size()));
        return lines;
    }

    HeadlessEngine engine;
};

}  // namespace

// With the default 0.01 frame delta (see the debug-key test), the held key answers at frame 0,
// first repeats 25 frames later, then every 10 frames, which is the 0.1 s repeatRate.
TEST_F(KivInputTest, HeldKeyRepeatsAfterTheDelayThenAtTheRateInWholeFrames)
{
    engine.start();
    keyboard().setKey(kSpace, true);
    std::vector<int> answered;
    for (int frame = 0; frame < 100; ++frame) {
        engine.frame();
        if (input().getPressedKey() == kSpace)
            answered.push_back(frame);
        // Asking twice in a frame answers alike.
        if (!answered.empty() && answered.back() == frame) {
            EXPECT_EQ(input().getPressedKey(), kSpace) << "frame " << frame;
        }
    }
    EXPECT_EQ(answered, (std::vector<int>{0, 25, 35, 45, 55, 65, 75, 85, 95}));

    // Once the key is released, the next frame reports no pressed key at all, not a last repeat.
    keyboard().setKey(kSpace, false);
    engine.frame();
    EXPECT_EQ(input().getPressedKey(), 0);
}

// Q, escape and joystick button 2 all become down in the same frame; the lowest code, escape, is
// the one reported.
TEST_F(KivInputTest, LowestNewlyPressedKeyWinsAndAJoystickButtonIsAKey)
{
    attachJoystick("pad");
    engine.start();
    keyboard().setKey(kQ, true);
    keyboard().setKey(KivInput::kKeyEscape, true);
    keyboard().joysticks[0].sample.buttons[2] = true;
    engine.frame();
    EXPECT_EQ(input().getPressedKey(), KivInput::kKeyEscape);

    // An extra frame makes the held keys old, so button 5 is the only new key: 256 + 16 + 5.
    engine.frame();
    keyboard().joysticks[0].sample.buttons[5] = true;
    engine.frame();
    EXPECT_EQ(input().getPressedKey(), kFirstJoystick + 16 + 5);
}

// Scan codes 0x2A/0x36 give shift, 0x1D/0x9D give ctrl and 0x38/0xB8 give alt, on either side.
// With ctrl, alt and shift all held, the expected value is MOD_CTRL_ALT, so shift is not added.
TEST_F(KivInputTest, ModifiersCountLeftAndRightKeys)
{
    struct Case {
        std::vector<int> held;
        int32_t modifiers;
    };
    const Case cases[] = {
        {{}, KivInput::MOD_NONE},
        {{0x2A}, KivInput::MOD_SHIFT},
        {{0x36}, KivInput::MOD_SHIFT},
        {{0x1D}, KivInput::MOD_CTRL},
        {{0x9D}, KivInput::MOD_CTRL},
        {{0x38}, KivInput::MOD_ALT},
        {{0xB8}, KivInput::MOD_ALT},
        {{0x1D, 0xB8}, KivInput::MOD_CTRL_ALT},
        {{0x9D, 0x38, 0x2A}, KivInput::MOD_CTRL_ALT},
        {{0x1D, 0x36}, KivInput::MOD_CTRL_SHIFT},
        {{0xB8, 0x2A}, KivInput::MOD_ALT_SHIFT},
    };
    engine.start();
    for (const Case& c : cases) {
        // The scripted device outlives the cases, so keys from the previous case are cleared
        // first.
        keyboard().keys.fill(0);
        for (int key : c.held)
            keyboard().setKey(key, true);
        engine.frame();
        EXPECT_EQ(input().modifiers, c.modifiers) << "case with " << c.held.size() << " keys, first "
                                                   << (c.held.empty() ? 0 : c.held.front());
    }
}

TEST_F(KivInputTest, KeyboardIsReadOnceAcquiredAndKeepsItsStatesWhileItCannotBe)
{
    engine.start();
    keyboard().setKey(kSpace, true);
    engine.frame();
    EXPECT_TRUE(input().isKeyDown(kSpace));

    // Without the focus a read fails: the old states stay, nothing is newly pressed.
    engine.window.bFocused = false;
    keyboard().setKey(kSpace, false);
    keyboard().setKey(kQ, true);
    // poll() reads the devices directly, without running a frame.
    input().poll();
    EXPECT_TRUE(input().isKeyDown(kSpace));
    EXPECT_FALSE(input().isKeyDown(kQ));
    EXPECT_EQ(input().getPressedKey(), 0);

    // Back in front, the failed read has acquired nothing; the poll after it does.
    engine.window.bFocused = true;
    input().poll();
    EXPECT_TRUE(input().isKeyDown(kSpace));
    input().poll();
    EXPECT_FALSE(input().isKeyDown(kSpace));
    // Q counts as newly pressed because the failed read never recorded it as down.
    EXPECT_TRUE(input().isNewlyPressed(kQ));
}

TEST_F(KivInputTest, MouseClickBetweenTwoFramesIsDownForExactlyOnePoll)
{
    engine.start();
    std::vector<bool> down;
    auto record = [&] {
        engine.frame();
        down.push_back(input().mouseDown[1]);
    };
    // Down and up both arrive before the frame, so the click is seen in exactly one poll and is
    // gone by the next.
    input().onMouseButtonDown(1);
    input().onMouseButtonUp(1);
    record();
    record();
    // Held across frames: down until the poll after the release.
    input().onMouseButtonDown(1);
    record();
    record();
    input().onMouseButtonUp(1);
    record();
    EXPECT_EQ(down, (std::vector<bool>{true, false, true, true, false}));
    // After release, the per-button state is back to MOUSE_UP.
    EXPECT_EQ(input().mouseButtonState[1], KivInput::MOUSE_UP);

    // Buttons the mouse does not have are ignored.
    input().onMouseButtonDown(4);
    input().onMouseButtonDown(-1);
    record();
    // mouseDown has four entries, so index 4 and index -1 are both outside it and must leave every
    // entry false.
    EXPECT_EQ(input().mouseDown, (std::array<bool, 4>{}));
}

// A key pressed and released between two frames is down in exactly one poll,
// as a mouse click is: it is the frame's pressed key and newly pressed in that
// poll, released in the next (the edge the chat key and the menus' Enter act
// on), and it does not repeat.
TEST_F(KivInputTest, KeyTappedBetweenTwoFramesIsDownForExactlyOnePoll)
{
    // The first frame settles the initial state, so the tap is the only change the next poll sees.
    engine.start();
    engine.frame();
    keyboard().tapKey(kSpace);
    engine.frame();
    EXPECT_TRUE(input().isNewlyPressed(kSpace));
    EXPECT_EQ(input().getPressedKey(), kSpace);
    engine.frame();
    EXPECT_FALSE(input().isKeyDown(kSpace));
    // In the poll after the tap, wasKeyDown still reports the tap as the key's previous state.
    EXPECT_TRUE(input().wasKeyDown(kSpace));
    EXPECT_EQ(input().getPressedKey(), 0);
    for (int frame = 0; frame < 50; ++frame) {
        engine.frame();
        EXPECT_FALSE(input().isKeyDown(kSpace)) << "frame " << frame;
        EXPECT_EQ(input().getPressedKey(), 0) << "frame " << frame;
    }
}

// scaleAxis maps the part of |fraction| beyond the dead zone onto 0..1000 and keeps the sign. For
// example, 0.6 with 0.2 gives 0.4 / 0.8 = 0.5, which is 500. A dead zone of 1.0 leaves nothing, a
// negative one acts as none, and 2.0 is capped at 1000.
TEST_F(KivInputTest, JoystickAxesLoseTheirDeadZone)
{
    struct Case {
        float fraction;
        double deadZone;
        int32_t value;
    };
    const Case cases[] = {
        {0.0f, 0.2, 0},     {0.15f, 0.2, 0},   {-0.2f, 0.2, 0},     {0.6f, 0.2, 500},
        {-0.6f, 0.2, -500}, {1.0f, 0.2, 1000}, {-1.0f, 0.2, -1000}, {0.5f, 0.0, 500},
        {0.99f, 1.0, 0},    {0.5f, -3.0, 500}, {2.0f, 0.2, 1000},
        // 0.3 / 0.8 falls just short of 0.375 in binary: rounded, not cut.
        {0.5f, 0.2, 375},   {-0.5f, 0.2, -375},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivInput::scaleAxis(c.fraction, c.deadZone), c.value)
            << c.fraction << " with dead zone " << c.deadZone;
}

TEST_F(KivInputTest, JoystickDirectionsAndButtonsFillTheirKeys)
{
    attachJoystick("first");
    attachJoystick("second");
    engine.start();
    JoystickSample& first = keyboard().joysticks[0].sample;
    JoystickSample& second = keyboard().joysticks[1].sample;

    // -0.15 is inside the 0.2 dead zone, so the up key must stay released.
    first.y = -0.15f;  // pushed up within the dead zone
    engine.frames(2);
    EXPECT_FALSE(input().isKeyDown(kFirstJoystick + 0));

    // Past the dead zone, -0.5 scales to -375 and sets the up key; 0.9 scales to (0.7 / 0.8) *
    // 1000 = 875 and sets the right key (+3).
    first.y = -0.5f;
    first.x = 0.9f;
    second.buttons[0] = true;
    second.buttons[31] = true;
    engine.frames(2);
    const int down[] = {kFirstJoystick + 0, kFirstJoystick + 3, kSecondJoystick + 16, kSecondJoystick + 47};
    // All 96 joystick keys are scanned so that no key other than the four listed is down.
    for (int key = kFirstJoystick; key < kSecondJoystick + 48; ++key) {
        bool expected = std::find(std::begin(down), std::end(down), key) != std::end(down);
        EXPECT_EQ(input().isKeyDown(key), expected) << "key " << key;
    }
    EXPECT_EQ(input().joystickStates[0].y, -375);
    EXPECT_EQ(input().joystickStates[0].x, 875);

    // An unplugged joystick keeps its last keys.
    keyboard().joysticks[1].bUnplugged = true;
    second.buttons[0] = false;
    engine.frames(2);
    EXPECT_TRUE(input().isKeyDown(kSecondJoystick + 16));
}

// Six joysticks are offered and b fails to open, so a, c, d and e fill the four slots and f is
// refused.
TEST_F(KivInputTest, FourJoysticksAreTakenAndOneThatCannotBeOpenedIsLeftOut)
{
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        attachJoystick(name);
    keyboard().joysticks[1].bRefusesToOpen = true;
    engine.start();
    EXPECT_EQ(input().joystickCount, 4);
    EXPECT_EQ(loggedBy("KivInput::enumerateCallback"),
              (std::vector<std::string>{
                  "Enumerating joystick: a (/dev/input/a)", "Using 'a' as joystick 0.",
                  "Enumerating joystick: b (/dev/input/b)", "Joystick initialization failed. Removing joystick...",
                  "Enumerating joystick: c (/dev/input/c)", "Using 'c' as joystick 1.",
                  "Enumerating joystick: d (/dev/input/d)", "Using 'd' as joystick 2.",
                  "Enumerating joystick: e (/dev/input/e)", "Using 'e' as joystick 3.",
                  "Enumerating joystick: f (/dev/input/f)", "Too many joysticks.",
              }));

    // Joystick 1 is the third attached one.
    keyboard().joysticks[2].sample.buttons[0] = true;
    engine.frames(2);
    EXPECT_TRUE(input().isKeyDown(kSecondJoystick + 16));
    // After stop, every one of the four slots reads -1.
    engine.stop();
    EXPECT_EQ(keyboard().openedJoysticks, (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(KivInputTest, JoystickButtonIsPressedOnceWhileTheKeyboardIsNotRead)
{
    // The configuration is written before start because KivInput reads it then; with
    // bTrackKeyboard off, escape is never read.
    writeFileBytes(wideToUtf8(Kiv::getConfigPath()), "[KivInput]\r\nbTrackKeyboard=No\r\n");
    attachJoystick("pad");
    engine.start();
    keyboard().setKey(KivInput::kKeyEscape, true);
    keyboard().joysticks[0].sample.buttons[0] = true;
    std::vector<int> answered;
    for (int frame = 0; frame < 20; ++frame) {
        engine.frame();
        if (input().getPressedKey() != 0)
            answered.push_back(frame);
    }
    // Across 20 frames the held joystick button is reported only once, at frame 0.
    EXPECT_EQ(answered, std::vector<int>{0});
    EXPECT_FALSE(input().isKeyDown(KivInput::kKeyEscape));
}

TEST_F(KivInputTest, ConfigurationDefaultsAreWrittenAndRead)
{
    // Only repeatDelay is given; the other values must come from defaults.
    writeFileBytes(wideToUtf8(Kiv::getConfigPath()), "[KivInput]\r\nrepeatDelay=0.5\r\n");
    engine.start();
    EXPECT_TRUE(input().bTrackKeyboard);
    EXPECT_TRUE(input().bTrackJoystick);
    EXPECT_DOUBLE_EQ(input().joystickDeadZone, 0.2);
    EXPECT_DOUBLE_EQ(input().repeatRate, 0.1);
    EXPECT_DOUBLE_EQ(input().repeatDelay, 0.5);
    engine.stop();

    // The file is re-read after stop. Values filled from defaults are saved with eight decimals,
    // while repeatDelay keeps the text it was read with.
    MemoryIniFile saved(Kiv::getConfigPath());
    const std::pair<const char16_t*, const char16_t*> keys[] = {
        {u"bTrackKeyboard", u"Yes"},       {u"bTrackJoystick", u"Yes"}, {u"joystickDeadZone", u"0.20000000"},
        {u"repeatRate", u"0.10000000"}, {u"repeatDelay", u"0.5"},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(saved.getString(u"KivInput", key), value) << wideToUtf8(key);
}

TEST_F(KivInputTest, StartsInTouchModeWithTheCursorInTheMiddle)
{
    engine.start();
    EXPECT_EQ(input().inputMode, KivInput::INPUT_TOUCH);
    // The middle of an 800 by 480 picture; the picture's size follows from the clamp to 800 and
    // the y flip from 480 in the mouse test.
    EXPECT_EQ(input().cursor.x, 400.0f);
    EXPECT_EQ(input().cursor.y, 240.0f);
    // The game draws its own pointer: the system's is hidden, and not moved in touch mode.
    EXPECT_EQ(engine.window.calls.back(), "showCursor 0");

    // Without a pointer the cursor stays where it is.
    engine.frames(3);
    EXPECT_EQ(input().cursor.x, 400.0f);
    EXPECT_EQ(input().cursorMovement.x, 0.0f);
}

TEST_F(KivInputTest, MouseModeFollowsTheMouseAndTheWheel)
{
    engine.start();
    // A mouse move switches to mouse mode at once, but the cursor only takes the position at the
    // next frame. Window y runs downward, so window y 80 becomes cursor y 480 - 80 = 400.
    engine.send(WindowEvent::MouseMove, 100, 80);
    EXPECT_EQ(input().inputMode, KivInput::INPUT_MOUSE);
    engine.frame();
    EXPECT_EQ(input().cursor.x, 100.0f);
    EXPECT_EQ(input().cursor.y, 400.0f);

    WindowEvent wheel;
    wheel.kind = WindowEvent::MouseWheel;
    // The wheel delta goes into cursorMovement.z and is added to cursor.z; x is untouched.
    wheel.wheelDelta = -120;
    WMhooks::handleEvent(wheel);
    engine.frame();
    EXPECT_EQ(input().cursorMovement.x, 0.0f);
    EXPECT_EQ(input().cursorMovement.z, -120.0f);
    EXPECT_EQ(input().cursor.z, -120.0f);

    // Mouse points off the picture land on its edge.
    input().setMousePosition(900, 100);
    engine.frame();
    EXPECT_EQ(input().cursor.x, 800.0f);

    // Placing the cursor moves the system's there too, and is no movement.
    input().setCursorPosition(200.0f, 120.0f, 0.0f);
    EXPECT_EQ(engine.window.calls.back(), "warpCursor 200,360");
    EXPECT_EQ(input().cursorMovement.x, 0.0f);
}

// The mouse's first move or press takes over where the mouse is: the system
// pointer is not warped to the cursor a menu left at the top centre, and the
// next poll moves the cursor to the mouse.
TEST_F(KivInputTest, TheMouseTakesOverWhereItIs)
{
    struct Case {
        WindowEvent::Kind kind;
        float x, y;
    };
    for (const Case& c : {Case{WindowEvent::MouseMove, 100, 80}, Case{WindowEvent::MouseDown, 640, 300}}) {
        engine.start();
        // Cursor at the top centre, which is where the system pointer must not be sent.
        input().setCursorPosition(400, 480, 0);
        const size_t before = engine.window.calls.size();
        engine.send(c.kind, c.x, c.y);
        // A press carries a mouse position, so the test also sets it, as a real move would.
        if (c.kind == WindowEvent::MouseDown)
            input().setMousePosition(int32_t(c.x), int32_t(c.y));  // the move the press came with
        EXPECT_EQ(input().inputMode, KivInput::INPUT_MOUSE);
        // Any warp made by the takeover must go to the mouse's own position.
        for (size_t call = before; call < engine.window.calls.size(); ++call) {
            if (engine.window.calls[call].starts_with("warpCursor")) {
                EXPECT_EQ(engine.window.calls[call],
                          "warpCursor " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
            }
        }
        engine.frame();
        EXPECT_EQ(input().cursor.x, c.x);
        EXPECT_EQ(input().cursor.y, 480.0f - c.y);
        // The cursor goes from cursor y 480 to 480 - y, so the movement is -y.
        EXPECT_EQ(input().cursorMovement.y, -c.y) << "from the top centre to the mouse";
        engine.stop();
    }
}

TEST_F(KivInputTest, TouchModeCursorFollowsTheFirstPointer)
{
    engine.start();
    // Touch at window (200, 100) gives cursor (200, 380); the move from the middle's x of 400 is
    // -200.
    engine.send(WindowEvent::TouchDown, 200, 100, 7);
    engine.frame();
    EXPECT_EQ(input().cursor.x, 200.0f);
    EXPECT_EQ(input().cursor.y, 380.0f);
    EXPECT_EQ(input().cursorMovement.x, -200.0f);
}

TEST_F(KivInputTest, PausingRemovesEveryPointerAndTheMouseButtons)
{
    engine.start();
    engine.send(WindowEvent::TouchDown, 10, 10, 1);
    engine.send(WindowEvent::TouchDown, 20, 20, 2);
    input().onMouseButtonDown(0);
    engine.frame();
    ASSERT_NE(input().getPointer(1), nullptr);
    ASSERT_TRUE(input().mouseDown[0]);

    // Pausing clears the pointers and mouseDown, but mouseButtonState keeps MOUSE_DOWN.
    engine.engine->changeKIVmode(MODE_PAUSED);
    EXPECT_EQ(input().getPointer(0), nullptr);
    EXPECT_FALSE(input().mouseDown[0]);
    EXPECT_EQ(input().mouseButtonState[0], KivInput::MOUSE_DOWN);
}

TEST_F(KivInputTest, PointerQueriesAnswerForMissingPointers)
{
    engine.start();
    EXPECT_FALSE(input().isPointerDown(0));
    EXPECT_FALSE(input().isPointerDown(5));
    EXPECT_EQ(input().getFirstPointerTarget(), nullptr);
    EXPECT_FALSE(input().isAnyPointerDown());

    engine.send(WindowEvent::TouchDown, 10, 10, 1);
    engine.send(WindowEvent::TouchDown, 20, 20, 2);
    // After the frame, pointer 2 with usage 3 is expected to drop out of countPointers and
    // isPointerDown. Pointer 1's handled target is what getFirstPointerTarget returns.
    input().findPointer(2)->usage = 3;
    input().findPointer(1)->handled = &input().pointers;
    engine.frame();
    EXPECT_EQ(input().countPointers(), 1);
    EXPECT_TRUE(input().isPointerDown(1));
    EXPECT_FALSE(input().isPointerDown(2));
    EXPECT_TRUE(input().isAnyPointerDown());
    EXPECT_EQ(input().getFirstPointerTarget(), &input().pointers);
    EXPECT_EQ(input().findPointer(3), nullptr);
}

TEST_F(KivInputTest, ChosenLanguageWritesTheKeyNames)
{
    engine.start();
    // Key names stay empty until a language is chosen; choosing one fills them.
    EXPECT_EQ(input().keyNames[kQ], u"");
    engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(input().keyNames[0], u"");
    EXPECT_EQ(input().keyNames[kQ], u"A");
    // In French an unnamed code gets a fallback text followed by its number. A joystick button
    // gets the button name plus the joystick's number counting from 1, hence " (2)" for
    // kSecondJoystick.
    EXPECT_EQ(input().keyNames[84], u"INCONNUE-84");
    EXPECT_EQ(input().keyNames[kSecondJoystick + 16],
              std::u16string(engine.engine->pLanguage->getText(STR_DIK_JOYBUTTON0)) + u" (2)");
}

TEST_F(KivInputTest, TypedCharactersQueueAndEachFrameSeesOne)
{
    engine.start();
    engine.send(WindowEvent::FocusGained);
    WindowEvent text;
    text.kind = WindowEvent::Text;
    // Both characters come in one event; one is read right away, the next only after a frame, then
    // '\0' once the queue is empty.
    text.text = "ab";
    WMhooks::handleEvent(text);
    EXPECT_EQ(input().typedCharacter(), u'a');
    engine.frame();
    EXPECT_EQ(input().typedCharacter(), u'b');
    engine.frame();
    EXPECT_EQ(input().typedCharacter(), u'\0');
}

TEST_F(KivInputTest, DebugKeysWarpTheFrameDeltaOnlyWhenUnlocked)
{
    struct Case {
        const char* configuration;
        int key;
        double delta;
    };
    // Without the debugCode entry, key 0x57 leaves the delta at 0.01. With it, 0x57 gives 0.05 and
    // 0x44 gives 0.001.
    const Case cases[] = {
        {"", 0x57, 0.01},
        {"[Kiv]\r\ndebugCode=58291\r\n", 0, 0.01},
        {"[Kiv]\r\ndebugCode=58291\r\n", 0x57, 0.05},
        {"[Kiv]\r\ndebugCode=58291\r\n", 0x44, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " key " + std::to_string(c.key));
        writeFileBytes(wideToUtf8(Kiv::getConfigPath()), c.configuration);
        // Keys are set before start so they are already held in the first frames.
        keyboard().keys.fill(0);
        if (c.key)
            keyboard().setKey(c.key, true);
        engine.start();
        engine.frames(2);
        EXPECT_NEAR(engine.engine->getFrameDelta(), c.delta, 1e-9);
        engine.stop();
    }
}
