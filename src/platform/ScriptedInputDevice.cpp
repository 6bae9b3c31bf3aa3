/*
 * Runs the backend hooks over the test's joysticks. A handle is a position in openedJoysticks that
 * holds the list index it was opened from. Closing a handle marks its slot -1, and since slots are
 * only appended, a handle is never given out twice.
 */
#include "platform/ScriptedInputDevice.h"

std::vector<JoystickDescription> ScriptedInputDevice::listJoysticks()
{
    std::vector<JoystickDescription> listed;
    for (const Joystick& joystick : joysticks)
        listed.push_back(joystick.description);
    return listed;
}

int ScriptedInputDevice::openListedJoystick(int listed)
{
    if (listed < 0 || size_t(listed) >= joysticks.size() || joysticks[size_t(listed)].bRefusesToOpen)
        return -1;
    // Opening the same listed joystick twice gives two handles.
    openedJoysticks.push_back(listed);
    return int(openedJoysticks.size()) - 1;
}

void ScriptedInputDevice::closeOpenedJoystick(int handle)
{
    if (handle >= 0 && size_t(handle) < openedJoysticks.size())
        openedJoysticks[size_t(handle)] = -1;
}

bool ScriptedInputDevice::sampleJoystick(int handle, JoystickSample& sample)
{
    if (handle < 0 || size_t(handle) >= openedJoysticks.size() || openedJoysticks[size_t(handle)] < 0)
        return false;
    // Samples come from the joystick's current fields, so a test can change sample or set
    // bUnplugged between reads.
    const Joystick& joystick = joysticks[size_t(openedJoysticks[size_t(handle)])];
    if (joystick.bUnplugged)
        return false;
    sample = joystick.sample;
    return true;
}
