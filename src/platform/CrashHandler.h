#pragma once
// What happens when the game crashes outright (a bad memory access, a bad
// instruction, a division by zero, an abort): a text crash report and a copy
// of the log are written, then the process dies of the very same signal, so
// its exit status still says what killed it.
//
// The handler runs in a broken process: it allocates nothing, uses no stdio
// and only calls what is safe inside a signal handler. Everything it needs is
// prepared beforehand, here, as plain bytes.

#include <string>
#include <string_view>

namespace CrashHandler {

struct CrashFiles {
    std::string reportPath;    // the crash report, replaced at every crash
    std::string crashLogPath;  // where the log is copied, replaced at every crash
    std::string title;         // the report's first line: which program crashed
};

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an
// alternate stack of the calling thread, so that a stack overflow is reported
// too. Call it once, early, on the main thread. False when a path or the title
// is too long to keep (nothing is installed then) or the system refuses.
bool install(const CrashFiles& files);

// The log the handler copies to the crash log; empty for none. False, with no
// log to copy, when the path is too long to keep.
bool setLogPath(const std::string& logPath);

// Adds a line, in the log's own form, to the end of that log, with nothing
// but open(2) and write(2): the last word of a process that ends at once,
// past its logger. Nothing where there is no log or it cannot be written.
void appendToLog(std::string_view line);

}  // namespace CrashHandler
