#pragma once
// A graphics device for tests: a headless 800 x 480 window and a backend that
// records every call, with the engine's graphics object over them.

#include "core/ByteBuffer.h"
#include "core/MemoryIniFile.h"
#include "media/KivGraphics.h"
#include "platform/HeadlessWindow.h"
#include "platform/RecordingGraphicsBackend.h"

#include <memory>
#include <string>
#include <vector>

template <class Backend = RecordingGraphicsBackend>
struct TestGraphics {
    TestGraphics()
    {
        window.useSingleMode(800, 480);
        graphics = std::make_unique<KivGraphics>(configuration, window, device);
        device.calls.clear();
    }

    // The calls recorded since the last look, each starting with prefix.
    std::vector<std::string> callsStartingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& call : device.calls)
            if (call.starts_with(prefix))
                found.push_back(call);
        device.calls.clear();
        return found;
    }

    ByteBuffer noText;
    MemoryIniFile configuration{noText};
    HeadlessWindow window;
    Backend device;
    std::unique_ptr<KivGraphics> graphics;
};
