#pragma once
// The keyboard and joysticks of an SDL window. The keyboard state is SDL's,
// as of the window's latest event pump, mapped through ScanCodeMap, with the
// keys that went down since the last read (watched as SDL takes the events
// in, so a press released within the same pump still counts); joysticks
// come from SDL's joystick subsystem, started when they are first listed.

#include "platform/InputDevice.h"

#include <vector>

struct SDL_Window;
union SDL_Event;
struct _SDL_Joystick;

class SdlInputDevice : public InputDevice {
public:
    explicit SdlInputDevice(SDL_Window* window);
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
    // SDL calls its event watchers as each event enters its queue.
    static int watchEvent(void* device, SDL_Event* event);
    void onEvent(const SDL_Event& event);

    SDL_Window* window;
    bool bJoysticksStarted = false;
    // Indexed by handle; null once closed.
    std::vector<_SDL_Joystick*> joysticks;
};
