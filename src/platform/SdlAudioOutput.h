#pragma once
// The sound output on SDL2's audio devices. SDL's audio thread calls the
// source in blocks; without a sound card SDL's "dummy" driver (chosen with
// SDL_AUDIODRIVER=dummy) runs the same path and throws the sound away.

#include "platform/AudioOutput.h"

#include <cstdint>

class SdlAudioOutput : public AudioOutput {
public:
    // Starts SDL's audio subsystem; when that fails there are no playback
    // devices and only the silent device opens.
    SdlAudioOutput();
    ~SdlAudioOutput() override;

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    std::vector<AudioDeviceInfo> devices() override;
    OpenResult open(int device, int frequency, AudioSource& source) override;
    void close() override;
    int bufferMilliseconds() const override;

private:
    static void callback(void* userData, uint8_t* stream, int length);

    bool bSubsystemStarted = false;
    bool bOpen = false;
    // SDL's device id; 0 while the silent device or nothing is open.
    uint32_t deviceId = 0;
    int openDevice = 0;
    int bufferFrames = 0;
    int frequency = 0;
    AudioSource* pSource = nullptr;
};
