// The developer console on the whole headless engine: the key chord, typing
// and editing the command line, the command table with what it does to bad
// input, scrolling, what it draws, and the lines the network prints to it.

#include "engine/Console.h"

#include "ReplicationWorld.h"
#include "core/Logger.h"
#include "core/NetAddress.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/FontCache.h"
#include "media/FontGDI.h"
#include "media/KivGraphics.h"
#include "platform/CrashHandler.h"
#include "support/ChildProcess.h"
#include "support/HeadlessEngine.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// Only used to show that this key in place of Console::kLeftShiftKey does not complete the chord.
constexpr int kRightShiftKey = 0x36;

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest()
    {
        engine.start();
        // Cleared so pressChord can open the console; the first test sets it back to true to show
        // that a locked engine ignores the chord.
        kivEngine().bDebugLocked = false;
    }
    ~ConsoleTest() override { engine.stop(); }

    Kiv& kivEngine() { return *engine.engine; }
    Console& console() { return *kivEngine().pConsole; }
    ScriptedInputDevice& keyboard() { return engine.window.input; }

    // Holds Left Shift, presses the grave key for a frame, lets both go.
    void pressChord()
    {
        // The second frame shows both keys released, so two pressChord calls in a row count as two
        // presses, which the first test relies on to open and then close the console.
        keyboard().setKey(Console::kLeftShiftKey, true);
        keyboard().setKey(Console::kGraveKey, true);
        engine.frame();
        keyboard().setKey(Console::kGraveKey, false);
        keyboard().setKey(Console::kLeftShiftKey, false);
        engine.frame();
    }
    // Each character is seen by the frame that follows it.
    void type(std::u16string_view characters)
    {
        // One frame per character, so each onChar is handled before the next; in these tests "\b"
        // erases and "\r" runs the line.
        for (char16_t character : characters) {
            engine.input().onChar(character);
            engine.frame();
        }
    }
    void open()
    {
        console().bOpen = true;
    }

    // Console output reaches the log with a "> " prefix, as the checks on its last entry show.
    std::vector<std::string> logged() const { return logTexts(wideToUtf8(Logger::getLogPath())); }
    std::u16string lastLine() { return console().lines.empty() ? u"" : console().lines.back(); }

    HeadlessEngine engine;
};

}  // namespace

TEST_F(ConsoleTest, LeftShiftAndGraveOpenAndCloseUnlessLocked)
{
    EXPECT_FALSE(console().bOpen);
    keyboard().setKey(Console::kGraveKey, true);  // the grave key alone
    // Neither the press, the hold over two frames nor the release of the grave key alone opens the
    // console.
    engine.frames(2);
    keyboard().setKey(Console::kGraveKey, false);
    engine.frame();
    EXPECT_FALSE(console().bOpen);

    pressChord();
    EXPECT_TRUE(console().bOpen);
    pressChord();
    EXPECT_FALSE(console().bOpen);

    keyboard().setKey(kRightShiftKey, true);  // only the left Shift counts
    keyboard().setKey(Console::kGraveKey, true);
    engine.frame();
    keyboard().setKey(kRightShiftKey, false);
    keyboard().setKey(Console::kGraveKey, false);
    engine.frame();
    EXPECT_FALSE(console().bOpen);

    kivEngine().bDebugLocked = true;
    pressChord();
    EXPECT_FALSE(console().bOpen);
}

TEST_F(ConsoleTest, TypingEditsTheLineAndEnterRunsIt)
{
    type(u"hello");  // closed: nothing is taken
    EXPECT_EQ(console().inputLine, u"");

    open();
    // Worked: "\b" on the empty line does nothing, "hellp" is typed, two backspaces leave "hel",
    // and "po" gives "helpo".
    type(u"\bhellp\b\bpo");
    EXPECT_EQ(console().inputLine, u"helpo");
    type(u"\b\blo");
    EXPECT_EQ(console().inputLine, u"hello");
    // Tab, Escape and other control characters would only be boxes.
    type(u"\t\x1b\x01\x7f");
    EXPECT_EQ(console().inputLine, u"hello");
    // Enter clears the input and runs "hello", an unknown command, so the error goes to both the
    // console and the log.
    type(u"\r");
    EXPECT_EQ(console().inputLine, u"");
    EXPECT_EQ(lastLine(), u"Unknown command: hello");
    EXPECT_EQ(logged().back(), "> Unknown command: hello");

    const size_t printed = console().lines.size();
    type(u"\r");  // an empty line runs nothing
    EXPECT_EQ(console().lines.size(), printed);
}

