// The engine's CPU cost of a busy wave: 2,000 animated sprites of 20 kinds on
// one screen, ticked and drawn each frame. The drawing device only counts what
// it is asked to do, so the figures leave out the rasteriser's own work.
// Then the time to load 100 textures of 256 x 256 pixels with sprite tables
// from disk.

#include "BenchEngine.h"
#include "BenchTargets.h"
#include "CountingDevice.h"

#include "core/FileManager.h"
#include "media/Context.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One frame at 60 Hz lasts 1e6 / 60 ≈ 16,667 us, so the wave's goal below is about 1,667 us, the
// figure main prints as the target.
constexpr double kSixtyHertzFrameMicroseconds = 1e6 / 60.0;
constexpr double kWaveGoalMicroseconds = kSixtyHertzFrameMicroseconds / 10;
// With 20 kinds, 2,000 / 20 gives the 100 sprites of each kind that BM_BusyWave places in
// consecutive blocks.
constexpr int kSpriteCount = 2000;
constexpr int kKindCount = 20;
constexpr int kFramesPerKind = 16;  // a 4 x 4 sheet of 64-pixel frames
constexpr int kLoadedTextureCount = 100;

// One enemy of a formation: circles its place and plays its frames.
class WaveSprite : public Renderable {
public:
    // The sheet is only pointed to: the sheets must outlive every sprite made from them.
    WaveSprite(Texture* kind, float x, float y, float phase) : sheet(kind), home{x, y, 0.0f}, phase(phase) {}

    // The base tick runs first, then the sprite's own motion. The sprite circles its home at
    // radius 20 and 2 radians a second, and plays 12 frames a second. For example, age 1.0 and
    // phase 0.5 give frame 12 of 16.
    void tick(double time, double dt) override
    {
        Renderable::tick(time, dt);
        age += dt;
        const auto angle = float(age * 2.0) + phase;
        // The frame count comes from the sheet's skin list, which makeSheets fills with
        // kFramesPerKind entries.
        const auto frame = size_t(age * 12.0 + phase) % sheet->skins.size();
        pSkin = sheet->skins[frame];
        position = {home.x + 20.0f * std::cos(angle), home.y + 20.0f * std::sin(angle), 0.0f};
        rotation.z = angle;
        // This runs after position and rotation are set, so it works from this tick's values.
        updateXform();
    }

private:
    Texture* sheet;
    Vec3 home;
    float phase;
    // Sum of every dt since the sprite was made; it drives both the circle and the frame.
    double age = 0.0;
};

