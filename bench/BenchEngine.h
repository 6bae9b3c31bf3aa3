#pragma once
// The whole engine on headless platform objects for benchmarks: a manual
// clock that never sleeps, a window of one 800 x 480 mode, and the drawing
// device the benchmark chooses. The engine writes its log and configuration
// to a fresh data folder, removed afterwards. The parts below the engine
// find its services as the program's assembly connects them.

#include "core/KivBase.h"
#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "shell/GameAssembly.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace bench {

class ScratchDataHome {
public:
    ScratchDataHome()
    {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("qz7-bench-" + std::to_string(random()));
        std::filesystem::create_directories(path);
        ::setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~ScratchDataHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

template <class Device>
class BenchEngine {
public:
    BenchEngine()
    {
        window.useSingleMode(800, 480);
        clock.setMilliseconds(5000);
        engine = std::make_unique<Kiv>(platform);
    }
    ~BenchEngine()
    {
        engine.reset();
        kiv = nullptr;
    }

    void frame(KivBase* root) { engine->frame(root); }

    ScratchDataHome dataHome;
    EngineServicesConnection engineServices;
    ManualClock clock;
    ManualSleeper sleeper{clock};
    HeadlessWindow window;
    Device device;
    PlatformServices platform{window, device, sleeper};
    std::unique_ptr<Kiv> engine;
};

}  // namespace bench
