#pragma once
// A sound output without sound, for tests: the device list is whatever the
// test sets, the devices named in failingDevices refuse to open, and every
// attempt is recorded. Nothing pulls frames from the source: tests pull them
// themselves, from the source they handed over.

#include "platform/AudioOutput.h"

#include <set>
#include <vector>

class HeadlessAudioOutput : public AudioOutput {
public:
    // A machine with the silent device and the given playback devices.
    explicit HeadlessAudioOutput(const std::vector<std::string>& playbackDevices = {});

    std::vector<AudioDeviceInfo> devices() override;
    OpenResult open(int device, int frequency, AudioSource& source) override;
    void close() override;
    int bufferMilliseconds() const override { return pSource ? kBufferMilliseconds : 0; }

    // What the last successful open played, or null while closed.
    AudioSource* source() const { return pSource; }

    static constexpr int kBufferMilliseconds = 20;

    std::vector<std::string> playbackDevices;
    // Device numbers (-1 for the default) that refuse to open.
    std::set<int> failingDevices;
    // The device numbers asked for, in order.
    std::vector<int> attempts;
    int openDevice = 0;
    int openFrequency = 0;

private:
    AudioSource* pSource = nullptr;
    bool bOpen = false;
};
