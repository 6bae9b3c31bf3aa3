// Frame statistics: the history slots, the overlay's text lines against a
// made-up engine state, and what the running engine records and draws for
// each debug level.

#include "engine/FrameStats.h"

#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontGDI.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Converts each UTF-16 line with wideToUtf8, so the lines compare against narrow literals and
// failures print readably.
std::vector<std::string> narrowLines(const std::vector<std::u16string>& lines)
{
    std::vector<std::string> result;
    for (const std::u16string& line : lines)
        result.push_back(wideToUtf8(line));
    return result;
}

// Lower-case hexadecimal digits without a prefix, the way the overlay shows addresses.
std::string hexadecimal(uintptr_t value)
{
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// A made-up state: every figure of the text lines has its own value.
class FrameStatsTextTest : public ::testing::Test {
protected:
    // Each value below shows up once in the expected text, so a wrong field lands in a wrong
    // place.
    FrameStatsTextTest()
    {
        engine.fps = 58.3;
        engine.frameCounter = 40;
        engine.totalWorkTime = 0.5;  // 12.5 ms a frame
        // Lateness of 0.0012 s appears as "accuracy=1.2ms".
        engine.timer.lateness = 0.0012;
        // The current time 12.2668 prints as "12.267", and its gap from the previous time, 0.0168,
        // prints as "delta 0.017".
        engine.timer.previousTime = 12.25;
        engine.timer.currentTime = 12.2668;
        // Distinct figures let each counter be traced to its place in the expected lines, for
        // example 5 and 7 as "5/7 renderables".
        engine.counters = Kiv::FrameCounters{7, 5, 1200, 3, 2048, 9, 11, 13, 17, 19, 23};
        // The potential rate is shown as fps=250.0, and engine.fps follows it as forced=58.3.
        stats.potentialRate = 250.0;
        stats.audioLoad = 1.5;
        const double stamps[] = {2.000, 2.001, 2.0049, 2.006, 2.0165, 0, 0, 1.9965};
        for (int phase = 0; phase < FrameStats::PHASE_COUNT; ++phase)
            stats.stamp(FrameStats::Phase(phase), stamps[phase]);
        // hudTime 0.0021 and presentTime 0.0109 appear as hud( 2ms) and present(10ms), so the
        // details line drops the fraction of a millisecond.
        stats.hudTime = 0.0021;
        stats.presentTime = 0.0109;
        stats.timerWaitTime = 0.0;
        // Byte counts are shown in K with the remainder dropped: 3·1048576+100 gives 3072K, 5000
        // gives 4K, 2047 gives 1K, and 1024³ gives 1048576K.
        memory = FrameStats::ResidentMemory{3 * 1048576 + 100, 5000, 2047, 0, 1024 * 1024 * 1024};
    }

    Kiv engine;
    FrameStats stats;
    FrameStats::ResidentMemory memory;
};

}  // namespace

// The slot is the frame number modulo 512, kept non-negative: -1 maps to 511, -512 to 0, and
// INT32_MAX to 511.
TEST(FrameStatsTest, HistorySlotsWrapAt512AndAreNeverNegative)
{
    const int cases[][2] = {{0, 0}, {1, 1}, {511, 511}, {512, 0}, {513, 1}, {-1, 511}, {-512, 0}, {INT32_MAX, 511}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameStats::historyIndex(c[0]), c[1]) << c[0];
}

// Frame 513 lands in slot 1 and slot 0 stays untouched. The 4.9 ms work time is stored as 4 whole
// milliseconds, and 2^40 bytes is clamped to INT32_MAX.
TEST(FrameStatsTest, RecordsWholeMillisecondsAndTheMemoryTotalsInTheFramesSlot)
{
    FrameStats stats;
    const FrameStats::ResidentMemory memory{100, 200, int64_t(1) << 40, 400, 500};
    stats.recordFrame(513, 0.0049, 0.02, 0.0003, memory);
    EXPECT_EQ(stats.workTimeHistory[1], 4);
    EXPECT_EQ(stats.textureMemoryHistory[1], 100);
    EXPECT_EQ(stats.imageMemoryHistory[1], 200);
    EXPECT_EQ(stats.soundMemoryHistory[1], INT32_MAX);  // more than an int holds
    EXPECT_EQ(stats.streamMemoryHistory[1], 400);
    EXPECT_EQ(stats.workTimeHistory[0], 0);
    // The potential rate is one over the work time, about 204 for 0.0049 s. The expected audio
    // load of 1.5 equals 0.0003 / 0.02 × 100.
    EXPECT_DOUBLE_EQ(stats.potentialRate, 1 / 0.0049);
    EXPECT_DOUBLE_EQ(stats.audioLoad, 1.5);
}

