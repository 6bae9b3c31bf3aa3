#include "platform/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <string_view>
#include <ucontext.h>
#include <unistd.h>

namespace CrashHandler {

namespace {

constexpr size_t kPathCapacity = 4096;
constexpr size_t kTitleCapacity = 256;
constexpr size_t kAlternateStackBytes = 256 * 1024;
constexpr int kMaxBacktraceFrames = 64;
constexpr std::string_view kTemporarySuffix = ".tmp";
// What the logger puts before and after each line but the first: the
// milliseconds since the line before (none known here) and a tab; CR LF.
constexpr std::string_view kLogLinePrefix = "+0\t";
constexpr std::string_view kLogLineEnd = "\r\n";

struct CrashSignal {
    int number;
    const char* name;
};

constexpr CrashSignal kCrashSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};

// Text kept for the handler in a fixed, zero-terminated buffer.
template <size_t Capacity>
struct FixedText {
    static bool fits(std::string_view text)
    {
        return text.size() < Capacity && text.find('\0') == std::string_view::npos;
    }
    // The caller has checked that the text fits.
    void assign(std::string_view text)
    {
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
    }
    bool empty() const { return bytes[0] == '\0'; }

    char bytes[Capacity] = {};
};

// A file the handler writes beside its name and renames over it when whole,
// so that a crash inside the handler never leaves half a file.
struct ReplacedFile {
    static bool fits(std::string_view path)
    {
        return !path.empty() && path.size() + kTemporarySuffix.size() < kPathCapacity &&
               FixedText<kPathCapacity>::fits(path);
    }
    void assign(const std::string& path)
    {
        finalPath.assign(path);
        temporaryPath.assign(path + std::string(kTemporarySuffix));
    }

    FixedText<kPathCapacity> finalPath;
    FixedText<kPathCapacity> temporaryPath;
};

ReplacedFile reportFile;
ReplacedFile crashLogFile;
FixedText<kTitleCapacity> title;
// The log path changes while the game runs; the handler reads it only while it is whole.
FixedText<kPathCapacity> logPath;
std::atomic<bool> logPathReady{false};
std::atomic_flag crashInProgress = ATOMIC_FLAG_INIT;
alignas(16) char alternateStack[kAlternateStackBytes];

// Writes to a file descriptor with nothing but write(2).
class SignalSafeWriter {
public:
    explicit SignalSafeWriter(int fd) : fd(fd) {}

    void bytes(const char* data, size_t count)
    {
        while (count > 0) {
            ssize_t written = write(fd, data, count);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                failed = true;
                return;
            }
            data += written;
            count -= size_t(written);
        }
    }
    void text(const char* zeroTerminated) { bytes(zeroTerminated, std::strlen(zeroTerminated)); }

    void decimal(int64_t value)
    {
        char digits[24];
        size_t start = sizeof digits;
        uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
        do {
            digits[--start] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            digits[--start] = '-';
        bytes(digits + start, sizeof digits - start);
    }

    // "0x" and sixteen lower-case digits.
    void hexadecimal(uint64_t value)
    {
        char digits[18] = {'0', 'x'};
        for (int i = 17; i >= 2; --i, value >>= 4)
            digits[i] = "0123456789abcdef"[value & 15];
        bytes(digits, sizeof digits);
    }

    // Copies what is left of another file.
    void copyFrom(int source)
    {
        char buffer[4096];
        for (;;) {
            ssize_t count = read(source, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                failed = true;
            if (count <= 0)
                return;
            bytes(buffer, size_t(count));
        }
    }

    int fd;
    bool failed = false;
};

const char* signalName(int signal)
{
    for (const CrashSignal& crash : kCrashSignals)
        if (crash.number == signal)
            return crash.name;
    return "?";
}

// A file that could not be written whole is said on standard error, the one
// place left to say it.
void sayNotWritten(const ReplacedFile& file)
{
    SignalSafeWriter error(STDERR_FILENO);
    error.text("The crash file ");
    error.text(file.finalPath.bytes);
    error.text(" could not be written.\n");
}

// Writes the file through writeContent, then gives it its name.
template <class Content>
void writeReplacedFile(const ReplacedFile& file, Content writeContent)
{
    int fd = open(file.temporaryPath.bytes, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        sayNotWritten(file);
        return;
    }
    SignalSafeWriter writer(fd);
    writeContent(writer);
    bool whole = !writer.failed && fsync(fd) == 0;
    whole = close(fd) == 0 && whole;
    if (!whole || rename(file.temporaryPath.bytes, file.finalPath.bytes) != 0) {
        unlink(file.temporaryPath.bytes);
        sayNotWritten(file);
    }
}

void writeFileContent(SignalSafeWriter& writer, const char* path)
{
    int source = open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        writer.text("(unreadable)\n");
        return;
    }
    writer.copyFrom(source);
    close(source);
}

void writeCause(SignalSafeWriter& writer, int signal, const siginfo_t* info, const void* context)
{
    writer.text("Signal: ");
    writer.decimal(signal);
    writer.text(" (");
    writer.text(signalName(signal));
    writer.text(")\nCode: ");
    writer.decimal(info->si_code);
    // A positive code means the kernel raised the signal for a fault of ours;
    // otherwise someone sent it.
    if (info->si_code > 0) {
        writer.text("\nAddress: ");
        writer.hexadecimal(uint64_t(uintptr_t(info->si_addr)));
    } else {
        writer.text("\nSent by process: ");
        writer.decimal(info->si_pid);
    }
#if defined(__x86_64__)
    writer.text("\nInstruction: ");
    writer.hexadecimal(uint64_t(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]));
#else
    (void)context;
#endif
    writer.text("\n");
}

