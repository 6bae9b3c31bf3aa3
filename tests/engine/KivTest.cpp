/*
 * Tests the Kiv engine. First it checks that dumpSystemInfo logs the Linux version, memory figures
 * and the process tree. Then it runs the whole engine on headless platform objects: a manual clock
 * and sleeper, a headless window and a graphics backend that records its calls. The tests read the
 * log and a journal of mode changes, ticks and renders from JournalingObject to check start-up
 * order, the saved configuration, debug unlocking, numbered teardown steps, step-by-step mode
 * changes, pausing on focus loss, freezing on a graphics reset, F9 screenshots, screenshot names
 * and the start-up random seed.
 */
#include "core/Logger.h"
#include "engine/Kiv.h"
#include "net/KivNetwork.h"
#include "platform/ManualClock.h"
#include "platform/SystemInfo.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

// osName starts as "<unknown>" and is set to "Linux" only by dumpSystemInfo.
TEST(KivTest, DumpSystemInfoDescribesLinuxMemoryAndProcesses)
{
    TemporaryDataHome dataHome;
    ManualClock clock;
    std::filesystem::path path = dataHome.path() / "system.log";
    Kiv engine;
    EXPECT_EQ(engine.osName, u"<unknown>");
    std::vector<std::string> texts;
    {
        Logger logger(path.u16string(), clock);
        // Lines the Logger writes on opening are counted first, so only dumpSystemInfo's own lines
        // are kept.
        size_t headerLines = logTexts(path).size();
        engine.dumpSystemInfo();
        std::vector<std::string> all = logTexts(path);
        texts.assign(all.begin() + std::ptrdiff_t(headerLines), all.end());
    }
    EXPECT_EQ(engine.osName, u"Linux");

    const std::string prefix = "Kiv::dumpSystemInfo(): ";
    for (const std::string& text : texts)
        ASSERT_TRUE(text.starts_with(prefix)) << text;
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        lines.push_back(text.substr(prefix.size()));

    std::optional<SystemInfo::OsVersion> version = SystemInfo::osVersion();
    ASSERT_TRUE(version.has_value());
    std::vector<std::string> expectedStart = {
        "Operating system version : Linux", "sysname: Linux",          "release: " + version->release,
        "version: " + version->version,     "machine: " + version->machine, "Memory information:",
    };
    // Seven memory lines plus "Process tree:" and the root line make nine, so a larger count
    // requires at least one process line.
    ASSERT_GT(lines.size(), expectedStart.size() + 9);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(expectedStart.size())),
              expectedStart);

    const char* memoryLines[] = {R"(dwMemoryLoad: \d{1,3})",   R"(dwTotalPhys: \d+K)",     R"(dwAvailPhys: \d+K)",
                                 R"(dwTotalPageFile: \d+K)",   R"(dwAvailPageFile: \d+K)", R"(dwTotalVirtual: \d+K)",
                                 R"(dwAvailVirtual: \d+K)"};
    size_t at = expectedStart.size();
    for (const char* pattern : memoryLines)
        EXPECT_TRUE(std::regex_match(lines[at++], std::regex(pattern))) << lines[at - 1];
    // 64-bit figures: a machine's memory in K fits 32 bits, its address space does not.
    EXPECT_EQ(lines[at - 2], "dwTotalVirtual: " + std::to_string(SystemInfo::memoryStatus().totalVirtual >> 10) + "K");

    EXPECT_EQ(lines[at++], "Process tree:");
    EXPECT_EQ(lines[at++], "|_ ");
    // The running test program must appear somewhere in the tree.
    EXPECT_TRUE(std::any_of(lines.begin() + std::ptrdiff_t(at), lines.end(),
                            [](const std::string& line) { return line.ends_with("|_ qz7_tests"); }));
}

// --- The whole engine on headless platform objects ------------------------------

#include "core/DataFolder.h"
#include "core/EngineMode.h"
#include "core/KivBase.h"
#include "core/LiveObjectNode.h"
#include "core/MemoryIniFile.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "engine/PlatformServices.h"
#include "media/KivGraphics.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualSleeper.h"
#include "platform/RecordingGraphicsBackend.h"

#include <memory>
#include <utility>

