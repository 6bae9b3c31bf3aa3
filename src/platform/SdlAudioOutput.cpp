/*
 * Puts AudioOutput on SDL2. The device list has a silent device at index 0 and SDL's playback
 * devices after it, so list index n opens SDL device n - 1, and -1 opens SDL's default by passing
 * no name. The silent device opens without touching SDL. A real open gives SDL a callback that
 * forwards each block to the source and unpauses the device; close() shuts it and drops the
 * source.
 */
#include "platform/SdlAudioOutput.h"

#include <SDL.h>

#include <cstring>

namespace {

// About 23 ms at 44.1 kHz: short enough for effects to feel immediate.
constexpr Uint16 kBufferFrames = 1024;

// Empty when SDL is older than 2.24 or cannot name its default, and then devices() marks no device
// as default.
std::string defaultDeviceName()
{
#if SDL_VERSION_ATLEAST(2, 24, 0)
    char* name = nullptr;
    SDL_AudioSpec spec;
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && name) {
        std::string result = name;
        // SDL allocates the name; it is copied, then freed with SDL_free.
        SDL_free(name);
        return result;
    }
#endif
    return {};
}

}  // namespace

SdlAudioOutput::SdlAudioOutput()
{
    bSubsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlAudioOutput::~SdlAudioOutput()
{
    close();
    if (bSubsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<AudioDeviceInfo> SdlAudioOutput::devices()
{
    // The silent entry comes first even when the subsystem failed to start.
    std::vector<AudioDeviceInfo> list{{"No sound", "", AudioDeviceInfo::ENABLED}};
    if (!bSubsystemStarted)
        return list;
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string defaultName = defaultDeviceName();
    int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        AudioDeviceInfo info{name ? name : "", driver ? driver : "", AudioDeviceInfo::ENABLED};
        // Matched by name, so every device that shares the default's name is marked.
        if (!defaultName.empty() && info.name == defaultName)
            info.flags |= AudioDeviceInfo::DEFAULT;
        list.push_back(info);
    }
    // openDevice follows this list's numbering, so the open device gets INIT; after an open with
    // -1 nothing is marked.
    if (bOpen && openDevice >= 0 && size_t(openDevice) < list.size())
        list[size_t(openDevice)].flags |= AudioDeviceInfo::INIT;
    return list;
}

AudioOutput::OpenResult SdlAudioOutput::open(int device, int requestedFrequency, AudioSource& source)
{
    if (bOpen)
        return OpenResult::AlreadyOpen;
    if (device == 0) {
        bOpen = true;
        openDevice = 0;
        return OpenResult::Opened;
    }
    if (!bSubsystemStarted)
        return OpenResult::DriverFailed;
    const char* name = nullptr;
    if (device > 0) {
        // Here device counts from 1, so it may equal the SDL count: with 2 SDL devices, 2 opens
        // SDL index 1 and 3 is refused.
        if (device > SDL_GetNumAudioDevices(0))
            return OpenResult::NoSuchDevice;
        name = SDL_GetAudioDeviceName(device - 1, 0);
        if (!name)
            return OpenResult::NoSuchDevice;
    } else if (device != -1) {
        return OpenResult::NoSuchDevice;
    }
    // Checked only for real devices; the silent device opens at any frequency.
    if (requestedFrequency <= 0)
        return OpenResult::FormatRefused;

    SDL_AudioSpec wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.freq = requestedFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // SDL converts to whatever the device really plays, so the source always
    // mixes float stereo at the rate the game asked for.
    pSource = &source;
    deviceId = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
    if (deviceId == 0) {
        pSource = nullptr;
        return OpenResult::DriverFailed;
    }
    bOpen = true;
    openDevice = device;
    // bufferMilliseconds is worked out from these obtained values.
    frequency = obtained.freq;
    bufferFrames = obtained.samples;
    // SDL opens devices paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(deviceId, 0);
    return OpenResult::Opened;
}

void SdlAudioOutput::close()
{
    // With the silent device or nothing open there is no SDL device to close; the state resets
    // either way, so repeated calls, as from the destructor, do no harm.
    if (deviceId != 0)
        SDL_CloseAudioDevice(deviceId);
    deviceId = 0;
    bOpen = false;
    pSource = nullptr;
}

int SdlAudioOutput::bufferMilliseconds() const
{
    if (!bOpen || frequency <= 0)
        return 0;
    // Integer division truncates: 1024 frames at 44100 Hz give 23 ms.
    return bufferFrames * 1000 / frequency;
}

void SdlAudioOutput::callback(void* userData, uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioOutput*>(userData);
    // length is in bytes and one frame is two floats, so 4096 bytes are 512 frames.
    self->pSource->mix(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}