TEST_F(ConsoleTest, AnOverlongLineStopsTakingCharacters)
{
    open();
    const std::u16string longLine(Console::kLongestInputLine, u'x');
    // After kLongestInputLine x's the line is full, so both "y" and "z" are refused rather than
    // replacing its tail.
    for (char16_t character : longLine + u"yz") {
        engine.input().onChar(character);
        engine.frame();
    }
    EXPECT_EQ(console().inputLine, longLine);
}

TEST_F(ConsoleTest, CommandsChangeTheDebugSettings)
{
    struct Case {
        std::u16string line;
        int32_t debugLevel;
        bool bLocked;
        bool bFontCache;
        std::u16string printed;  // empty: nothing printed
    };
    // As the cases show, a sign is allowed, blanks may separate name and number, trailing text is
    // ignored, and a leading blank or a doubled sign fails. Values beyond int32 such as
    // 99999999999, or -2147483649, one below the smallest int32, are refused as out of range.
    // fontcache 0 turns the cache off while fontcache 5 leaves it on, and crash3 is unknown though
    // it starts like crash.
    const Case cases[] = {
        {u"debug 7", 7, false, true, u""},
        {u"debug   -3", -3, false, true, u""},
        {u"debug+2", 2, false, true, u""},   // the blank matches none, as in scanf
        {u"debug 5 and more", 5, false, true, u""},
        {u"fontcache 0", 0, false, false, u""},
        {u"fontcache 5", 0, false, true, u""},
        {u"rel 1", 0, true, true, u""},      // locking does not stop this console
        {u"rel 0", 0, false, true, u""},
        {u"debug", 0, false, true, u"Unknown command: debug"},
        {u"debug x", 0, false, true, u"Unknown command: debug x"},
        {u"debug +-1", 0, false, true, u"Unknown command: debug +-1"},
        {u" debug 1", 0, false, true, u"Unknown command:  debug 1"},
        {u"debug 99999999999", 0, false, true, u"Number out of range: debug 99999999999"},
        {u"rel -2147483649", 0, false, true, u"Number out of range: rel -2147483649"},
        {u"crash3", 0, false, true, u"Unknown command: crash3"},
        {u"\u00e9t\u00e9 1", 0, false, true, u"Unknown command: \u00e9t\u00e9 1"},
    };
    // Every case starts from level 0, unlocked and with the font cache on, so the expected values
    // show only what that one command changed.
    for (const Case& c : cases) {
        kivEngine().debugLevel = 0;
        kivEngine().bDebugLocked = false;
        engine.graphics().bEnableFontCache = true;
        const size_t printed = console().lines.size();
        console().executeCommand(c.line);
        const std::string what = wideToUtf8(c.line);
        EXPECT_EQ(kivEngine().debugLevel, c.debugLevel) << what;
        EXPECT_EQ(kivEngine().bDebugLocked, c.bLocked) << what;
        EXPECT_EQ(engine.graphics().bEnableFontCache, c.bFontCache) << what;
        // An empty expected text means the line count must not grow; otherwise only the newest
        // line is compared.
        if (c.printed.empty())
            EXPECT_EQ(console().lines.size(), printed) << what;
        else
            EXPECT_EQ(lastLine(), c.printed) << what;
    }
}

