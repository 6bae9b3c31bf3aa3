#pragma once
// The platform objects the engine is built on. The program entry makes the
// real ones (the SDL window, the OpenGL device, the monotonic clock); tests
// make headless ones and step the engine frame by frame on a clock they move.
// Nothing else differs between the two.

#include "core/Logger.h"
#include "platform/Clock.h"
#include "platform/Sleeper.h"

#include <cstdint>
#include <memory>
#include <optional>

class AudioOutput;
class GraphicsBackend;
class Window;

struct PlatformServices {
    Window& window;
    GraphicsBackend& graphics;
    // Every sleep of the engine goes to a deadline on this sleeper's clock,
    // and the engine measures time, the log included, on that same clock.
    Sleeper& sleeper;

    // The sound output; without one the engine runs silent.
    AudioOutput* audio = nullptr;

    // With the clock, the start-up random seed: it tells apart two runs of
    // the program started in one instant. The program gives the system's
    // process id; a headless run keeps none, so that what it plays depends
    // on its clock alone and comes out the same every time.
    uint32_t processId = 0;

    // The run's log between an engine that restarts (a change of language)
    // and the next one, which goes on writing it: one log for the whole run.
    std::unique_ptr<Logger> keptLog{};
    // The language choice between an engine that restarts and the next, which
    // goes on with it: a restart for a change of language must ask for the
    // language even where the configuration could not be written (another
    // game saves in the data folder, or the disk refused it), and the
    // language then chosen holds for the whole run.
    std::optional<int32_t> keptLanguage{};

    const Clock& clock() const { return sleeper.clock(); }
};