// The level acts as a bit mask. Bit 1 gives the frame line, bit 2 the details, and bit 4 adds no
// text lines, so 0x18 yields nothing and 3 yields the frame line before the details.
TEST_F(FrameStatsTextTest, LinesForEachDebugLevel)
{
    const std::string frame = "frame: fps=250.0(forced=58.3), avg=12.5ms, accuracy=1.2ms, audio=1.50%";
    const std::vector<std::string> details = {
        "global clock: 12.267 , delta 0.017",
        "tick( 3ms), console( 1ms), render(10ms), hud( 2ms), present(10ms), timerwait( 0ms), misc( 3ms)",
        "5/7 renderables, 1200 vertices, 19 draws, 23 texture binds, 11 vbuffer writes, 13 update visuals, 17 "
        "invXforms, 9 collisions",
        "resident: 3072K textures (3 used: 8K), 4K memoryimagefiles, 1K sounds, 0K streams, 1048576K memoryfiles.",
    };
    std::vector<std::string> both = {frame};
    both.insert(both.end(), details.begin(), details.end());
    struct Case {
        int32_t level;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {}}, {1, {frame}}, {2, details}, {3, both}, {4, {}}, {5, {frame}}, {0x18, {}},
    };
    // A null input pointer leaves out the input lines altogether.
    for (const Case& c : cases)
        EXPECT_EQ(narrowLines(stats.textLines(c.level, engine, nullptr, memory)), c.lines) << c.level;
}

// With no frames counted, the average reads 0.0ms.
TEST_F(FrameStatsTextTest, AnEngineWithoutFramesHasNoAverage)
{
    engine.frameCounter = 0;
    EXPECT_EQ(narrowLines(stats.textLines(1, engine, nullptr, memory)).front(),
              "frame: fps=250.0(forced=58.3), avg=0.0ms, accuracy=1.2ms, audio=1.50%");
}

// Two pointers are created, and the second names the first as the one that handled it, so its line
// ends with the first pointer's address.
TEST(FrameStatsInputTest, InputLinesShowTheCursorButtonsAndPointers)
{
    HeadlessEngine headless;
    headless.start();
    KivInput& input = headless.input();
    input.inputMode = KivInput::INPUT_MOUSE;
    input.cursor = Vec3{400.0f, 120.5f, -240.0f};
    input.mouseDown = {true, true, false, false};
    input.previousMouseDown = {false, true, true, false};
    InputPointer* pointer = input.createPointer(10, 20, 0x1234);
    pointer->state = 2;
    pointer->position = Vec3{12.5f, 40.25f, 0.0f};
    pointer->bDown = true;
    pointer->bMoved = true;
    pointer->usage = 3;
    InputPointer* second = input.createPointer(30, 40, -1);
    second->bPressed = true;
    second->bReleased = true;
    second->handled = pointer;

    FrameStats stats;
    const std::vector<std::string> lines = narrowLines(stats.textLines(2, *headless.engine, &input, {}));
    // The total is four detail lines, one input-mode line, four button lines and two pointer
    // lines. The slice skips the details and holds back the last pointer line for a separate
    // check.
    ASSERT_EQ(lines.size(), 4u + 1 + 4 + 2);
    const std::vector<std::string> inputLines(lines.begin() + 4, lines.end() - 1);
    EXPECT_EQ(inputLines, (std::vector<std::string>{
                              "inputMode 1. mouse: 400.000,120.500,-240.000",
                              "button: DOWN   | MDOWN MPRESSED ",
                              "button:  PRESSED UP |  MPRESSED ",
                              "button:    |   MUP",
                              "button:    |   ",
                              "touch:0 tag:00001234 state:2 pos:12.5, 40.2 DRAG usage:3 handled:0",
                          }));
    // A tag of -1 prints as ffffffff. The handled pointer is shown in hexadecimal with no prefix,
    // which is why hexadecimal() is used here.
    EXPECT_EQ(lines.back(), "touch:1 tag:ffffffff state:0 pos:0.0, 0.0  usage:0 handled:" +
                                hexadecimal(reinterpret_cast<uintptr_t>(pointer)));
}

// The running engine: histories are written at every level, the overlay
// draws with the debug font only what the level asks for.
class FrameStatsEngineTest : public ::testing::Test {
protected:
    // A freshly started engine is debug-locked; the fixture unlocks it before any frame so the
    // levels set by the tests are used.
    FrameStatsEngineTest()
    {
        headless.start();
        kivEngine().bDebugLocked = false;
    }