TEST_F(ConsoleTest, FpsSetsTheFramePeriodAndRestartsTheFrameClock)
{
    // A clock of 9 s keeps the restart check below from passing merely because both times are
    // zero.
    engine.clock.setMilliseconds(9000);
    console().executeCommand(u"fps 0.02");
    EXPECT_DOUBLE_EQ(kivEngine().timer.framePeriod, 0.02);
    // Both frame-clock times equal the keeper's time, so the frame clock restarts from now.
    EXPECT_DOUBLE_EQ(kivEngine().timer.currentTime, kivEngine().pTimeKeeper->getTime());
    EXPECT_DOUBLE_EQ(kivEngine().timer.previousTime, kivEngine().timer.currentTime);
    console().executeCommand(u"fps 0");  // as fast as it can
    EXPECT_DOUBLE_EQ(kivEngine().timer.framePeriod, 0.0);

    // A period that would leave the game deaf for hours, or no number at all.
    for (std::u16string line : {u"fps 5", u"fps -0.5", u"fps 1e300", u"fps nan", u"fps inf", u"fps 1e999"}) {
        kivEngine().timer.framePeriod = 0.01;
        console().executeCommand(line);
        EXPECT_DOUBLE_EQ(kivEngine().timer.framePeriod, 0.01) << wideToUtf8(line);
        // Each rejection ends by quoting the full command and is not reported as an unknown
        // command.
        EXPECT_TRUE(lastLine().ends_with(line)) << wideToUtf8(lastLine());
        EXPECT_FALSE(lastLine().starts_with(u"Unknown")) << wideToUtf8(lastLine());
    }
    // 1e999 overflows a double, so it is refused as a number out of range rather than by the
    // frame-period check.
    EXPECT_EQ(lastLine(), u"Number out of range: fps 1e999");
    console().executeCommand(u"fps 5");
    // 5 is a valid number but exceeds 1 s, so it gets the frame-period message instead.
    EXPECT_EQ(lastLine(), u"Frame period out of range (0 to 1 s): fps 5");
}

TEST_F(ConsoleTest, CrashEndsTheGameThroughTheFatalErrorAndCrash2ThroughTheCrashHandler)
{
    // The child must exit with code 255 and print the fatal error naming the message,
    // Console::executeCommand() and the Console file.
    EXPECT_EXIT(console().executeCommand(u"crash"), testing::ExitedWithCode(255),
                "Error: Crash requested\\.\n Function: Console::executeCommand\\(\\)\n File: Console\n");
    // crash2 goes through the crash handler the program installs at start:
    // install it in the child as main does, and look for its report.
    TemporaryFolder crashFolder;
    const CrashHandler::CrashFiles files{crashFolder.file("crash.QZ7.mdmp"), crashFolder.file("crash.QZ7.log"),
                                         "QZ7"};
    // The first lambda installs the handler inside the child, the second runs crash2 there, and
    // the child is expected to die from SIGSEGV.
    crashInChild([&] { return CrashHandler::install(files); }, [this] { console().executeCommand(u"crash2"); },
                 SIGSEGV);
    EXPECT_FALSE(readFileBytes(files.reportPath).empty());
}

TEST_F(ConsoleTest, TheViewFollowsNewLinesUnlessScrolledBack)
{
    EXPECT_EQ(console().scrollLine, -1);
    open();
    keyboard().setKey(Console::kPageDownKey, true);  // nothing to scroll to
    engine.frame();
    keyboard().setKey(Console::kPageDownKey, false);
    EXPECT_EQ(console().scrollLine, -1);

    // The first print moves the view to index 0, the newest line.
    console().print(u"line %d", 0);
    EXPECT_EQ(console().scrollLine, 0);
    console().print(u"line %d", 1);
    console().print(u"line %d", 2);
    EXPECT_EQ(console().scrollLine, 2);

    keyboard().setKey(Console::kPageUpKey, true);  // one line per tick while held
    // Five ticks would move up five lines, but from index 2 the view stops at 0, the oldest.
    engine.frames(5);
    keyboard().setKey(Console::kPageUpKey, false);
    EXPECT_EQ(console().scrollLine, 0);
    console().print(u"line %d", 3);
    EXPECT_EQ(console().scrollLine, 0);

    keyboard().setKey(Console::kPageDownKey, true);
    engine.frames(9);
    keyboard().setKey(Console::kPageDownKey, false);
    EXPECT_EQ(console().scrollLine, 3);
    console().print(u"line %d", 4);
    EXPECT_EQ(console().scrollLine, 4);
    EXPECT_EQ(logged().back(), "> line 4");
}

