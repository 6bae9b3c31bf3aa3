#pragma once
// The keyboard and joysticks of an SDL window. The keyboard state is SDL's,
// as of the window's latest event pump, mapped through ScanCodeMap; joysticks
// come from SDL's joystick subsystem, started when they are first listed.

#include "platform/InputDevice.h"

#include <vector>

struct SDL_Window;
struct _SDL_Joystick;

class SdlInputDevice : public InputDevice {
public:
    explicit SdlInputDevice(SDL_Window* window) : window(window) {}
    ~SdlInputDevice() override;

    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    std::vector<JoystickDescription> listJoysticks() override;

protected:
    bool hasFocus() const override;
    void sampleKeyboard(KeyboardState& keys) override;
    int openListedJoystick(int listed) override;
    void closeOpenedJoystick(int handle) override;
    bool sampleJoystick(int handle, JoystickSample& sample) override;

private:
    SDL_Window* window;
    bool bJoysticksStarted = false;
    // Indexed by handle; null once closed.
    std::vector<_SDL_Joystick*> joysticks;
};
