/*
 * Tests Logger's file format, its header, how it cleans text, the function names added by KIV_LOG,
 * its fallback to standard error, the crash log copy, which logger is active, and holding a log
 * file for one run. A ManualClock sets the times behind each line's millisecond prefix. TearDown
 * clears the global command-line arguments, so arguments set in one test never show in another's
 * header. Each test logs inside a temporary data home, so paths such as the crash log and the
 * default log land there.
 */
#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/GameIdentity.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "platform/FileSystem.h"
#include "platform/ManualClock.h"
#include "platform/SystemInfo.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Gives KIV_LOG a known free function whose name the tests expect in front of the text.
void reportProgress()
{
    KIV_LOG(u"%d of %d done", 3, 4);
}

// Gives KIV_LOG a known member function, expected as "ProgressLoader::step()".
struct ProgressLoader {
    void step() { KIV_LOG(u"Starting..."); }
};

class LoggerTest : public ::testing::Test {
protected:
    void TearDown() override { commandLineArguments.clear(); }

    std::filesystem::path logFile() const { return dataHome.path() / "test.log"; }
    std::u16string logPath() const { return logFile().u16string(); }

    TemporaryDataHome dataHome;
    ManualClock clock;
};

}  // namespace

TEST_F(LoggerTest, FileStartsWithByteOrderMarkAndATabbedFirstLine)
{
    Logger logger(logPath(), clock);
    std::string bytes = readFileBytes(logFile());
    // The file opens with the UTF-8 byte order mark, and the first line has an empty prefix before
    // its tab. The next line already carries a "+0" count.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF\tApplication: QZ7 v3.79pid.d \r\n+0\tExecuting ")) << bytes;
}

TEST_F(LoggerTest, EveryLineEndsInCrLf)
{
    commandLineArguments = {u"-window"};
    Logger logger(logPath(), clock);
    logger.log(u"%s", u"last");
    std::string bytes = readFileBytes(logFile());
    ASSERT_TRUE(bytes.ends_with("\tlast\r\n"));
    // The byte order mark comes first, so no LF sits at offset 0 and at - 1 never underflows.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        EXPECT_EQ(bytes[at - 1], '\r') << "bare LF at byte " << at;
}

TEST_F(LoggerTest, LinePrefixCountsMillisecondsSinceThePreviousLine)
{
    // The header is written at 0 ms: only the very first line goes without a
    // count, even though its time is zero.
    struct Step {
        int64_t clockMilliseconds;
        const char16_t* text;
        const char* expectedLine;
    };
    // Each step sets the absolute clock before logging, and the prefix is the difference from the
    // previous line. 0 to 1234 gives +1234. Going back to 1000 gives +0 rather than a negative
    // count. Adding 5000000000 gives that full count with no 32-bit wrap, and one more millisecond
    // gives +1.
    const Step steps[] = {
        {0, u"same millisecond", "+0\tsame millisecond"},
        {0, u"still the same", "+0\tstill the same"},
        {1234, u"later", "+1234\tlater"},
        {1000, u"clock stepped back", "+0\tclock stepped back"},
        {1000 + 5000000000LL, u"beyond 32 bits", "+5000000000\tbeyond 32 bits"},
        {1000 + 5000000001LL, u"right after", "+1\tright after"},
    };
    Logger logger(logPath(), clock);
    for (const Step& step : steps) {
        clock.setMilliseconds(step.clockMilliseconds);
        logger.log(u"%s", step.text);
    }
    std::vector<std::string> lines = logLines(logFile());
    // The header has at least one line, so the log must exceed the step count.
    ASSERT_GE(lines.size(), std::size(steps) + 1);
    EXPECT_TRUE(lines[0].starts_with("\tApplication: "));
    // Header lines after the first fall between it and the steps' lines, and were all written at 0
    // ms.
    for (size_t i = 1; i + std::size(steps) < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("+0\t")) << lines[i];
    std::vector<std::string> tail(lines.end() - std::ptrdiff_t(std::size(steps)), lines.end());
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(tail[i], steps[i].expectedLine);
}

TEST_F(LoggerTest, HeaderDescribesTheRun)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> arguments;
        std::vector<std::string> argumentLines;
    };
    const Case cases[] = {
        {"no arguments", {}, {}},
        {"two arguments",
         {u"-window", u"a b \u00e9"},
         {"Command-line parameter: [-window]", "Command-line parameter: [a b \xC3\xA9]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commandLineArguments = c.arguments;
        std::vector<std::string> texts;
        {
            Logger logger(logPath(), clock);
            texts = logTexts(logFile());
        }
        std::vector<std::string> expected = {
            "Application: QZ7 v3.79pid.d ",
            "Executing " + SystemInfo::hostName() + "->" + SystemInfo::userName() + "->" +
                FileSystem::executablePath(),
            "Current directory: " + wideToUtf8(getCurrentDirectoryPath()),
        };
        expected.insert(expected.end(), c.argumentLines.begin(), c.argumentLines.end());
        expected.push_back("Log file: " + logFile().string());
        // One more line than expected: the log date, matched by pattern because the test does not
        // fix its value.
        ASSERT_EQ(texts.size(), expected.size() + 1);
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end() - 1), expected);
        EXPECT_TRUE(std::regex_match(texts.back(), std::regex(R"(Log date: \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d UTC)")))
            << texts.back();
    }
}