// 20 sprite sheets, each cut into 16 frames.
std::vector<std::unique_ptr<Texture>> makeSheets()
{
    std::vector<std::unique_ptr<Texture>> sheets;
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto sheet = std::make_unique<Texture>(256, 256, 0);
        // The new texture arrives with a skin in slot 0. It is freed and the list cleared, so
        // skins holds just the 16 frames pushed below.
        delete sheet->skins[0];
        sheet->skins.clear();
        for (int frame = 0; frame < kFramesPerKind; ++frame) {
            auto* quad = new Quad;
            quad->pTexture = sheet.get();
            // Frames run row by row over the 4 x 4 grid. Frame 6 starts at left 128, top 64.
            const int left = frame % 4 * 64;
            const int top = frame / 4 * 64;
            quad->setSourceRect({left, top, top + 64, left + 64});
            sheet->skins.push_back(quad);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// Kept at namespace scope so main's check, which runs after the benchmarks, can print the last
// run's per-frame averages.
struct WaveCounts {
    double draws = 0;
    double binds = 0;
    double textureChanges = 0;
};
WaveCounts waveCounts;

// Formations of 100 of a kind, as waves bring them: the screen holds 2,000.
void BM_BusyWave(benchmark::State& state)
{
    bench::BenchEngine<bench::CountingDevice> engine;
    std::vector<std::unique_ptr<Texture>> sheets = makeSheets();
    Context screen;
    for (int i = 0; i < kSpriteCount; ++i) {
        // 50 columns 15 apart span x from -370 to 365, and 40 rows 11 apart span y from -215 to
        // 214. i / 100 picks the sheet, so each kind fills two rows.
        const float x = float(i % 50) * 15.0f - 370.0f;
        const float y = float(i / 50) * 11.0f - 215.0f;
        screen.addChild(new WaveSprite(sheets[size_t(i / (kSpriteCount / kKindCount))].get(), x, y, float(i) * 0.1f));
    }
    // The untimed first frame takes the one-time work. The counts are reset after it, so only the
    // timed frames are averaged.
    engine.frame(&screen);  // textures reach the device
    int64_t frames = 0;
    engine.device.resetCounts();
    for (auto _ : state) {
        engine.frame(&screen);
        ++frames;
    }
    waveCounts = {double(engine.device.draws) / double(frames), double(engine.device.binds) / double(frames),
                  double(engine.device.changes) / double(frames)};
    state.counters["draws/frame"] = waveCounts.draws;
    state.counters["binds/frame"] = waveCounts.binds;
    state.counters["texture changes/frame"] = waveCounts.textureChanges;
}
// Each figure is one frame, reported in microseconds after at least a second of frames.
BENCHMARK(BM_BusyWave)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A sheet of frames in a TGA with its sprite table beside it.
void writeSheet(const std::string& path, int seed)
{
    MemoryImageFile image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.row(y)[x] = 0xFF000000u | uint32_t((x * 7 + seed) & 0xFF) << 16 | uint32_t((y * 3) & 0xFF) << 8 |
                              uint32_t(seed & 0xFF);
    image.saveTGA(std::u16string(path.begin(), path.end()));
    // Binary mode keeps the written \r\n pairs as they are. There is one [Skin n] section per
    // frame, in the same grid layout as makeSheets.
    std::ofstream ini(path + ".ini", std::ios::binary);
    for (int frame = 0; frame < kFramesPerKind; ++frame)
        ini << "[Skin " << frame << "]\r\nleft=" << frame % 4 * 64 << "\r\ntop=" << frame / 4 * 64
            << "\r\nwidth=64\r\nheight=64\r\n";
}

void BM_LoadTextures(benchmark::State& state)
{
    bench::BenchEngine<bench::CountingDevice> engine;
    engine.engine->bDeferredLoading = false;
    const std::filesystem::path folder = engine.dataHome.path / "sheets";
    std::filesystem::create_directories(folder);
    std::vector<std::u16string> paths;
    for (int i = 0; i < kLoadedTextureCount; ++i) {
        const std::string path = (folder / ("sheet" + std::to_string(i) + ".tga")).string();
        writeSheet(path, i);
        paths.emplace_back(path.begin(), path.end());
    }
    FileManager& files = *engine.engine->pFileManager;
    files.bUseWad = false;
    for (auto _ : state) {
        // The vector is scoped to the iteration, so freeing the 100 textures is timed along with
        // loading them.
        std::vector<std::unique_ptr<Texture>> loaded;
        for (const std::u16string& path : paths)
            loaded.push_back(std::make_unique<Texture>(0, path));
        benchmark::DoNotOptimize(loaded.data());
    }
}
// One iteration loads all 100 sheets, so the reported time covers the whole set.
BENCHMARK(BM_LoadTextures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        const double wave = bench::microseconds(timings, "BM_BusyWave");
        // A negative figure means the benchmark was not part of this run.
        if (wave >= 0.0) {
            bench::printTarget("busy wave tick and render submission", wave, "us per frame",
                               "< 1667, a tenth of a 60 Hz frame", wave < kWaveGoalMicroseconds);
            std::printf("busy wave: %.0f draw calls, %.0f texture binds (%.0f changing the texture) per frame\n",
                        waveCounts.draws, waveCounts.binds, waveCounts.textureChanges);
        }
        const double load = bench::microseconds(timings, "BM_LoadTextures");
        // This is per iteration, that is per 100 textures, converted to milliseconds for printing.
        if (load >= 0.0)
            std::printf("loading %d textures of 256 x 256 with sprite tables: %.1f ms\n", kLoadedTextureCount,
                        load / 1000.0);
    });
}
