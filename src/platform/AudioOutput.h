#pragma once
// The machine's sound output. Devices are numbered as the game counts them:
// 0 is the silent device every machine has (it plays nothing), 1 and up are
// the system's playback devices, and -1 asks for the system's default.
// One device is open at a time; while it is open it pulls stereo frames from
// its source on a thread of its own.

#include "platform/AudioSource.h"

#include <cstdint>
#include <string>
#include <vector>

struct AudioDeviceInfo {
    enum Flags : uint32_t {
        ENABLED = 1,
        DEFAULT = 2,
        INIT = 4,  // the device is the open one
    };
    std::string name;
    // The system's driver behind the device; empty for the silent device.
    std::string driver;
    uint32_t flags = 0;
};

class AudioOutput {
public:
    enum class OpenResult {
        Opened,
        AlreadyOpen,     // close the open device first
        NoSuchDevice,    // the number names no device
        DriverFailed,    // the system could not open it
        FormatRefused,   // the device cannot play at that rate
    };

    virtual ~AudioOutput() = default;

    // Every device with its number as index, the silent device first.
    virtual std::vector<AudioDeviceInfo> devices() = 0;
    // Starts playing source on the device at frequency Hz, stereo. The
    // silent device opens without ever calling source.
    virtual OpenResult open(int device, int frequency, AudioSource& source) = 0;
    // Stops pulling frames; after it returns the source is not called again.
    virtual void close() = 0;
    // Milliseconds of sound the open device buffers ahead; 0 when none is open.
    virtual int bufferMilliseconds() const = 0;
};