TEST_F(ConsoleTest, KeepsTheNewestLinesOnly)
{
    for (size_t i = 0; i <= Console::kMostKeptLines; ++i)
        console().print(u"line %d", int32_t(i));
    EXPECT_EQ(console().lines.size(), Console::kMostKeptLines);
    EXPECT_EQ(console().lines.front(), u"line 1");
    EXPECT_EQ(console().scrollLine, int32_t(Console::kMostKeptLines) - 1);
}

TEST_F(ConsoleTest, ItsCameraMapsAUnitToAPicturePixel)
{
    const KivGraphics& graphics = engine.graphics();
    console().onPresentationChange();
    const Camera& camera = *console().pCamera;
    // Half the picture width lies on each side of the centre and half its height above and below,
    // one unit per pixel.
    EXPECT_FLOAT_EQ(camera.position.z, -float(graphics.pictureWidth / 2));
    EXPECT_FLOAT_EQ(camera.aspect, float(graphics.pictureHeight) / float(graphics.pictureWidth));
    EXPECT_FLOAT_EQ(console().leftEdge(), -float(graphics.pictureWidth / 2));
    EXPECT_FLOAT_EQ(console().rightEdge(), float(graphics.pictureWidth / 2));
    EXPECT_FLOAT_EQ(console().topEdge(), float(graphics.pictureHeight) / 2);
    EXPECT_FLOAT_EQ(console().bottomEdge(), -float(graphics.pictureHeight) / 2);
}

TEST_F(ConsoleTest, DrawsTheInputLineWithABlinkingCursorAndAtMost41Lines)
{
    // A text found in the debug font's cache is taken as proof that it was drawn.
    FontCache& cache = *kivEngine().pDebugFont->pCache;
    for (int i = 0; i < 50; ++i)
        console().print(u"line %d", i);
    console().inputLine = u"abc";

    console().renderFrame();  // closed: nothing
    EXPECT_EQ(cache.findText(u"line 49"), nullptr);

    open();
    struct Case {
        double time;
        std::u16string input;
    };
    // The integer part of eight times the clock: even shows the cursor.
    for (const Case& c : {Case{0.1, u"> abc_"}, Case{0.13, u"> abc"}, Case{0.25, u"> abc_"}}) {
        // Worked: 0.1 × 8 = 0.8 gives 0, even, cursor shown; 0.13 × 8 = 1.04 gives 1, odd, no
        // cursor; 0.25 × 8 = 2, even, shown again.
        kivEngine().timer.currentTime = c.time;
        console().renderFrame();
        EXPECT_NE(cache.findText(c.input), nullptr) << c.time;
    }
    for (int i = 9; i < 50; ++i)
        EXPECT_NE(cache.findText(formatString(u"line %d", i)), nullptr) << i;
    EXPECT_EQ(cache.findText(u"line 8"), nullptr);
}

TEST_F(ConsoleTest, ConnectionMessagesOfTheNetworkRolesArePrintedWithTheirTag)
{
    ReplicaClient client(nullptr, NetRole::GAME_LOCAL);
    client.connection = openLoopbackConnection(0, {});
    client.bOwnsConnection = true;
    // start prints the connecting line with the role tag C and the function name before the bar.
    client.start(NetAddress(NetAddress::kLocalhostIP, 999));
    EXPECT_EQ(lastLine(), u"     C  Client::start |   Connecting to 127.0.0.1:999");
    EXPECT_EQ(logged().back(), ">      C  Client::start |   Connecting to 127.0.0.1:999");
}