TEST_F(LoggerTest, TextIsWrittenAsUtf8)
{
    Logger logger(logPath(), clock);
    logger.log(u"caf\u00e9 %s", u"\u65e5\u672c");
    // é becomes two UTF-8 bytes and each of the two CJK characters becomes three.
    EXPECT_EQ(logTexts(logFile()).back(), "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC");
}

// A text from outside (a player's name, a server's reason) makes no line of
// its own and holds no terminal's escape sequence (standard error, where the
// log may go instead, gets the same line).
TEST_F(LoggerTest, AnEntryIsOneLineWhateverItsTextHolds)
{
    Logger logger(logPath(), clock);
    logger.log(u"Player '%s' joined.", u"Eve\r\n+0\tforged line\x1b[2J\u202e");
    logger.log(u"next");
    const std::vector<std::string> texts = logTexts(logFile());
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Player 'Eve\\x0d\\x0a+0\tforged line\\x1b[2J\\u202e' joined.");
    EXPECT_EQ(texts.back(), "next");
}

TEST_F(LoggerTest, KivLogNamesTheFunctionItIsWrittenIn)
{
    Logger logger(logPath(), clock);
    reportProgress();
    ProgressLoader().step();
    std::vector<std::string> texts = logTexts(logFile());
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "reportProgress(): 3 of 4 done");
    EXPECT_EQ(texts.back(), "ProgressLoader::step(): Starting...");
}