    Kiv& kivEngine() { return *headless.engine; }
    // The texts the debug font holds in its cache.
    std::vector<std::u16string> drawnTexts()
    {
        std::vector<std::u16string> texts;
        // Walks the debug font cache's entry list through pNext and keeps the entries whose text
        // is not empty.
        const FontCache& cache = *kivEngine().pDebugFont->pCache;
        for (KivBase* child = cache.entries.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            if (!static_cast<FontCacheEntry*>(child)->text.empty())
                texts.push_back(static_cast<FontCacheEntry*>(child)->text);
        return texts;
    }
    // Matches by prefix, so it checks the start of a line and ignores its varying figures.
    bool drew(std::u16string_view start)
    {
        for (const std::u16string& text : drawnTexts())
            if (text.starts_with(start))
                return true;
        return false;
    }

    HeadlessEngine headless;
};

// A root whose tick takes 4.5 ms of the manual clock: 4 whole milliseconds.
class BusyRoot : public KivBase {
public:
    // Each tick advances the manual clock by 4.5 ms, so a frame's work time is stored as 4 whole
    // milliseconds.
    explicit BusyRoot(ManualClock& clock) : clock(clock) {}
    void tick(double, double) override { clock.advance(0.0045); }

private:
    ManualClock& clock;
};

// With the overlay off, the frame's slot, found through historyIndex(frameCounter), still holds
// the 4 ms work time, and the debug font has cached no text.
TEST_F(FrameStatsEngineTest, HistoriesAreWrittenEvenWithoutTheOverlay)
{
    BusyRoot root(headless.clock);
    kivEngine().debugLevel = 0;
    headless.frames(3, &root);
    const int slot = FrameStats::historyIndex(kivEngine().frameCounter);
    EXPECT_EQ(kivEngine().frameStats.workTimeHistory[size_t(slot)], 4);
    EXPECT_TRUE(drawnTexts().empty());
}

// Before each case, the calls are cleared and the unused cache entries purged, so each case's
// checks read only its own frame.
TEST_F(FrameStatsEngineTest, EachLevelDrawsItsOwnParts)
{
    BusyRoot root(headless.clock);
    struct Case {
        int32_t level;
        bool bFrameLine, bDetails, bGraphs;
    };
    // Level 7 has all three bits set, so it draws every part.
    const Case cases[] = {{1, true, false, false}, {2, false, true, false}, {4, false, false, true}, {7, true, true, true}};
    for (const Case& c : cases) {
        kivEngine().debugLevel = c.level;
        kivEngine().pDebugFont->pCache->purgeIfUnused();
        headless.device.calls.clear();
        headless.frame(&root);
        // The work time and four memory graphs, each over 512 frames.
        const auto graphs = std::count_if(headless.device.calls.begin(), headless.device.calls.end(),
                                          [](const std::string& call) { return call.ends_with(" lineStrip 0 512"); });
        EXPECT_EQ(graphs, c.bGraphs ? 5 : 0) << c.level;
        EXPECT_EQ(drew(u"frame: fps="), c.bFrameLine) << c.level;
        EXPECT_EQ(drew(u"global clock: "), c.bDetails) << c.level;
        // The "4ms" label comes from BusyRoot's work time and is drawn only with the graphs.
        EXPECT_EQ(drew(u"4ms"), c.bGraphs) << c.level;
        EXPECT_EQ(drew(u"tex "), c.bGraphs) << c.level;
        EXPECT_EQ(drew(u"sfx "), c.bGraphs) << c.level;
    }
}

TEST_F(FrameStatsEngineTest, PhasesOfAFrameAreStampedInOrder)
{
    BusyRoot root(headless.clock);
    headless.frames(2, &root);
    const FrameStats& stats = kivEngine().frameStats;
    for (int phase = 1; phase < FrameStats::PHASE_COUNT; ++phase)
        EXPECT_LE(stats.stamps[size_t(phase - 1)], stats.stamps[size_t(phase)]) << phase;
    // The manual clock moves only when BusyRoot advances it, so the tick span equals exactly the
    // 4.5 ms it added.
    EXPECT_NEAR(stats.stamps[FrameStats::AFTER_ROOT_TICK] - stats.stamps[FrameStats::TICK_START], 0.0045, 1e-9);
    // 4.5 ms of work in a 10 ms frame: the rest is waited out.
    EXPECT_NEAR(stats.timerWaitTime, 0.0055, 1e-9);
}
