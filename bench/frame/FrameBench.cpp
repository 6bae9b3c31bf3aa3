// The engine's own CPU cost of a frame, on the recording drawing device and a
// clock that never sleeps: what is left is the engine's work, plus the
// recording device's bookkeeping of each call, so the figures are upper bounds.

#include "BenchTargets.h"

#include "engine/Kiv.h"
#include "engine/KivBase.h"
#include "engine/PlatformServices.h"
#include "media/VertexBuffer.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "platform/RecordingGraphicsBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr double kSixtyHertzFrameMicroseconds = 1e6 / 60.0;
constexpr double kEmptyFrameGoalMicroseconds = 333.0;  // 2% of a 60 Hz frame
constexpr int kQuadCount = 2000;
constexpr int kVerticesPerQuad = 4;

// The engine writes its log and configuration to the data folder: a fresh
// one for the run, removed afterwards.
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

private:
    std::filesystem::path path;
};

// The recording device, less its in-memory back buffer fill on clear: that is
// the raster work a real device does on the graphics card, not the engine's.
class CallRecordingDevice : public RecordingGraphicsBackend {
public:
    void clear(uint32_t argb) override
    {
        (void)argb;
        calls.push_back("clear");
    }
};

// The whole engine on headless platform objects.
class HeadlessEngine {
public:
    HeadlessEngine()
    {
        window.useSingleMode(800, 480);
        clock.setMilliseconds(5000);
        engine = std::make_unique<Kiv>(platform);
    }
    ~HeadlessEngine()
    {
        engine.reset();
        kiv = nullptr;
    }

    // One frame; the device's record is dropped so that it does not grow.
    void frame(KivBase* root)
    {
        device.calls.clear();
        engine->frame(root);
    }

    int drawCallsOfLastFrame() const
    {
        return int(std::count_if(device.calls.begin(), device.calls.end(),
                                 [](const std::string& call) { return call.starts_with("draw "); }));
    }

    ScratchDataHome dataHome;
    ManualClock clock;
    ManualSleeper sleeper{clock};
    HeadlessWindow window;
    CallRecordingDevice device;
    PlatformServices platform{window, device, sleeper};
    std::unique_ptr<Kiv> engine;
};

// A screen of small quads that move every frame: one buffer, one upload and
// one draw per quad.
class QuadField : public KivBase {
public:
    QuadField() : buffer(kQuadCount * kVerticesPerQuad) { buffer.setColor(0xFFFFFFFF, true); }

    void render() override
    {
        ++frame;
        for (int q = 0; q < kQuadCount; ++q)
            placeQuad(q, float(q % 50) * 16.0f - 400.0f + float(frame % 8), float(q / 50) * 12.0f - 240.0f);
        buffer.upload();
        for (int q = 0; q < kQuadCount; ++q)
            buffer.draw(nullptr, VertexBuffer::TRIANGLE_STRIP, q * kVerticesPerQuad, kVerticesPerQuad);
    }

private:
    void placeQuad(int quad, float x, float y)
    {
        Vertex* v = buffer.vertices + quad * kVerticesPerQuad;
        const float corners[kVerticesPerQuad][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
        for (int i = 0; i < kVerticesPerQuad; ++i) {
            v[i].x = x + corners[i][0];
            v[i].y = y + corners[i][1];
            v[i].u = corners[i][0] / 8.0f;
            v[i].v = corners[i][1] / 8.0f;
        }
    }

    VertexBuffer buffer;
    int frame = 0;
};

void BM_EmptyFrame(benchmark::State& state)
{
    HeadlessEngine engine;
    KivBase root;
    for (auto _ : state)
        engine.frame(&root);
    state.counters["draws/frame"] = engine.drawCallsOfLastFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_QuadFrame(benchmark::State& state)
{
    HeadlessEngine engine;
    QuadField root;
    for (auto _ : state)
        engine.frame(&root);
    state.counters["draws/frame"] = engine.drawCallsOfLastFrame();
}
BENCHMARK(BM_QuadFrame)->Unit(benchmark::kMicrosecond);

double microseconds(const bench::Timings& timings, const std::string& name)
{
    auto found = timings.find(name);
    return found == timings.end() ? -1.0 : found->second / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        const double empty = microseconds(timings, "BM_EmptyFrame");
        if (empty >= 0.0)
            bench::printTarget("empty frame engine time", empty, "us", "< 333",
                               empty < kEmptyFrameGoalMicroseconds);
        const double quads = microseconds(timings, "BM_QuadFrame");
        if (quads >= 0.0)
            std::printf("frame of %d quads: %.3f us, %.1f%% of a 60 Hz frame\n", kQuadCount, quads,
                        100.0 * quads / kSixtyHertzFrameMicroseconds);
    });
}
