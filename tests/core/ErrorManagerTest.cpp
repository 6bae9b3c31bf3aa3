/*
 * Tests ErrorManager's fatal path: the fixed report text, the exit with code 255, the copy of the
 * log into the crash log, the boxes shown to a player and the handling of an error raised while
 * another is handled. Each fatal case runs in an EXPECT_EXIT child, so its exit code and standard
 * error can be checked. The parent then reads the files the child left in the test's temporary
 * data home. Expected log lines and standard error patterns are built from the report text with
 * asLogged and literally.
 */
#include "core/ByteBuffer.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/Utf8.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Where each raising helper raises, for the reports' "Line:".
constexpr int kResourceErrorLine = __LINE__ + 3;
void raiseResourceError()
{
    // Must stay three lines below kResourceErrorLine, which the expected report quotes.
    KIV_ERROR(u"Could not find resource '%s'.", u"logo");
}

constexpr int kAssertionLine = __LINE__ + 4;
void assertThreeItems()
{
    int items = 2;
    // Must stay four lines below kAssertionLine; the report quotes the condition text and names
    // this function.
    KIV_ASSERT(items == 3);
}

void raiseFormattedReport()
{
    // Calls error directly with a format string, so the function, file and line come from the
    // arguments and appear exactly as given.
    ErrorManager::error(u"Error: %s\n Function: %s()\n File: %s\n Line: %d", u"Unhandled exception.",
                        u"WMhooks::doFrame", u"WMhooks", 120);
}

struct FatalCase {
    const char* name;
    void (*raise)();
    std::string report;
};

// Each case pairs a raising helper with the exact report it must produce; later tests reuse the
// first and third reports.
const FatalCase kFatalCases[] = {
    {"KIV_ERROR", raiseResourceError,
     "Error: Could not find resource 'logo'.\n Function: raiseResourceError()\n File: ErrorManagerTest\n Line: " +
         std::to_string(kResourceErrorLine)},
    {"KIV_ASSERT", assertThreeItems,
     "Error: Assertion failed.\n Statement: items == 3\n Function: assertThreeItems()\n File: ErrorManagerTest\n "
     "Line: " +
         std::to_string(kAssertionLine)},
    {"ErrorManager::error", raiseFormattedReport,
     "Error: Unhandled exception.\n Function: WMhooks::doFrame()\n File: WMhooks\n Line: 120"},
};

// A report as the log keeps it: one line, its line breaks written out.
std::string asLogged(const std::string& report)
{
    std::string line;
    for (char c : report)
        line += c == '\n' ? std::string("\\x0a") : std::string(1, c);
    return line;
}

