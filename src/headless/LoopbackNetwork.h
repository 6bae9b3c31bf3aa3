#pragma once

#include "core/ByteBuffer.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "net/KivNetwork.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"

// The network service on a clock in the caller's hands, with no texts
// loaded: what a connection needs to run without the engine.
struct LoopbackNetwork {
    ManualClock clock;
    ManualSleeper sleeper{clock};
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper{sleeper, bTickWhilePaused};
    MemoryIniFile configuration{ByteBuffer()};
    KivNetwork network{configuration, timeKeeper};
};
