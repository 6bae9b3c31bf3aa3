#pragma once
// The part of the engine object that every layer may read: the engine-wide
// flags, the per-frame counters, the user configuration, the time keeper and
// the frame clock. The engine object (Kiv) is one; code below the engine
// reaches it through kivCore, and code that also runs without an engine
// (tools, tests) takes the flags' defaults when kivCore is null.

#include "core/KivTimer.h"

#include <cstdint>
#include <memory>

class Context;
class MemoryIniFile;
class TimeKeeper;

class KivCore {
public:
    KivCore();
    virtual ~KivCore();

    KivCore(const KivCore&) = delete;
    KivCore& operator=(const KivCore&) = delete;

    // Seconds between the last two frame waits. The engine adds its
    // developers' time warp.
    virtual double getFrameDelta() const;

    std::unique_ptr<MemoryIniFile> pConfiguration;
    std::unique_ptr<TimeKeeper> pTimeKeeper;
    KivTimer timer;

    // True unless the configured debug code matches the debug access code.
    bool bDebugLocked = false;
    // Debug overlay bits; 0 while locked.
    int32_t debugLevel = 0;
    // Set when the engine starts shutting down, or a fatal error is handled:
    // mode changes are refused from then on.
    bool bShuttingDown = false;
    // The depth textures are dithered to on 16-bit displays (static configuration).
    int32_t ditherDepth = 0;
    // Data blocks may defer loading their bytes; wad-creation mode clears it.
    bool bDeferredLoading = true;
    // Set by the window's focus events.
    bool bWindowHasFocus = true;
    // The longest frame delta a screen is given, in seconds.
    double maxFrameDuration = 0.5;
    // Ticking frames so far.
    int32_t frameCounter = 0;
    // What the current frame has done so far, for the debug overlay; zeroed
    // at the start of every frame.
    struct FrameCounters {
        int32_t renderablesConsidered = 0;
        int32_t renderablesVisible = 0;
        int32_t verticesDrawn = 0;
        int32_t texturesUsed = 0;
        int32_t texelsUsed = 0;
        int32_t collisionTests = 0;
        int32_t vertexBufferWrites = 0;
        int32_t transformUpdates = 0;
        int32_t inverseTransforms = 0;
        // Draw calls into the drawing device.
        int32_t drawCalls = 0;
        // Textures bound for drawing that differ from the one bound before
        // (the white texel of untextured draws is one); the frame's first
        // bind counts.
        int32_t textureBinds = 0;
        int64_t boundTexture = -1;

        void noteTextureBind(uint32_t deviceTexture)
        {
            textureBinds += int64_t(deviceTexture) != boundTexture;
            boundTexture = deviceTexture;
        }
    };
    FrameCounters counters;
    // The screen being ticked or drawn, or null outside every screen.
    Context* pCurrentContext = nullptr;
};

// The engine's shared part, or null while there is no engine.
extern KivCore* kivCore;