namespace {

// What happened to the test's objects, in order: "<name> <old>-><new>" for a
// mode change, "<name> tick" and "<name> render".
using Journal = std::vector<std::string>;

// Records mode changes, ticks and renders in a shared journal, in the order they happen. When
// workSeconds is above zero, tick also advances the clock, so clock must be set first.
class JournalingObject : public KivBase {
public:
    JournalingObject(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}

    void onKIVmodeChange(int oldMode, int newMode) override
    {
        journal.push_back(name + " " + std::to_string(oldMode) + "->" + std::to_string(newMode));
    }
    void tick(double, double) override
    {
        journal.push_back(name + " tick");
        if (workSeconds > 0.0)
            clock->advance(workSeconds);
    }
    void render() override { journal.push_back(name + " render"); }

    // A tick that takes this long on the clock.
    double workSeconds = 0.0;
    ManualClock* clock = nullptr;

private:
    Journal& journal;
    std::string name;
};

// The window offers only a 1024×768 mode, and the manual clock starts at 5000 ms.
class KivEngineTest : public ::testing::Test {
protected:
    KivEngineTest()
    {
        window.useSingleMode(1024, 768);
        clock.setMilliseconds(5000);
    }
    // The engine is destroyed before the platform objects it was given.
    ~KivEngineTest() override { engine.reset(); }

    void start() { engine = std::make_unique<Kiv>(platform); }
    void stop() { engine.reset(); }

    // The user configuration as the player's file holds it before the start.
    void writeUserConfiguration(const std::string& text) { writeFileBytes(wideToUtf8(Kiv::getConfigPath()), text); }

    std::vector<std::string> logged() const { return logTexts(logPath); }
    // The lines logged under the function since the mark, without the prefix.
    std::vector<std::string> loggedBy(const std::string& function) const
    {
        std::vector<std::string> lines;
        std::vector<std::string> texts = logged();
        const std::string prefix = function + "(): ";
        for (size_t i = mark; i < texts.size(); ++i)
            if (texts[i].starts_with(prefix))
                lines.push_back(texts[i].substr(prefix.size()));
        return lines;
    }
    void markLog() { mark = logged().size(); }

    int presents() const { return int(std::count(graphics.calls.begin(), graphics.calls.end(), "present")); }

    TemporaryDataHome dataHome;
    // It is declared after dataHome, so the path is computed once the temporary data home exists.
    std::filesystem::path logPath = wideToUtf8(Logger::getLogPath());
    ManualClock clock;
    // Sleeping advances the manual clock, so the engine's waits show up as clock time with no real
    // delay.
    ManualSleeper sleeper{clock};
    HeadlessWindow window;
    RecordingGraphicsBackend graphics;
    PlatformServices platform{window, graphics, sleeper};
    std::unique_ptr<Kiv> engine;
    size_t mark = 0;
};

}  // namespace

TEST_F(KivEngineTest, StartsItsPartsInOrderAndBecomesKiv)
{
    start();
    EXPECT_EQ(kiv, engine.get());
    std::vector<std::string> texts = logged();
    const std::vector<std::string> milestones = {
        "Pellorine QTRS -- Kiv engine",
        "Kiv::dumpSystemInfo(): Operating system version : Linux",
        "ErrorManager::ErrorManager(): Starting...",
        "TimeKeeper::TimeKeeper(): Starting...",
        "FileManager::FileManager(): Starting...",
        "ResourceManager::ResourceManager(): Starting...",
        "KivInput::KivInput(): Starting...",
        "KivInput::KivInput(): Grabbing keyboard.",
        "KivInput::KivInput(): Did not find any joysticks.",
        "KivInput::KivInput(): Started.",
        "KivGraphics::KivGraphics(): Started.",
        "KivInput::setInputMode(): Setting input mode to 2",
        "KivAudio::KivAudio(): Starting...",
        "KivAudio::KivAudio(): Started.",
        "FontGDI::FontGDI(): Creating GDI font (height=12 pixels, raw=12).",
        "FontGDI::FontGDI(): fontBaselineRaw=9, fontUppercaseLineRaw=2, fontLowercaseLineRaw=4",
        "Console::Console(): Starting console...",
        "KivNetwork::KivNetwork(): Starting...",
        "Kiv::Kiv(): Started.",
    };
    // Each milestone is searched for from where the previous one was found, so a line logged out
    // of order fails the check.
    auto at = texts.begin();
    for (const std::string& milestone : milestones) {
        at = std::find(at, texts.end(), milestone);
        ASSERT_NE(at, texts.end()) << "missing or out of order: " << milestone;
    }
    EXPECT_EQ(texts.back(), "Kiv::Kiv(): Started.");
    auto banner = std::find(texts.begin(), texts.end(), milestones.front());
    ASSERT_NE(banner + 1, texts.end());
    // The line after the banner carries the build date and time.
    EXPECT_TRUE(std::regex_match(*(banner + 1),
                                 std::regex(R"(Version: Kiv/Linux build \w{3} [ \d]\d \d{4} \d\d:\d\d:\d\d)")))
        << *(banner + 1);

    // The static configuration beside the program, as shipped.
    EXPECT_EQ(engine->singleLanguage, -1);
    EXPECT_EQ(engine->languageMask, u"11111111");
    EXPECT_EQ(engine->ditherDepth, 15);
    EXPECT_FALSE(engine->bHoliday);

    EXPECT_EQ(engine->kivMode, MODE_OK);
    EXPECT_TRUE(engine->bWindowHasFocus);
    // The frame period and current time are read from the engine's timer.
    EXPECT_DOUBLE_EQ(engine->timer.framePeriod, 0.001);
    EXPECT_DOUBLE_EQ(engine->timer.currentTime, engine->pTimeKeeper->getTime());
    stop();
    EXPECT_EQ(kiv, nullptr);
}

