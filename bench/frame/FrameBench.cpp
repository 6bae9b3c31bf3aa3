// The engine's own CPU cost of a frame, on the recording drawing device and a
// clock that never sleeps: what is left is the engine's work, plus the
// recording device's bookkeeping of each call, so the figures are upper bounds.

#include "BenchEngine.h"
#include "BenchTargets.h"

#include "core/KivBase.h"
#include "engine/Kiv.h"
#include "media/VertexBuffer.h"
#include "platform/RecordingGraphicsBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr double kSixtyHertzFrameMicroseconds = 1e6 / 60.0;
constexpr double kEmptyFrameGoalMicroseconds = 333.0;  // 2% of a 60 Hz frame
constexpr int kQuadCount = 2000;
constexpr int kVerticesPerQuad = 4;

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

// The engine over the recording device; each frame drops the device's record
// so that it does not grow.
class HeadlessEngine : public bench::BenchEngine<CallRecordingDevice> {
public:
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

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        const double empty = bench::microseconds(timings, "BM_EmptyFrame");
        if (empty >= 0.0)
            bench::printTarget("empty frame engine time", empty, "us", "< 333",
                               empty < kEmptyFrameGoalMicroseconds);
        const double quads = bench::microseconds(timings, "BM_QuadFrame");
        if (quads >= 0.0)
            std::printf("frame of %d quads: %.3f us, %.1f%% of a 60 Hz frame\n", kQuadCount, quads,
                        100.0 * quads / kSixtyHertzFrameMicroseconds);
    });
}
