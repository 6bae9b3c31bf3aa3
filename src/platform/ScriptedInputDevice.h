#pragma once
// Input for tests: the keys held and the joysticks attached are whatever the
// test sets, and the focus is the window's. Reading and acquiring behave as on
// the real device.

#include "platform/InputDevice.h"

#include <functional>
#include <vector>

class ScriptedInputDevice : public InputDevice {
public:
    explicit ScriptedInputDevice(std::function<bool()> windowHasFocus) : windowHasFocus(std::move(windowHasFocus)) {}

    struct Joystick {
        JoystickDescription description;
        JoystickSample sample;
        bool bRefusesToOpen = false;
        bool bUnplugged = false;
    };

    std::vector<JoystickDescription> listJoysticks() override;

    // Holds or releases a key by its scan code.
    void setKey(int scanCode, bool bHeld) { keys[size_t(scanCode) & 0xFF] = bHeld ? 0x80 : 0x00; }
    // Presses and releases a key before the next read, as a quick tap does.
    void tapKey(int scanCode) { notePressed(uint8_t(scanCode)); }

    KeyboardState keys{};
    std::vector<Joystick> joysticks;
    // The attached joystick behind each handle given out, in order.
    std::vector<int> openedJoysticks;

protected:
    bool hasFocus() const override { return windowHasFocus(); }
    void sampleKeyboard(KeyboardState& out) override { out = keys; }
    int openListedJoystick(int listed) override;
    void closeOpenedJoystick(int handle) override;
    bool sampleJoystick(int handle, JoystickSample& sample) override;

private:
    std::function<bool()> windowHasFocus;
};