// A pattern that matches the text literally.
std::string literally(const std::string& text)
{
    std::string pattern;
    for (char c : text) {
        // Escapes every regex metacharacter, so the parentheses and dots in reports match only
        // themselves.
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

class ErrorManagerTest : public ::testing::Test {
protected:
    std::filesystem::path crashLog() const { return ErrorManager::getCrashLogPath(); }
    std::filesystem::path log() const { return Logger::getLogPath(); }

    TemporaryDataHome dataHome;
};

}  // namespace

TEST_F(ErrorManagerTest, ReportsHaveTheirFixedForms)
{
    // The file field keeps only the base name without its extension, and the function name gets
    // trailing parentheses.
    EXPECT_EQ(ErrorManager::errorReport(u"Unknown result 8876017c", u"KivGraphics::present",
                                        "/work/src/media/KivGraphics.cpp", 42),
              u"Error: Unknown result 8876017c\n Function: KivGraphics::present()\n File: KivGraphics\n Line: 42");
    EXPECT_EQ(ErrorManager::assertionReport("pStream != nullptr", u"Logger::log", "src/engine/Logger.cpp", 7),
              u"Error: Assertion failed.\n Statement: pStream != nullptr\n Function: Logger::log()\n"
              u" File: Logger\n Line: 7");
}

TEST_F(ErrorManagerTest, LogsItsStart)
{
    Logger logger(Logger::getLogPath());
    ErrorManager errorManager;
    // The start line must be the last one logged, which needs the logger to exist before the
    // manager.
    EXPECT_EQ(logTexts(log()).back(), "ErrorManager::ErrorManager(): Starting...");
}

TEST_F(ErrorManagerTest, SourceFileNameLosesFolderAndExtension)
{
    struct Case {
        const char* path;
        const char16_t* name;
    };
    const Case cases[] = {
        {"/work/main/src/engine/Logger.cpp", u"Logger"},
        {"Logger.cpp", u"Logger"},
        {"src\\engine\\Logger.h", u"Logger"},
        {"/folder.with.dots/Makefile", u"Makefile"},
        {"archive.tar.gz", u"archive.tar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorManager::sourceFileName(c.path), c.name) << c.path;
}

TEST_F(ErrorManagerTest, CrashFilesLieInTheDataFolder)
{
    struct Case {
        std::u16string (*fileName)();
        std::u16string (*path)();
        const char16_t* expectedName;
    };
    const Case cases[] = {
        {ErrorManager::getCrashLogFileName, ErrorManager::getCrashLogPath, u"crash.QZ7.log"},
        {ErrorManager::getCrashScreenshotFileName, ErrorManager::getCrashScreenshotPath, u"crash.QZ7.jpg"},
        {getCrashDumpFileName, getCrashDumpPath, u"crash.QZ7.mdmp"},
    };
    // The expected folder is the data folder, ending with a slash.
    std::u16string folder = (dataHome.path() / "Brennock" / "QZ7" / "3.79pid").u16string() + u"/";
    EXPECT_EQ(getCrashDumpFolder(), folder);
    for (const Case& c : cases) {
        EXPECT_EQ(c.fileName(), c.expectedName);
        EXPECT_EQ(c.path(), folder + c.expectedName);
    }
}

TEST_F(ErrorManagerTest, FatalErrorLeavesCrashLogAndExits255)
{
    for (const FatalCase& c : kFatalCases) {
        SCOPED_TRACE(c.name);
        // A stale crash log is written first, so the checks below prove it was replaced.
        writeFileBytes(crashLog(), "a crash log of an earlier run");
        // The child must exit with 255 after printing the report and a newline to standard error.
        EXPECT_EXIT(
            {
                Logger logger;
                c.raise();
            },
            ::testing::ExitedWithCode(255), literally(c.report + "\n"));
        std::vector<std::string> texts = logTexts(crashLog());
        ASSERT_GE(texts.size(), 2u);
        // The report is the next to last line and the forced exit line is last; the crash log must
        // be a byte copy of the log.
        EXPECT_EQ(texts[texts.size() - 2], "ErrorManager::error(): " + asLogged(c.report));
        EXPECT_EQ(texts.back(), "ErrorManager::error(): Forced exit.");
        EXPECT_EQ(readFileBytes(crashLog()), readFileBytes(log()));
    }
}

TEST_F(ErrorManagerTest, FatalErrorWithoutALogStillReportsAndExits)
{
    // With no logger open, the report still reaches standard error and no crash log is made.
    EXPECT_EXIT(raiseResourceError(), ::testing::ExitedWithCode(255), literally(kFatalCases[0].report));
    EXPECT_FALSE(std::filesystem::exists(crashLog()));
}

// Stands in for the system's boxes: says on standard error which box it was.
void windowlessBox(const std::string& title, const std::string& text)
{
    // The patterns below show a title of "Error" followed by the report, which itself begins with
    // "Error:".
    std::fprintf(stderr, "windowless box %s: %s\n", title.c_str(), text.c_str());
}

class AnsweringDisplay : public FatalErrorDisplay {
public:
    void keepLastPicture() override {}
    void showFatalReport(const std::u16string& report) override
    {
        std::fprintf(stderr, "display box: %s\n", wideToUtf8(report).c_str());
    }
};

TEST_F(ErrorManagerTest, APlayerIsToldInAMessageBoxEvenBeforeTheGameHasAWindow)
{
    struct Case {
        const char* what;
        bool bDisplay;
        bool bSomebodyThere;
        const char* shown;  // the stderr pattern, or null: no box at all
    };
    const Case cases[] = {
        {"no window yet", false, true, "windowless box Error: Error: Could not find resource 'logo'\\."},
        {"the game's window", true, true, "display box: Error: Could not find resource 'logo'\\."},
        {"nobody to answer, no window", false, false, nullptr},
        {"nobody to answer, a window", true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs inside the death test child, so the environment, the hooks and the atexit handler
        // change only that child.
        auto raise = [&] {
            if (c.bSomebodyThere)
                unsetenv("QZ7_NO_MESSAGE_BOX");
            else
                setenv("QZ7_NO_MESSAGE_BOX", "1", 1);
            ErrorManager::setWindowlessMessageBox(windowlessBox);
            // Static, so the pointer returned by the finder stays valid after the lambda returns.
            static AnsweringDisplay display;
            ErrorManager::setDisplayFinder(c.bDisplay ? [] { return static_cast<FatalErrorDisplay*>(&display); }
                                                      : ErrorManager::DisplayFinder(nullptr));
            // Prints "exited" at exit, so the pattern for no box can prove that nothing follows
            // the report except this line.
            std::atexit([] { std::fputs("exited\n", stderr); });
            raiseResourceError();
        };
        const std::string pattern = c.shown ? std::string(c.shown) : std::string();
        // With QZ7_NO_MESSAGE_BOX set, no box appears even when a display is found.
        if (c.shown)
            EXPECT_EXIT(raise(), ::testing::ExitedWithCode(255), pattern);
        else
            EXPECT_EXIT(raise(), ::testing::ExitedWithCode(255), "^(.|\n)*Line: [0-9]+\nexited\n$");
    }
}

TEST_F(ErrorManagerTest, FatalErrorStopsTheEngineFromChangingMode)
{
    // kivCore points at a local engine; the atexit handler reads bShuttingDown after the error, so
    // the error must have set it.
    EXPECT_EXIT(
        {
            KivCore engine;
            kivCore = &engine;
            std::atexit([] { std::fputs(kivCore->bShuttingDown ? "shutting down\n" : "running on\n", stderr); });
            raiseResourceError();
        },
        ::testing::ExitedWithCode(255), "shutting down");
}

TEST_F(ErrorManagerTest, ErrorWhileHandlingAnErrorEndsAtOnce)
{
    // A second error comes from the exit of the first, with a second log open.
    // Starting over would log "Forced exit." again and copy the second log
    // over the crash log of the first.
    EXPECT_EXIT(
        {
            Logger logger;
            std::atexit([] {
                new Logger((std::filesystem::path(getUserDataFolder()) / "second.log").u16string());
                raiseFormattedReport();
            });
            raiseResourceError();
        },
        ::testing::ExitedWithCode(255), literally(kFatalCases[0].report + "\n" + kFatalCases[2].report + "\n"));
    // The crash log still ends with the first error's forced exit and matches the first log.
    std::vector<std::string> crashTexts = logTexts(crashLog());
    ASSERT_FALSE(crashTexts.empty());
    EXPECT_EQ(crashTexts.back(), "ErrorManager::error(): Forced exit.");
    EXPECT_EQ(readFileBytes(crashLog()), readFileBytes(log()));
    std::vector<std::string> secondTexts = logTexts(std::filesystem::path(getUserDataFolder()) / "second.log");
    ASSERT_FALSE(secondTexts.empty());
    // The nested error is logged to the second log with its own prefix, and with no second forced
    // exit line.
    EXPECT_EQ(secondTexts.back(),
              "ErrorManager::error(): Error while handling an error: " + asLogged(kFatalCases[2].report));
}

TEST_F(ErrorManagerTest, CrashLeavesReportAndCrashLogAndDiesOfItsSignal)
{
    // A stale report and crash log are written first, so both checks prove they were rewritten.
    std::filesystem::path report = getCrashDumpPath();
    writeFileBytes(report, "a report of an earlier crash");
    writeFileBytes(crashLog(), "a crash log of an earlier run");
    // The child must die of SIGSEGV itself, after the handler has written the report and the crash
    // log.
    crashInChild(installCrashHandler,
                 [] {
                     Logger logger;
                     logger.log(u"last words before the crash");
                     std::raise(SIGSEGV);
                 },
                 SIGSEGV);
    // The dump starts with a text header that names the signal by number and by name.
    EXPECT_TRUE(readFileBytes(report).starts_with("QZ7 v3.79pid.d crash report\nSignal: " +
                                                  std::to_string(SIGSEGV) + " (SIGSEGV)\n"));
    EXPECT_EQ(logTexts(crashLog()).back(), "last words before the crash");
    EXPECT_EQ(readFileBytes(crashLog()), readFileBytes(log()));
}

namespace {

// The call stands on one line: compilers differ on the line of a call that
// spans several.
constexpr int kPlayerErrorLine = __LINE__ + 4;
void raiseDamagedArchive()
{
    // fatalText supplies the player's wording for a damaged archive; the format string and its
    // arguments give the developer detail.
    const std::u16string shown = ErrorManager::fatalText(FatalText::DamagedArchive, u"/games/QZ7.dat");
    // Must stay four lines below kPlayerErrorLine, which the detail report quotes.
    KIV_FATAL_FOR_PLAYER(shown, u"WAD %s is damaged: %s.", u"/games/QZ7.dat", u"no version");
}

}  // namespace

// The box says what is wrong in words; the log and standard error keep the
// detail a developer needs beside it.
TEST_F(ErrorManagerTest, ThePlayerReadsWordsAndTheLogKeepsTheDetail)
{
    const std::string shown = "The game file /games/QZ7.dat is damaged. Please install the game again.";
    const std::string detail = "Error: WAD /games/QZ7.dat is damaged: no version.\n Function: raiseDamagedArchive()\n"
                               " File: ErrorManagerTest\n Line: " +
                               std::to_string(kPlayerErrorLine);
    // The whole of standard error is anchored: the player text, then the detail report, then the
    // windowless box carrying only the player text.
    EXPECT_EXIT(
        {
            unsetenv("QZ7_NO_MESSAGE_BOX");
            ErrorManager::setWindowlessMessageBox(windowlessBox);
            ErrorManager::setDisplayFinder(nullptr);
            Logger logger;
            raiseDamagedArchive();
        },
        ::testing::ExitedWithCode(255), "^" + literally(shown + "\n" + detail + "\nwindowless box Error: " + shown + "\n") + "$");
    std::vector<std::string> texts = logTexts(crashLog());
    ASSERT_GE(texts.size(), 3u);
    // The log holds the player text, then the detail, then the forced exit, as its last three
    // lines.
    EXPECT_EQ(texts[texts.size() - 3], "ErrorManager::error(): " + shown);
    EXPECT_EQ(texts[texts.size() - 2], "ErrorManager::error(): " + asLogged(detail));
    EXPECT_EQ(texts.back(), "ErrorManager::error(): Forced exit.");
}