// With no user file, the defaults are used. The language set here before stop is the one the saved
// file must hold.
TEST_F(KivEngineTest, FirstStartWritesTheDefaultsAndSavesTheChosenLanguage)
{
    start();
    EXPECT_TRUE(engine->bDebugLocked);
    EXPECT_EQ(engine->debugLevel, 0);
    EXPECT_DOUBLE_EQ(engine->maxFrameDuration, 0.5);
    EXPECT_EQ(engine->defaultLanguage, -2);
    EXPECT_FALSE(engine->bTickWhilePaused);
    engine->defaultLanguage = 4;  // what the loader chose
    stop();

    MemoryIniFile saved(Kiv::getConfigPath());
    const std::pair<const char16_t*, const char16_t*> keys[] = {
        {u"warning", u"Do NOT modify this file unless you are explicitly instructed to do so!"},
        {u"debugLevel", u"0"},
        {u"debugCode", u"1"},
        {u"maxFrameDuration", u"0.50000000"},
        {u"defaultLanguage", u"4"},
        {u"bTickWhilePaused", u"No"},
    };
    for (const auto& [key, value] : keys) {
        ASSERT_TRUE(saved.hasKey(u"Kiv", key)) << wideToUtf8(key);
        EXPECT_EQ(saved.getString(u"Kiv", key), value) << wideToUtf8(key);
    }
    EXPECT_TRUE(saved.hasKey(std::u16string(KivGraphics::kConfigSection), u"videoModeWidth"));
}

