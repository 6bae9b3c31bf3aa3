/*
 * Feeds the game's keyboard and joystick reads from SDL for one window. A watcher registered in
 * the constructor sees each key-down as SDL queues it and passes its mapped scan code to
 * notePressed. sampleKeyboard instead reads SDL's held-key array at the moment it is called.
 * Joysticks can be opened only after listJoysticks has started SDL's joystick subsystem. An open
 * joystick's handle is its index in joysticks, and closing one nulls its slot so that other
 * handles keep their meaning.
 */
#include "platform/SdlInputDevice.h"

#include "platform/ScanCodeMap.h"

#include <SDL.h>

#include <algorithm>

namespace {

// SDL's axis range, -32768 to 32767, as -1 to 1.
float axisFraction(Sint16 value)
{
    // -32768/32767 falls just below -1, so max clamps it to -1; 32767 gives exactly 1.
    return std::max(-1.0f, float(value) / 32767.0f);
}

}  // namespace

SdlInputDevice::SdlInputDevice(SDL_Window* window) : window(window)
{
    SDL_AddEventWatch(watchEvent, this);
}

SdlInputDevice::~SdlInputDevice()
{
    SDL_DelEventWatch(watchEvent, this);
    for (SDL_Joystick* joystick : joysticks)
        if (joystick)
            SDL_JoystickClose(joystick);
    if (bJoysticksStarted)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlInputDevice::onEvent(const SDL_Event& event)
{
    // Watchers see the events of every window, so only key-downs aimed at this window count.
    if (event.type != SDL_KEYDOWN || event.key.windowID != SDL_GetWindowID(window))
        return;
    if (uint8_t scanCode = ScanCodeMap::toScanCode(event.key.keysym.scancode))
        notePressed(scanCode);
}

int SdlInputDevice::watchEvent(void* device, SDL_Event* event)
{
    static_cast<SdlInputDevice*>(device)->onEvent(*event);
    return 1;
}

bool SdlInputDevice::hasFocus() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlInputDevice::sampleKeyboard(KeyboardState& keys)
{
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    // Keys that toScanCode maps to 0 are skipped, so unmapped keys never set a slot.
    keys.fill(0);
    for (int key = 0; key < count; ++key) {
        uint8_t scanCode = ScanCodeMap::toScanCode(key);
        if (held[key] && scanCode)
            keys[scanCode] = 0x80;
    }
}

std::vector<JoystickDescription> SdlInputDevice::listJoysticks()
{
    if (!bJoysticksStarted)
        bJoysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    std::vector<JoystickDescription> listed;
    if (!bJoysticksStarted)
        return listed;
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        const char* name = SDL_JoystickNameForIndex(index);
        const char* path = SDL_JoystickPathForIndex(index);
        listed.push_back(JoystickDescription{name ? name : "", path ? path : ""});
    }
    return listed;
}

int SdlInputDevice::openListedJoystick(int listed)
{
    if (!bJoysticksStarted)
        return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(listed);
    if (!joystick)
        return -1;
    joysticks.push_back(joystick);
    // Slots are never reused, so each open adds one entry, even after closes.
    return int(joysticks.size()) - 1;
}

void SdlInputDevice::closeOpenedJoystick(int handle)
{
    if (handle < 0 || size_t(handle) >= joysticks.size() || !joysticks[size_t(handle)])
        return;
    SDL_JoystickClose(joysticks[size_t(handle)]);
    joysticks[size_t(handle)] = nullptr;
}

bool SdlInputDevice::sampleJoystick(int handle, JoystickSample& sample)
{
    if (handle < 0 || size_t(handle) >= joysticks.size() || !joysticks[size_t(handle)])
        return false;
    SDL_Joystick* joystick = joysticks[size_t(handle)];
    // Refreshes the state of every open joystick before it is read.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick))
        return false;
    sample = JoystickSample{};
    sample.x = SDL_JoystickNumAxes(joystick) > 0 ? axisFraction(SDL_JoystickGetAxis(joystick, 0)) : 0.0f;
    sample.y = SDL_JoystickNumAxes(joystick) > 1 ? axisFraction(SDL_JoystickGetAxis(joystick, 1)) : 0.0f;
    // Buttons past kJoystickButtonsRead are ignored; when the joystick has fewer, the rest stay
    // false from the reset above.
    int buttons = std::min(SDL_JoystickNumButtons(joystick), kJoystickButtonsRead);
    for (int button = 0; button < buttons; ++button)
        sample.buttons[size_t(button)] = SDL_JoystickGetButton(joystick, button) != 0;
    return true;
}