TEST_F(LoggerTest, LogsToStandardErrorWhenTheLogCannotOpen)
{
    // The folder does not exist, so the file cannot be opened.
    std::u16string unreachable = (dataHome.path() / "missing folder" / "test.log").u16string();
    testing::internal::CaptureStderr();
    {
        Logger logger(unreachable, clock);
        EXPECT_EQ(logger.pStream, nullptr);
        // A logger without a file still becomes the active one, so KIV_LOG lines reach standard
        // error through it.
        EXPECT_EQ(Logger::active(), &logger);
        clock.setMilliseconds(5);
        logger.log(u"kept %d", 1);
        reportProgress();
        // With no file there is nothing to copy, and lines after this call are dropped. The check
        // below shows the output ending at reportProgress.
        logger.writeCrashLog();
        logger.log(u"after the end");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(errors.starts_with("\tApplication: ")) << errors;
    EXPECT_NE(errors.find("\tLog file: " + wideToUtf8(unreachable) + "\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\tThe log file cannot be written; the log goes to standard error.\n"), std::string::npos)
        << errors;
    // Lines on standard error end in LF alone, not CRLF, and still carry the millisecond prefix.
    EXPECT_TRUE(errors.ends_with("+5\tkept 1\n+0\treportProgress(): 3 of 4 done\n")) << errors;
    EXPECT_FALSE(std::filesystem::exists(unreachable));
    EXPECT_FALSE(std::filesystem::exists(ErrorManager::getCrashLogPath()));
}

// The log opened, then the disk filled (a file-size limit in a child, which
// fails every write past it whoever runs the test): the line that failed and
// every later one reach standard error, after one line that says so; the
// file keeps what it took.
TEST_F(LoggerTest, LinesGoToStandardErrorOnceAWriteFails)
{
    const std::string errorsFile = (dataHome.path() / "errors.txt").string();
    // The lambda runs in a child process whose status comes back, so the redirected standard error
    // and the file-size limit end with the child.
    const int status = statusOfChild([&] {
        // A failed redirect exits with 2, which the status check below reports.
        if (!std::freopen(errorsFile.c_str(), "w", stderr))
            _exit(2);
        Logger logger(logPath(), clock);
        const uintmax_t opened = std::filesystem::file_size(logFile());
        // Ignoring the signal makes an oversized write fail with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // Twenty bytes past the header fit the ten-byte "+3\tshort\r\n" line, but not the longer
        // line that follows.
        rlimit limit = {rlim_t(opened + 20), rlim_t(opened + 20)};
        setrlimit(RLIMIT_FSIZE, &limit);
        clock.setMilliseconds(3);
        logger.log(u"short");
        clock.setMilliseconds(7);
        logger.log(u"a line too long for what is left of the disk");
        clock.setMilliseconds(8);
        reportProgress();
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string errors = readFileBytes(errorsFile);
    // The notice carries +0. The failed line keeps its 4 ms count from the short line at 3 ms, and
    // reportProgress at 8 ms shows +1, so the notice does not reset the count.
    EXPECT_EQ(errors, "+0\tThe log file cannot be written; the log goes to standard error.\n"
                      "+4\ta line too long for what is left of the disk\n"
                      "+1\treportProgress(): 3 of 4 done\n");
    const std::string file = readFileBytes(logFile());
    EXPECT_NE(file.find("+3\tshort\r\n"), std::string::npos) << file;
    // No line after the failure reaches the file.
    EXPECT_EQ(file.find("reportProgress"), std::string::npos) << file;
}

TEST_F(LoggerTest, CrashLogIsACopyAndTheLogClosesForGood)
{
    std::filesystem::path crashLog = ErrorManager::getCrashLogPath();
    // A stale crash log is written first, so the test can show the copy replaces it.
    writeFileBytes(crashLog, "a crash log of an earlier run");
    Logger logger(Logger::getLogPath(), clock);
    // getLogPath gives QZ7.log in the user data folder.
    EXPECT_EQ(std::filesystem::path(logger.logPath), std::filesystem::path(getUserDataFolder()) / "QZ7.log");
    logger.log(u"the last words");
    logger.writeCrashLog();
    EXPECT_EQ(logger.pStream, nullptr);
    logger.log(u"after the end");
    std::string log = readFileBytes(Logger::getLogPath());
    // The crash log is a byte-for-byte copy of the log, and nothing logged after writeCrashLog
    // reaches either file.
    EXPECT_EQ(readFileBytes(crashLog), log);
    EXPECT_TRUE(log.ends_with("\tthe last words\r\n"));
}

TEST_F(LoggerTest, LinesGoToTheNewestLoggerAlive)
{
    // Expects every logger from earlier tests to be gone.
    EXPECT_EQ(Logger::active(), nullptr);
    auto first = std::make_unique<Logger>((dataHome.path() / "first.log").u16string(), clock);
    auto second = std::make_unique<Logger>((dataHome.path() / "second.log").u16string(), clock);
    auto third = std::make_unique<Logger>((dataHome.path() / "third.log").u16string(), clock);
    EXPECT_EQ(Logger::active(), third.get());
    // Loggers may end in any order; the active one is always one still alive.
    second.reset();
    EXPECT_EQ(Logger::active(), third.get());
    third.reset();
    EXPECT_EQ(Logger::active(), first.get());
    reportProgress();
    EXPECT_EQ(logTexts(dataHome.path() / "first.log").back(), "reportProgress(): 3 of 4 done");
    first.reset();
    EXPECT_EQ(Logger::active(), nullptr);
}

// A log file is its run's from its opening to its end. Another logger on it
// (another program of the game on the same data folder, or a second one in
// this process) leaves the holder's lines whole, logs to standard error and
// says why; the data folder then counts as another game's. Once the holder
// ends, the next run takes the file and begins it anew.
TEST_F(LoggerTest, ALogHeldByAnotherRunIsLeftWholeAndTheOtherLogsToStandardError)
{
    auto holder = std::make_unique<Logger>(logPath(), clock);
    holder->log(u"the holder's line");
    // The flag is set only while a second logger is refused this file.
    EXPECT_FALSE(Logger::isDataFolderHeldByAnotherGame());
    const std::string held = readFileBytes(logFile());
    testing::internal::CaptureStderr();
    {
        Logger other(logPath(), clock);
        // The second logger on a held path gets no stream, and its lines go to standard error.
        EXPECT_EQ(other.pStream, nullptr);
        EXPECT_TRUE(Logger::isDataFolderHeldByAnotherGame());
        other.log(u"the other's line");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFileBytes(logFile()), held) << "the other logger wrote into the held log";
    EXPECT_NE(errors.find("\tAnother game writes its log to this file in this data folder: this game's log goes to "
                          "standard error.\n"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(errors.ends_with("\tthe other's line\n")) << errors;
    // The flag clears once the refused logger ends.
    EXPECT_FALSE(Logger::isDataFolderHeldByAnotherGame());
    holder->log(u"the holder goes on");
    EXPECT_EQ(logTexts(logFile()).back(), "the holder goes on");

    holder.reset();
    Logger next(logPath(), clock);
    // With the holder gone, the next logger opens the file, truncates it and writes a fresh
    // header.
    EXPECT_NE(next.pStream, nullptr);
    EXPECT_TRUE(readFileBytes(logFile()).starts_with("\xEF\xBB\xBF\tApplication: ")) << "the log was not begun anew";
    EXPECT_EQ(readFileBytes(logFile()).find("the holder"), std::string::npos);
}
