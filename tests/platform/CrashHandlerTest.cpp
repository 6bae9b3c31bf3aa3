/*
 * Crashes child processes on purpose and checks what the crash handler leaves behind: a report
 * that opens with the title, then signal, code and address lines, a backtrace and a memory map,
 * plus a byte-exact copy of the log. The handler is installed only inside a child, so the test
 * process never carries it, and each child must still die of its own signal. Old crash files are
 * written before each crash, so the first line, the title, shows that the report is new.
 */
#include "platform/CrashHandler.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Expected as the report's first line, before any cause line.
const std::string kTitle = "QZ7 test crash report";

// A crash must not leave a core file in the build folder.
void preventCoreFile()
{
    // Soft and hard limits of zero bytes, so the kernel writes no core for any of these crashes.
    rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

void writeToBadAddress()
{
    // Page zero is not mapped, so the write faults with SEGV_MAPERR, and the report must print
    // this address padded to 16 hex digits.
    volatile int* volatile address = reinterpret_cast<volatile int*>(uintptr_t(0x10));
    *address = 1;
}

int overflowStack(int depth)
{
    // Each level keeps 4 KiB live, and adding frame[0] after the call keeps the call from being a
    // tail call, so the stack really grows.
    volatile char frame[4096];
    frame[0] = char(depth);
    // The INT_MAX bound is never reached; the stack runs out long before it.
    return depth < INT_MAX ? overflowStack(depth + 1) + frame[0] : 0;
}

// The undefined-behaviour sanitizer would stop the division before the processor faults.
__attribute__((no_sanitize("undefined"))) void divideByZero()
{
    // Both volatile: the compiler turns 1 / x into a comparison.
    volatile int dividend = 7;
    volatile int zero = 0;
    volatile int quotient = dividend / zero;
    (void)quotient;
}

// One way to crash, the signal it must end in, and the report lines expected right after the
// title.
struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    std::vector<std::string> causeLines;  // a line ending in ": " only gives the line's start
};

// Raised signals report a sending process, while hardware faults report the faulting address
// instead.
const CrashCase kCrashCases[] = {
    {"raised SIGSEGV", [] { std::raise(SIGSEGV); }, SIGSEGV,
     {"Signal: 11 (SIGSEGV)", "Code: " + std::to_string(SI_TKILL), "Sent by process: "}},
    {"write to a bad address", writeToBadAddress, SIGSEGV,
     {"Signal: 11 (SIGSEGV)", "Code: " + std::to_string(SEGV_MAPERR), "Address: 0x0000000000000010",
      "Instruction: 0x"}},
    {"stack overflow", [] { overflowStack(0); }, SIGSEGV, {"Signal: 11 (SIGSEGV)", "Code: ", "Address: 0x"}},
    {"abort", [] { std::abort(); }, SIGABRT, {"Signal: 6 (SIGABRT)", "Code: ", "Sent by process: "}},
    {"division by zero", divideByZero, SIGFPE,
     {"Signal: 8 (SIGFPE)", "Code: " + std::to_string(FPE_INTDIV), "Address: 0x"}},
    {"illegal instruction", [] { __builtin_trap(); }, SIGILL, {"Signal: 4 (SIGILL)", "Code: ", "Address: 0x"}},
    {"raised SIGBUS", [] { std::raise(SIGBUS); }, SIGBUS, {"Signal: 7 (SIGBUS)", "Code: ", "Sent by process: "}},
};

// Splits on newlines; a trailing newline adds no empty last line, and an empty text gives no
// lines. For example, "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> reportLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class CrashHandlerTest : public ::testing::Test {
protected:
    // The fixed seed makes every run the same; bytes of every value, zero and newline among them,
    // mean only an exact byte copy compares equal.
    void SetUp() override
    {
        // Bytes of every value, longer than one copy buffer.
        std::mt19937 random(7);
        for (int i = 0; i < 20000; ++i)
            logBytes += char(random() & 0xFF);
        writeFileBytes(logFile(), logBytes);
    }

    std::filesystem::path folder() const { return dataHome.path(); }
    std::filesystem::path reportFile() const { return folder() / "crash.QZ7.mdmp"; }
    std::filesystem::path crashLogFile() const { return folder() / "crash.QZ7.log"; }
    std::filesystem::path logFile() const { return folder() / "QZ7.log"; }
    CrashHandler::CrashFiles crashFiles() const { return {reportFile(), crashLogFile(), kTitle}; }

    // Installs the handler in the child and crashes it there.
    void crashChild(void (*crash)(), int signal, const std::string& logPath)
    {
        CrashHandler::CrashFiles files = crashFiles();
        EXPECT_EXIT(
            {
                preventCoreFile();
                if (!CrashHandler::install(files) || !CrashHandler::setLogPath(logPath))
                    std::exit(1);
                crash();
            },
            ::testing::KilledBySignal(signal), "");
    }

    void writeStaleCrashFiles() const
    {
        writeFileBytes(reportFile(), "a report of an earlier crash");
        writeFileBytes(crashLogFile(), "a crash log of an earlier crash");
    }

    // Any .tmp file in the folder after a crash counts as left over.
    bool temporaryFilesLeft() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            if (entry.path().extension() == ".tmp")
                return true;
        return false;
    }

    TemporaryDataHome dataHome;
    std::string logBytes;
};

}  // namespace

