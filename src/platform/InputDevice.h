#pragma once
// The keyboard and the joysticks as the game reads them once a frame. Keys
// come as 256 bytes indexed by the game's scan codes (ScanCodeMap), 0x80 for a
// key held. Joysticks are listed in the system's order and opened by that
// place in the list; the game numbers the ones it opened itself.
//
// A key pressed and released between two reads still reads as held once: the
// system's key-down reports are gathered until the next read, so a tap
// shorter than a frame is not lost.
//
// Reading follows the window's focus: a device is read only while it is
// acquired, and it can be acquired only while the window has the focus. A
// read without the focus fails and loses the acquisition, so the game keeps
// its old states and acquires again after a failed read, as it would on any
// input system that hands the keyboard to the window in front.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using KeyboardState = std::array<uint8_t, 256>;

// The most buttons the game reads from one joystick.
inline constexpr int kJoystickButtonsRead = 32;

struct JoystickDescription {
    std::string instanceName;  // the device's own name
    std::string productName;   // where the system found it
};

// One reading of a joystick: the first two axes from -1 (left, up) to 1
// (right, down), and the buttons in the device's order.
struct JoystickSample {
    float x = 0.0f;
    float y = 0.0f;
    std::array<bool, kJoystickButtonsRead> buttons{};
};

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Fills keys and answers true while the keyboard is acquired and the
    // window has the focus; otherwise leaves keys alone and answers false.
    // Either way the key-down reports gathered since the last read are used up.
    bool readKeyboard(KeyboardState& keys);
    // True when the keyboard is acquired now (the window has the focus).
    bool acquireKeyboard();

    // The joysticks attached now; empty when the system offers none.
    virtual std::vector<JoystickDescription> listJoysticks() = 0;
    // Opens the joystick at this place of the latest list: its handle, or -1
    // when it cannot be opened (unplugged meanwhile, say).
    int openJoystick(int listed);
    void closeJoystick(int handle);
    // As for the keyboard; a joystick that was unplugged fails every read.
    bool readJoystick(int handle, JoystickSample& sample);
    bool acquireJoystick(int handle);

protected:
    // The system reported this key going down (by the game's scan code); the
    // next read counts it as held even when it has been released since.
    void notePressed(uint8_t scanCode) { pressedSinceRead[scanCode] = 0x80; }

    virtual bool hasFocus() const = 0;
    virtual void sampleKeyboard(KeyboardState& keys) = 0;
    // The backend's own handle for the listed joystick, or -1.
    virtual int openListedJoystick(int listed) = 0;
    virtual void closeOpenedJoystick(int handle) = 0;
    // False when the joystick no longer answers.
    virtual bool sampleJoystick(int handle, JoystickSample& sample) = 0;

private:
    bool isAcquiredJoystick(int handle) const;

    bool bKeyboardAcquired = false;
    KeyboardState pressedSinceRead{};
    // Indexed by handle; handles are small numbers given out in order.
    std::vector<bool> joystickAcquired;
};
