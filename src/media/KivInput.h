#pragma once
// The engine's input: the keyboard and up to four joysticks read once a frame
// into one table of key states, key repeat, the mouse buttons, position and
// wheel that the window hooks report, the pointers with the virtual cursor,
// and the switch between mouse and touch input. Game, menu and console code
// read its public state directly; the pointer dispatcher turns it into events.
// The key names that menus show live here too, written by the language
// service when a language is chosen.
//
// Key indices: 0 to 255 are keyboard scan codes (0 never counts as a key);
// joystick j has 48 from 256 + 48 j: up, down, left, right at offsets 0 to 3
// and buttons 0 to 31 at offsets 16 to 47. A state byte means down when its
// bit 0x80 is set.

#include "core/ActiveInstance.h"
#include "core/KivBase.h"
#include "core/RuntimeClass.h"
#include "media/Vec3.h"
#include "text/KeyNameRows.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class InputDevice;
class InputPointer;
class MemoryIniFile;
class Window;
struct JoystickDescription;

// A joystick as the game reads it: both axes from -1000 to 1000 with the dead
// zone taken out, and the 32 button bytes.
struct JoystickState {
    int32_t x = 0;
    int32_t y = 0;
    std::array<uint8_t, kJoystickButtonCount> buttons{};
};

class KivInput : public RuntimeObject, public ActiveInstance<KivInput> {
public:
    KIV_DECLARE_CLASS()

    static constexpr std::u16string_view kConfigSection = u"KivInput";
    static constexpr int kMouseButtons = 4;
    static constexpr uint8_t kKeyDown = 0x80;
    // The scan codes that the engine and the game act on by themselves.
    static constexpr int32_t kKeyEscape = 1;
    static constexpr int32_t kKeyReturn = 28;
    static constexpr int32_t kKeyPause = 197;

    enum InputMode : int32_t { INPUT_NONE = 0, INPUT_MOUSE = 1, INPUT_TOUCH = 2 };
    // Mouse button states between two polls.
    enum MouseButtonState : int32_t { MOUSE_UP = 0, MOUSE_DOWN = 1, MOUSE_CLICKED = 2 };
    // Which modifier keys are held (left or right of each kind).
    enum Modifiers : int32_t {
        MOD_NONE = 0,
        MOD_SHIFT = 1,
        MOD_CTRL = 2,
        MOD_ALT = 3,
        MOD_CTRL_ALT = 4,  // with or without Shift
        MOD_CTRL_SHIFT = 5,
        MOD_ALT_SHIFT = 6,
    };

    // Reads the configuration (writing the defaults of missing keys) and
    // opens the joysticks of the window's input device.
    KivInput(MemoryIniFile& configuration, Window& window);
    // Closes the joysticks, then deletes the pointers.
    ~KivInput() override;

    KivInput(const KivInput&) = delete;
    KivInput& operator=(const KivInput&) = delete;

    virtual void onKIVmodeChange(int oldMode, int newMode);

    // Once the graphics device exists: the cursor in the middle of the design
    // screen, and touch input until the mouse is used.
    void start();
    // Once per running frame, before the root screen ticks.
    void poll();

    // The key to act on in this frame: newly pressed or repeating; 0 for none.
    // Calls within one frame answer alike.
    int32_t getPressedKey();
    bool isKeyDown(int key) const { return (keys[size_t(key)] & kKeyDown) != 0; }
    bool wasKeyDown(int key) const { return (previousKeys[size_t(key)] & kKeyDown) != 0; }
    // Down in this poll and not in the one before.
    bool isNewlyPressed(int key) const { return isKeyDown(key) && !wasKeyDown(key); }

    void setInputMode(int32_t mode);
    // Puts the cursor at a design point without counting it as movement; in
    // mouse mode the system cursor goes there too.
    void setCursorPosition(float x, float y, float z);

    // --- pointers -------------------------------------------------------------
    // A pointer going down at a window point for the frame about to run.
    InputPointer* createPointer(float x, float y, int32_t contactTag);
    // A click at the cursor whose press and release both take effect in the
    // next frame; menus use it to click with keys or joysticks.
    InputPointer* createCursorPointer();
    // The pointer moves to a window point in the frame about to run.
    void movePointer(InputPointer& pointer, float x, float y);
    // The pointer is released at a window point in the frame about to run.
    void releasePointer(InputPointer& pointer, float x, float y);
    void destroyPointers();

    // The living pointer of a touch contact, or null.
    InputPointer* findPointer(int32_t contactTag);
    // Pointer n in creation order, or null.
    InputPointer* getPointer(int n);
    // Living pointers whose usage is 3.
    int32_t countPointers();
    bool isPointerDown(int n);
    bool isAnyPointerDown();
    // What the first pointer was taken by; null without pointers.
    KivBase* getFirstPointerTarget();

    // --- from the window hooks -------------------------------------------------
    void setMousePosition(int32_t x, int32_t y);
    void onMouseButtonDown(int button);
    void onMouseButtonUp(int button);
    void onMouseWheel(int32_t delta);
    // Characters queue up, so that none is lost when several arrive between
    // two frames; each running frame sees the oldest one.
    void onChar(char16_t code);
    // The character this frame sees, or 0.
    char16_t typedCharacter() const { return typedCharacters.empty() ? u'\0' : typedCharacters.front(); }
    // At the end of every running frame: the character it saw is used up.
    void clearTypedCharacter();

    // The label of each key index in the chosen language.
    std::array<std::u16string, kKeyCodeCount> keyNames;
    int32_t inputMode = INPUT_NONE;
    int32_t modifiers = MOD_NONE;
    // Owner of the pointers, in creation order.
    KivBase pointers;
    // In design units; in mouse mode z is the wheel total.
    Vec3 cursor;
    // The change of the cursor in the latest poll; zero after setCursorPosition.
    Vec3 cursorMovement;
    bool bTrackKeyboard = true;
    std::array<uint8_t, kKeyCodeCount> keys{};
    std::array<uint8_t, kKeyCodeCount> previousKeys{};
    double repeatRate = 0.1;
    double repeatDelay = 0.25;
    double repeatCountdown = 0.0;
    int32_t lastKey = 0;
    bool bTrackJoystick = true;
    int32_t joystickCount = 0;
    double joystickDeadZone = 0.2;
    std::array<JoystickState, kJoystickCount> joystickStates{};
    std::array<JoystickState, kJoystickCount> previousJoystickStates{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> previousMouseDown{};
    std::array<int32_t, kMouseButtons> mouseButtonState{};
    std::array<int32_t, kMouseButtons> mousePressFrame{-1, -1, -1, -1};
    int32_t mousePosition[2] = {0, 0};
    int32_t wheelTotal = 0;

    // An axis reading from -1 to 1 on the game's -1000 to 1000 scale, with the
    // dead zone (a fraction of the range around the centre) reported as 0.
    static int32_t scaleAxis(float fraction, double deadZone);
    // The modifier value for the keys held in a state table.
    static int32_t modifiersOf(const std::array<uint8_t, kKeyCodeCount>& states);

private:
    void readConfig(MemoryIniFile& configuration);
    void enumerateCallback(const JoystickDescription& description, int listed);
    void runRepeatClock();
    void pollMouseButtons();
    void pollKeyboard();
    void updateCursor();
    void pollJoysticks();
    void writeJoystickKeys(int joystick);

    Window& window;
    InputDevice& device;
    std::array<int, kJoystickCount> joystickHandles{-1, -1, -1, -1};
    std::deque<char16_t> typedCharacters;
};