// Only debugCode 58291 unlocks the engine. Locked, the file's debugLevel 7 is dropped to 0, and no
// leak report is written.
TEST_F(KivEngineTest, DebugCodeUnlocksTheDebugLevelAndTheLeakReport)
{
    struct Case {
        const char* configuration;
        bool bLocked;
        int debugLevel;
    };
    const Case cases[] = {
        {"[Kiv]\r\ndebugLevel=7\r\ndebugCode=1\r\n", true, 0},
        {"[Kiv]\r\ndebugLevel=2\r\ndebugCode=58291\r\n", false, 2},
        {"[Kiv]\r\ndebugLevel=2\r\ndebugCode=58290\r\n", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        writeUserConfiguration(c.configuration);
        start();
        EXPECT_EQ(engine->bDebugLocked, c.bLocked);
        EXPECT_EQ(engine->debugLevel, c.debugLevel);
        Journal journal;
        // This object is still alive when the engine stops, so an unlocked engine lists it as a
        // KivBase before the clean-exit line.
        JournalingObject leftOver(journal, "left over");
        stop();
        std::vector<std::string> teardown = loggedBy("Kiv::~Kiv");
        auto report = std::find(teardown.begin(), teardown.end(), "Objects still allocated (memory leaks?):");
        if (c.bLocked) {
            EXPECT_EQ(report, teardown.end());
        } else {
            ASSERT_NE(report, teardown.end());
            EXPECT_EQ(std::vector<std::string>(report + 1, teardown.end()),
                      (std::vector<std::string>{"KivBase", "Done. Clean exit."}));
        }
    }
}

TEST_F(KivEngineTest, TeardownLogsItsNumberedStepsAndEndsTheLog)
{
    start();
    Journal journal;
    JournalingObject root(journal, "root");
    root.clock = &clock;
    root.workSeconds = 0.004;
    // Three frames of 4 ms work each give the "avg=4.0ms" in the teardown summary.
    for (int i = 0; i < 3; ++i)
        engine->frame(&root);
    stop();
    EXPECT_EQ(loggedBy("Kiv::~Kiv"), (std::vector<std::string>{"Initiating shutdown...",
                                                                "Rendered 3 frames, avg=4.0ms.", "1...", "2...", "3...", "4...", "5...", "6...",
                                                                "7...", "8...", "9...", "10...", "11...", "12...", "13...", "14...",
                                                                "Done. Clean exit."}));
    EXPECT_EQ(logged().back(), "Kiv::~Kiv(): Done. Clean exit.");
    // Each part is gone by the time its step is logged as done.
    std::vector<std::string> texts = logged();
    auto stepAt = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text); };
    // Each part's destructor logs between the step that starts it and the next step.
    EXPECT_LT(stepAt("Kiv::~Kiv(): 9..."), stepAt("ResourceManager::~ResourceManager(): Destroying 0 resources."));
    EXPECT_LT(stepAt("ResourceManager::~ResourceManager(): Destroying 0 resources."), stepAt("Kiv::~Kiv(): 10..."));
    EXPECT_LT(stepAt("Kiv::~Kiv(): 11..."), stepAt("FileManager::~FileManager(): 0 opened WAD files."));
}

TEST_F(KivEngineTest, ModeChangesGoOneLevelAtATimeAndTellEveryLiveObject)
{
    struct Case {
        int from;
        int to;
        std::string requestLine;
        std::vector<std::string> steps;
        Journal notified;
    };
    // A change moves one level at a time, so 3 to 1 passes through 2. Every live object is told at
    // each step, and a change to the same mode logs only the request and completion lines.
    const Case cases[] = {
        {MODE_OK, MODE_FROZEN, "Change request from 3 to 1 (t=0.002).", {"3 to 2", "2 to 1"},
         {"a 3->2", "b 3->2", "a 2->1", "b 2->1"}},
        {MODE_FROZEN, MODE_OK, "Change request from 1 to 3 (t=0.002).", {"1 to 2", "2 to 3"},
         {"a 1->2", "b 1->2", "a 2->3", "b 2->3"}},
        {MODE_PAUSED, MODE_PAUSED, "Change request from 2 to 2 (t=0.002).", {}, {}},
    };
    start();
    Journal journal;
    JournalingObject first(journal, "a");
    JournalingObject second(journal, "b");
    // The count covers all live objects, not only a and b, and is read once they both exist.
    int live = LiveObjectNode::liveObjects().countChildren();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        engine->kivMode = c.from;
        journal.clear();
        markLog();
        engine->changeKIVmode(c.to);
        EXPECT_EQ(engine->kivMode, c.to);
        EXPECT_EQ(journal, c.notified);

        std::vector<std::string> expected = {c.requestLine};
        for (const std::string& step : c.steps) {
            expected.push_back("Changing mode from " + step + ".");
            expected.push_back("Notifying " + std::to_string(live) + " objects.");
        }
        expected.push_back("Mode change complete.");
        EXPECT_EQ(loggedBy("Kiv::changeKIVmode"), expected);
    }
}

TEST_F(KivEngineTest, ModeChangesAreRefusedDuringShutdown)
{
    start();
    engine->bShuttingDown = true;
    markLog();
    engine->changeKIVmode(MODE_FROZEN);
    EXPECT_EQ(engine->kivMode, MODE_OK);
    EXPECT_EQ(loggedBy("Kiv::changeKIVmode"),
              (std::vector<std::string>{"Change request from 3 to 1 (t=0.002).", "Shutdown in progress -- ignoring."}));
    // Cleared again so the fixture's teardown runs with the flag off.
    engine->bShuttingDown = false;
}

