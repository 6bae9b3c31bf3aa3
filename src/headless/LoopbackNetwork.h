#pragma once

#include "core/ByteBuffer.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "net/KivNetwork.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "shell/GameAssembly.h"

// The network service on a clock in the caller's hands, with no texts
// loaded: what a connection needs to run without the engine. The object
// tree finds the running role through it as the assembly connects it.
struct LoopbackNetwork {
    EngineServicesConnection engineServices;
    ManualClock clock;
    ManualSleeper sleeper{clock};
    bool bTickWhilePaused = false;
    TimeKeeper timeKeeper{sleeper, bTickWhilePaused};
    MemoryIniFile configuration{ByteBuffer()};
    KivNetwork network{configuration, timeKeeper};
};