TEST_F(CrashHandlerTest, CrashWritesReportAndLogCopyThenDiesOfItsSignal)
{
    for (const CrashCase& c : kCrashCases) {
        SCOPED_TRACE(c.name);
        writeStaleCrashFiles();
        crashChild(c.crash, c.signal, logFile());

        std::string report = readFileBytes(reportFile());
        std::vector<std::string> lines = reportLines(report);
        // Title, the cause lines, and at least one line after them.
        ASSERT_GT(lines.size(), c.causeLines.size() + 1) << report;
        EXPECT_EQ(lines[0], kTitle);
        for (size_t i = 0; i < c.causeLines.size(); ++i) {
            const std::string& expected = c.causeLines[i];
            // Lines that end in ": " or "0x" vary from run to run, so only their start is checked,
            // and something must follow it.
            if (expected.ends_with(": ") || expected.ends_with("0x"))
                EXPECT_TRUE(lines[i + 1].starts_with(expected) && lines[i + 1].size() > expected.size())
                    << lines[i + 1];
            else
                EXPECT_EQ(lines[i + 1], expected);
        }
        size_t backtrace = report.find("\nBacktrace:\n");
        size_t memoryMap = report.find("\nMemory map:\n");
        ASSERT_NE(backtrace, std::string::npos);
        ASSERT_NE(memoryMap, std::string::npos);
        // The memory map must begin past the end of the backtrace heading, so there is at least
        // one frame line between them.
        EXPECT_GT(memoryMap, backtrace + std::string("\nBacktrace:\n").size()) << "no frames";
        EXPECT_NE(report.find("[stack]\n", memoryMap), std::string::npos);
        EXPECT_TRUE(readFileBytes(crashLogFile()) == logBytes) << "crash log differs from the log";
        EXPECT_FALSE(temporaryFilesLeft());
    }
}

TEST_F(CrashHandlerTest, WithoutALogThereIsNoCrashLog)
{
    const std::string noLogs[] = {"", (folder() / "missing.log").string()};
    for (const std::string& logPath : noLogs) {
        SCOPED_TRACE(logPath);
        // Removed first, so the check below sees only what this crash wrote.
        std::filesystem::remove(crashLogFile());
        crashChild([] { std::raise(SIGSEGV); }, SIGSEGV, logPath);
        EXPECT_TRUE(readFileBytes(reportFile()).starts_with(kTitle + "\nSignal: 11 (SIGSEGV)\n"));
        EXPECT_FALSE(std::filesystem::exists(crashLogFile()));
    }
}

// Crash files that cannot be written (their names taken by folders, or a
// disk full to the last byte, made by a file-size limit) are said on
// standard error, and the old files stay as they were.
TEST_F(CrashHandlerTest, CrashFilesThatCannotBeWrittenAreSaidAndLeaveTheOldOnes)
{
    const CrashHandler::CrashFiles files = crashFiles();
    const std::string said = "The crash file " + reportFile().string() + " could not be written.\n" +
                             "The crash file " + crashLogFile().string() + " could not be written.\n";
    // Standard error is a pipe here: the file-size limit would cut a file short.
    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    writeStaleCrashFiles();
    const int status = statusOfChild([&] {
        preventCoreFile();
        dup2(errors[1], STDERR_FILENO);
        // Ignored so that a write past the size limit fails with an error instead of killing the
        // child before it reaches SIGSEGV.
        std::signal(SIGXFSZ, SIG_IGN);
        // The 21-byte title alone is over 16 bytes, so neither crash file can be written in full.
        rlimit limit = {16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (!CrashHandler::install(files) || !CrashHandler::setLogPath(logFile()))
            std::exit(1);
        std::raise(SIGSEGV);
    });
    // The parent closes its write end, so the read loop ends once the child's copy of that end is
    // gone too.
    close(errors[1]);
    std::string written;
    char buffer[4096];
    for (ssize_t count; (count = read(errors[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, size_t(count));
    close(errors[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV);
    EXPECT_EQ(written, said);
    EXPECT_EQ(readFileBytes(reportFile()), "a report of an earlier crash");
    EXPECT_EQ(readFileBytes(crashLogFile()), "a crash log of an earlier crash");
    EXPECT_FALSE(temporaryFilesLeft());

    // Second way to fail: folders take the crash files' names.
    std::filesystem::remove(reportFile());
    std::filesystem::remove(crashLogFile());
    std::filesystem::create_directory(reportFile());
    std::filesystem::create_directory(crashLogFile());
    auto crash = [&] {
        preventCoreFile();
        if (!CrashHandler::install(files) || !CrashHandler::setLogPath(logFile()))
            std::exit(1);
        std::raise(SIGSEGV);
    };
    // Here the death test itself matches standard error against the message.
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGSEGV), said);
    EXPECT_TRUE(std::filesystem::is_directory(reportFile()));
    EXPECT_FALSE(temporaryFilesLeft());
}

TEST_F(CrashHandlerTest, RefusesWhatItCannotKeep)
{
    std::string longPath = (folder() / std::string(5000, 'x')).string();
    // Each entry has just one bad field, so each refusal comes from that field alone: a
    // 5000-character report path, a 5000-character crash log path, a 300-character title, or an
    // empty report path.
    CrashHandler::CrashFiles tooLong[] = {
        {longPath, crashLogFile(), kTitle},
        {reportFile(), longPath, kTitle},
        {reportFile(), crashLogFile(), std::string(300, 't')},
        {"", crashLogFile(), kTitle},
    };
    for (const CrashHandler::CrashFiles& files : tooLong)
        EXPECT_FALSE(CrashHandler::install(files));
    EXPECT_FALSE(CrashHandler::setLogPath(longPath));
    // An empty log path is accepted and means no crash log, as the test without a log shows.
    EXPECT_TRUE(CrashHandler::setLogPath(""));
}