TEST_F(KivEngineTest, LosingFocusPausesInOneFrameAndTicksOnlyWhenAskedTo)
{
    for (bool bTickWhilePaused : {false, true}) {
        SCOPED_TRACE(bTickWhilePaused ? "ticking while paused" : "not ticking while paused");
        start();
        engine->bTickWhilePaused = bTickWhilePaused;
        Journal journal;
        JournalingObject root(journal, "root");
        engine->frame(&root);
        ASSERT_EQ(engine->frameCounter, 1);

        engine->bWindowHasFocus = false;
        journal.clear();
        int presentsBefore = presents();
        // The frame that notices the lost focus only switches the engine from OK to PAUSED. It
        // neither ticks nor presents.
        engine->frame(&root);  // the frame that changes the mode does nothing else
        EXPECT_EQ(engine->kivMode, MODE_PAUSED);
        EXPECT_EQ(journal, Journal{"root 3->2"});
        EXPECT_EQ(presents(), presentsBefore);

        journal.clear();
        double physicalBefore = engine->pTimeKeeper->getPhysicalTime();
        double engineBefore = engine->pTimeKeeper->getTime();
        for (int i = 0; i < 4; ++i)
            engine->frame(&root);
        double physicalSpan = engine->pTimeKeeper->getPhysicalTime() - physicalBefore;
        double engineSpan = engine->pTimeKeeper->getTime() - engineBefore;
        EXPECT_EQ(presents(), presentsBefore + 4);  // the picture stays up either way
        if (bTickWhilePaused) {
            EXPECT_EQ(engine->frameCounter, 5);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "root tick"), 4);
            // Full rate: only the frame period passes, and the game's time with it.
            EXPECT_LT(physicalSpan, 0.01);
            EXPECT_DOUBLE_EQ(engineSpan, physicalSpan);
        } else {
            EXPECT_EQ(engine->frameCounter, 1);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "root tick"), 0);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "root render"), 4);
            // Half a second asleep per frame, none of it given to the game.
            EXPECT_NEAR(physicalSpan, 2.0, 1e-6);
            EXPECT_DOUBLE_EQ(engineSpan, 0.0);
        }

        engine->bWindowHasFocus = true;
        int counter = engine->frameCounter;
        // The first frame with focus back only returns the engine to OK without counting; the next
        // frame counts.
        engine->frame(&root);
        EXPECT_EQ(engine->kivMode, MODE_OK);
        EXPECT_EQ(engine->frameCounter, counter);
        engine->frame(&root);
        EXPECT_EQ(engine->frameCounter, counter + 1);
        stop();
    }
}

