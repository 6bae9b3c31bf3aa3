#pragma once
// What the frames cost, for developers: the time stamps of the current
// frame's phases, a history of the last 512 frames' work time and resident
// memory, and the debug overlay that shows them over the picture while the
// engine's debugLevel asks for it (bit 1 the frame line, bit 2 the detail
// lines, bit 4 the graphs). The per-frame counters themselves live in the
// engine (Kiv::counters), where the drawing code counts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Console;
class FontGDI;
class Kiv;
class KivInput;

class FrameStats {
public:
    static constexpr int kHistoryLength = 512;

    // Overlay bits of the engine's debugLevel.
    static constexpr int32_t kFrameLine = 1;
    static constexpr int32_t kDetailLines = 2;
    static constexpr int32_t kGraphs = 4;

    // The moments of a frame the overlay reports on, in frame order.
    enum Phase : int {
        FRAME_START,
        TICK_START,
        AFTER_ROOT_TICK,
        AFTER_CONSOLE_TICK,
        AFTER_ROOT_RENDER,
        BEFORE_PRESENT,
        AFTER_PRESENT,
        AFTER_WAIT,
        PHASE_COUNT
    };

    // The bytes held by the game's resources, by kind.
    struct ResidentMemory {
        int64_t textures = 0;
        int64_t images = 0;
        int64_t sounds = 0;
        int64_t streams = 0;
        int64_t memoryFiles = 0;

        // The totals the resource classes keep now.
        static ResidentMemory now();
    };

    // The history slot of a frame: its number modulo 512, never negative.
    static int historyIndex(int32_t frameCounter);

    void stamp(Phase phase, double time) { stamps[size_t(phase)] = time; }
    // The frame's work (in whole milliseconds) and the memory totals into
    // the frame's history slot; the rates and the audio share for the
    // overlay. audioSeconds is the time the frame spent updating the audio.
    void recordFrame(int32_t frameCounter, double workSeconds, double periodSeconds, double audioSeconds,
                     const ResidentMemory& memory);
    // Keeps the durations of the frame's last phases, which the next
    // frame's overlay shows (this frame's overlay is drawn before them).
    void finishFrame();

    // The overlay's text lines for the bits of level, top line first.
    // Without an input object the input lines are left out.
    std::vector<std::u16string> textLines(int32_t level, const Kiv& engine, KivInput* input,
                                          const ResidentMemory& memory) const;
    // Draws the overlay through the console's camera: the text lines from the
    // top-left corner of the picture downwards, then the graphs.
    void drawOverlay(Kiv& engine, FontGDI& font, const Console& console);

    std::array<double, PHASE_COUNT> stamps{};
    // 1 / the work time of the last ticking frame.
    double potentialRate = 0.0;
    // The share of the last ticking frame's period spent updating the audio,
    // in percent.
    double audioLoad = 0.0;
    // The previous frame's phase durations, seconds.
    double hudTime = 0.0;
    double presentTime = 0.0;
    double timerWaitTime = 0.0;

    std::array<int32_t, kHistoryLength> workTimeHistory{};
    std::array<int32_t, kHistoryLength> textureMemoryHistory{};
    std::array<int32_t, kHistoryLength> imageMemoryHistory{};
    std::array<int32_t, kHistoryLength> soundMemoryHistory{};
    std::array<int32_t, kHistoryLength> streamMemoryHistory{};

private:
    double phaseTime(Phase from, Phase to) const { return stamps[size_t(to)] - stamps[size_t(from)]; }
    std::u16string frameLine(const Kiv& engine) const;
    void addDetailLines(std::vector<std::u16string>& lines, const Kiv& engine, KivInput* input,
                        const ResidentMemory& memory) const;
    void drawGraphs(const Kiv& engine, FontGDI& font, const Console& console);
};