void writeReport(int signal, const siginfo_t* info, const void* context)
{
    writeReplacedFile(reportFile, [&](SignalSafeWriter& writer) {
        writer.text(title.bytes);
        writer.text("\n");
        writeCause(writer, signal, info, context);
        writer.text("Backtrace:\n");
        void* frames[kMaxBacktraceFrames];
        int frameCount = backtrace(frames, kMaxBacktraceFrames);
        backtrace_symbols_fd(frames, frameCount, writer.fd);
        writer.text("Memory map:\n");
        writeFileContent(writer, "/proc/self/maps");
    });
}

void copyLog()
{
    if (!logPathReady.load())
        return;
    // A crash before the log exists leaves no crash log, not an empty one.
    int source = open(logPath.bytes, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    writeReplacedFile(crashLogFile, [&](SignalSafeWriter& writer) { writer.copyFrom(source); });
    close(source);
}

// Lets the signal take its default course, which ends the process.
[[noreturn]] void dieOf(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: every crash signal ends the process by default
}

void onCrashSignal(int signal, siginfo_t* info, void* context)
{
    if (crashInProgress.test_and_set()) {
        // Another thread crashed first; its handler ends the process once the files are written.
        for (;;)
            pause();
    }
    writeReport(signal, info, context);
    copyLog();
    dieOf(signal);
}

bool installAlternateStack()
{
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    return sigaltstack(&stack, nullptr) == 0;
}

bool installHandlers()
{
    struct sigaction action = {};
    action.sa_sigaction = onCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // While one crash is handled the others wait; a fault inside the handler
    // then ends the process by the kernel's default action.
    sigemptyset(&action.sa_mask);
    for (const CrashSignal& crash : kCrashSignals)
        sigaddset(&action.sa_mask, crash.number);
    for (const CrashSignal& crash : kCrashSignals)
        if (sigaction(crash.number, &action, nullptr) != 0)
            return false;
    return true;
}

}  // namespace

bool install(const CrashFiles& files)
{
    if (!ReplacedFile::fits(files.reportPath) || !ReplacedFile::fits(files.crashLogPath) ||
        !FixedText<kTitleCapacity>::fits(files.title))
        return false;
    reportFile.assign(files.reportPath);
    crashLogFile.assign(files.crashLogPath);
    title.assign(files.title);
    // The first backtrace() loads the unwinder, which allocates: that happens
    // here, never inside the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);
    return installAlternateStack() && installHandlers();
}

bool setLogPath(const std::string& path)
{
    logPathReady.store(false);
    if (!FixedText<kPathCapacity>::fits(path))
        return false;
    logPath.assign(path);
    logPathReady.store(!path.empty());
    return true;
}

void appendToLog(std::string_view line)
{
    if (!logPathReady.load())
        return;
    int fd = open(logPath.bytes, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    SignalSafeWriter writer(fd);
    for (std::string_view part : {kLogLinePrefix, line, kLogLineEnd})
        writer.bytes(part.data(), part.size());
    close(fd);
}

}  // namespace CrashHandler