TEST_F(KivEngineTest, ResetRequestFreezesAndFocusThawsThroughPaused)
{
    struct Case {
        const char* name;
        bool bTickWhilePaused;
        bool bFocused;  // when the request is made
        Journal freezing;
    };
    // A running engine steps down 3→2→1. One already paused without focus, and ticking, needs only
    // 2→1.
    const Case cases[] = {
        {"running", false, true, {"root 3->2", "root 2->1"}},
        // A network game without focus keeps ticking; its request freezes too
        // rather than ending the program.
        {"paused and ticking", true, false, {"root 2->1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        engine->bTickWhilePaused = c.bTickWhilePaused;
        Journal journal;
        JournalingObject root(journal, "root");
        engine->bWindowHasFocus = c.bFocused;
        engine->frame(&root);

        journal.clear();
        engine->pKivGraphics->bResetRequested = true;
        engine->frame(&root);
        EXPECT_EQ(engine->kivMode, MODE_FROZEN);
        EXPECT_FALSE(engine->pKivGraphics->bResetRequested);
        // Only the journal's tail is compared, because the same frame may also have ticked or
        // rendered.
        EXPECT_EQ(std::vector<std::string>(journal.end() - std::ptrdiff_t(c.freezing.size()), journal.end()),
                  c.freezing);

        // Without focus a frozen engine only sleeps.
        engine->bWindowHasFocus = false;
        journal.clear();
        graphics.calls.clear();
        double before = engine->pTimeKeeper->getPhysicalTime();
        engine->frame(&root);
        EXPECT_EQ(engine->kivMode, MODE_FROZEN);
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(graphics.calls.empty());
        // A frozen engine without focus spends the frame asleep for 0.1 s and touches neither the
        // objects nor the graphics.
        EXPECT_NEAR(engine->pTimeKeeper->getPhysicalTime() - before, 0.1, 1e-6);

        // With focus the presentation is restored, which takes the engine to paused;
        // the next frame runs again.
        engine->bWindowHasFocus = true;
        markLog();
        engine->frame(&root);
        EXPECT_EQ(engine->kivMode, MODE_PAUSED);
        EXPECT_FALSE(loggedBy("KivGraphics::restorePresentation").empty());
        EXPECT_EQ(journal, Journal{"root 1->2"});
        int counter = engine->frameCounter;
        engine->frame(&root);
        EXPECT_EQ(engine->kivMode, MODE_OK);
        engine->frame(&root);
        EXPECT_EQ(engine->frameCounter, counter + 1);
        stop();
    }
}

TEST_F(KivEngineTest, F9SavesOneScreenshotPerPressAndRightShiftMakesItATarga)
{
    // The screenshots in the data folder, by name, oldest first.
    auto screenshots = [] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(wideToUtf8(getUserDataFolder()))) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("QZ7 ") && !name.ends_with(".log") && !name.ends_with(".cfg"))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            // Offset 24 skips "QZ7 " (4 characters) and the date and time with its space (20),
            // landing on the engine time.
            return std::stod(a.substr(24)) < std::stod(b.substr(24));  // the engine time, after the date
        });
        return names;
    };
    start();
    constexpr int kF9 = 0x43, kRightShift = 0x36, kLeftShift = 0x2A;
    struct Press {
        std::vector<int> held;
        const char* extension;
    };
    // Right shift switches the format to Targa; left shift does not.
    const Press presses[] = {{{kF9}, "bmp"}, {{kF9, kRightShift}, "tga"}, {{kF9, kLeftShift}, "bmp"}};
    engine->frame(nullptr);  // the first read acquires the keyboard
    std::vector<std::string> expected;
    for (const Press& press : presses) {
        for (int key : press.held)
            window.input.setKey(key, true);
        // Held for several frames, it still takes one picture.
        for (int i = 0; i < 4; ++i)
            engine->frame(nullptr);
        // Releasing every key between presses lets the next F9 count as a new press.
        window.input.keys.fill(0);
        engine->frame(nullptr);
        expected.push_back(press.extension);
    }
    std::vector<std::string> names = screenshots();
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(std::regex_match(names[i], std::regex(R"(QZ7 \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d \d+\.\d{3}\.)" +
                                                          expected[i])))
            << names[i];
    }
}

TEST_F(KivEngineTest, NoNetworkRoleRunsAfterTheFramesTick)
{
    start();
    int marker = 0;
    // The marker only gives THEROLE an address other than null; after one frame the engine has
    // reset it to null.
    engine->pKivNetwork->THEROLE = reinterpret_cast<NetRole*>(&marker);
    KivBase root;
    engine->frame(&root);
    EXPECT_EQ(engine->pKivNetwork->THEROLE, nullptr);
}

TEST(KivScreenshotTest, NamesTheFileByGameDateAndEngineTime)
{
    struct Case {
        int64_t utcSeconds;
        double engineTime;
        bool bTarga;
        const char16_t* expected;
    };
    const Case cases[] = {
        {0, 12.3456, false, u"/data/QZ7 1970-01-01 00.00.00 12.346.bmp"},
        {1700000000, 0.0, true, u"/data/QZ7 2023-11-14 22.13.20 0.000.tga"},
    };
    // The name is "QZ7 ", then the UTC date and time with dots, then the engine time rounded to
    // three decimals (12.3456 gives 12.346), then the extension chosen by bTarga.
    for (const Case& c : cases)
        EXPECT_EQ(Kiv::screenshotPath(u"/data/", c.utcSeconds, c.engineTime, c.bTarga), c.expected);
}

// The first argument is in milliseconds, but only whole seconds count: 7000 and 7999 both fall in
// second 7, so with the other inputs equal the seeds match.
TEST(KivRandomSeedTest, ProgramsStartedInTheSameSecondDrawDifferently)
{
    // Same second, same counter: only the process differs.
    EXPECT_NE(Kiv::startUpRandomSeed(7000, 100, 123456789), Kiv::startUpRandomSeed(7999, 101, 123456789));
    // Same second and process: the counter (nanoseconds) differs by one.
    EXPECT_NE(Kiv::startUpRandomSeed(7000, 100, 123456789), Kiv::startUpRandomSeed(7000, 100, 123456790));
    // Nothing but the clock's milliseconds within the second changed.
    EXPECT_EQ(Kiv::startUpRandomSeed(7000, 100, 5), Kiv::startUpRandomSeed(7999, 100, 5));
}
