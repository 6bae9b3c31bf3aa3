/*
 * Stands in for a sound device in tests: devices() lists the silent device followed by the test's
 * playback devices, and open() records every attempt, including refused ones, then checks in turn
 * for an open device, an unknown number and a failing device.
 */
#include "platform/HeadlessAudioOutput.h"

HeadlessAudioOutput::HeadlessAudioOutput(const std::vector<std::string>& playbackDevices)
    : playbackDevices(playbackDevices)
{
}

std::vector<AudioDeviceInfo> HeadlessAudioOutput::devices()
{
    // The silent device is entry 0, so playback device n sits at index n, and index 1 is the
    // default.
    std::vector<AudioDeviceInfo> list{{"No sound", "", AudioDeviceInfo::ENABLED}};
    for (const std::string& name : playbackDevices)
        list.push_back({name, "headless", AudioDeviceInfo::ENABLED});
    if (!playbackDevices.empty())
        list[1].flags |= AudioDeviceInfo::DEFAULT;
    if (bOpen)
        list[size_t(openDevice == -1 ? 1 : openDevice)].flags |= AudioDeviceInfo::INIT;
    return list;
}

AudioOutput::OpenResult HeadlessAudioOutput::open(int device, int frequency, AudioSource& source)
{
    attempts.push_back(device);
    if (bOpen)
        return OpenResult::AlreadyOpen;
    bool bDefault = device == -1;
    // Valid numbers run from -1 to the playback count. With two devices, 3 is refused, and so is
    // -1 when there are none.
    if (device < -1 || device > int(playbackDevices.size()) || (bDefault && playbackDevices.empty()))
        return OpenResult::NoSuchDevice;
    if (failingDevices.count(device))
        return OpenResult::DriverFailed;
    bOpen = true;
    openDevice = device;
    openFrequency = frequency;
    // The silent device plays nothing, so nothing may pull from it.
    pSource = device == 0 ? nullptr : &source;
    return OpenResult::Opened;
}

void HeadlessAudioOutput::close()
{
    bOpen = false;
    pSource = nullptr;
}
