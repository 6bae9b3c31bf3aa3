/*
 * Applies the focus rule from the header. The keyboard and each opened joystick are read only
 * while acquired, and acquiring succeeds only while hasFocus() answers true. Key-down reports
 * gathered by notePressed are taken and cleared at the start of every keyboard read, then ORed
 * into the sampled state when the read goes ahead.
 */
#include "platform/InputDevice.h"

bool InputDevice::readKeyboard(KeyboardState& keys)
{
    const KeyboardState pressed = pressedSinceRead;
    // Cleared before the focus check, so a failed read drops the taps instead of carrying them to
    // a later read.
    pressedSinceRead.fill(0);
    if (!hasFocus())
        bKeyboardAcquired = false;
    if (!bKeyboardAcquired)
        return false;
    sampleKeyboard(keys);
    for (size_t key = 0; key < keys.size(); ++key)
        keys[key] |= pressed[key];
    return true;
}

bool InputDevice::acquireKeyboard()
{
    bKeyboardAcquired = hasFocus();
    return bKeyboardAcquired;
}

int InputDevice::openJoystick(int listed)
{
    int handle = openListedJoystick(listed);
    if (handle < 0)
        return -1;
    // Backend handles index the vector directly, so it grows to reach the largest one seen; a
    // handle opened again starts unacquired.
    if (size_t(handle) >= joystickAcquired.size())
        joystickAcquired.resize(size_t(handle) + 1, false);
    joystickAcquired[size_t(handle)] = false;
    return handle;
}

void InputDevice::closeJoystick(int handle)
{
    if (handle < 0 || size_t(handle) >= joystickAcquired.size())
        return;
    joystickAcquired[size_t(handle)] = false;
    closeOpenedJoystick(handle);
}

bool InputDevice::readJoystick(int handle, JoystickSample& sample)
{
    if (!isAcquiredJoystick(handle))
        return false;
    if (!hasFocus() || !sampleJoystick(handle, sample)) {
        // A lost focus and a silent device both drop the acquisition, so acquireJoystick must
        // succeed again before reads do.
        joystickAcquired[size_t(handle)] = false;
        return false;
    }
    return true;
}

bool InputDevice::acquireJoystick(int handle)
{
    if (handle < 0 || size_t(handle) >= joystickAcquired.size())
        return false;
    joystickAcquired[size_t(handle)] = hasFocus();
    return joystickAcquired[size_t(handle)];
}

bool InputDevice::isAcquiredJoystick(int handle) const
{
    return handle >= 0 && size_t(handle) < joystickAcquired.size() && joystickAcquired[size_t(handle)];
}
