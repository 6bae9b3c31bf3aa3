#pragma once
// The game's log: one UTF-8 file per run in the data folder, flushed after
// every line so that it survives a crash. The first line starts with a tab;
// every later one with "+", the milliseconds since the line before, and a tab.
// When the file cannot be written (a full or read-only data folder), at its
// opening or at any later line, the lines go to standard error instead, from
// the one that failed on, so that the run still says what happened; the
// switch is said once, there.
//
// A run holds its log file from its opening to its end. A second program of
// the game on the same data folder finds it held: it leaves the first
// program's lines whole and logs to standard error, saying so.

#include "core/FileStream.h"
#include "core/FormatString.h"
#include "core/FunctionName.h"
#include "core/RuntimeClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Clock;

class Logger : public RuntimeObject {
public:
    KIV_DECLARE_CLASS()

    // Opens the log at path and writes its header. Without a file the game
    // runs on, logging to standard error. The newest logger is the one log lines go to, and the
    // one a crash copies.
    explicit Logger(const std::u16string& path = getLogPath());
    // The same, with the millisecond clock that times the lines.
    Logger(const std::u16string& path, const Clock& clock);
    ~Logger() override;

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    template <class... Args>
    void log(std::u16string_view format, const Args&... args)
    {
        if (isWriting())
            writeLine(formatString(format, args...));
    }
    // One line of text with its time prefix; control and format characters
    // in it are written out (withControlsWrittenOut).
    void writeLine(const std::u16string& text);

    // Closes the log for good (later lines are dropped) and copies it to the crash log.
    void writeCrashLog();

    // Whether lines are still written, to the file or to standard error.
    bool isWriting() const { return pStream || bToStandardError; }

    static std::u16string getLogFileName();
    static std::u16string getLogPath();

    // The log lines go to, or null while there is none.
    static Logger* active();
    // Another program of the game holds the active log, and with it the data
    // folder it lies in: nothing this run saves may go there, over what that
    // game saves.
    static bool isDataFolderHeldByAnotherGame();
    // "function(): message" into the active log.
    static void logFrom(std::u16string_view function, const std::u16string& message);

    std::u16string logPath;
    std::unique_ptr<FileStream> pStream;

private:
    void open();
    void writeHeader();
    // A line could not be written to the file: the log goes on on standard error.
    void turnToStandardError();
    static void writeToStandardError(const std::u16string& line);
    // Points the crash handler at the active log, or at none.
    static void showActiveLogToCrashHandler();

    const Clock& clock;
    int64_t lastLineMilliseconds = 0;
    bool bFirstLine = true;
    bool bToStandardError = false;  // the file could not be opened or written
    bool bHeldByAnotherGame = false;
    int fileLock = -1;  // this run's hold on its log file
    Logger* pPreviousActive;
};

// Logs a formatted message under the name of the function it is written in.
#define KIV_LOG(...) Logger::logFrom(KIV_FUNCTION_NAME, formatString(__VA_ARGS__))
