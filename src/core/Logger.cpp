#include "core/Logger.h"

#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/GameIdentity.h"
#include "core/Utf8.h"
#include "core/WideString.h"
#include "platform/CrashHandler.h"
#include "platform/FileSystem.h"
#include "platform/MonotonicClock.h"
#include "platform/SystemInfo.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Logger, Logger)

namespace {

constexpr std::u16string_view kToStandardErrorLine = u"The log file cannot be written; the log goes to standard error.";
constexpr std::u16string_view kHeldByAnotherGameLine =
    u"Another game writes its log to this file in this data folder: this game's log goes to standard error.";

// The newest living logger; each one remembers the one that was active before it.
Logger* activeLogger = nullptr;

}  // namespace

Logger::Logger(const std::u16string& path) : Logger(path, MonotonicClock::instance()) {}

Logger::Logger(const std::u16string& path, const Clock& clock)
    : logPath(path), clock(clock), pPreviousActive(activeLogger)
{
    activeLogger = this;
    open();
    showActiveLogToCrashHandler();
    writeHeader();
}

Logger::~Logger()
{
    // Loggers may end in any order: unlink this one from the chain of active ones.
    if (activeLogger == this) {
        activeLogger = pPreviousActive;
    } else {
        for (Logger* newer = activeLogger; newer; newer = newer->pPreviousActive) {
            if (newer->pPreviousActive == this) {
                newer->pPreviousActive = pPreviousActive;
                break;
            }
        }
    }
    showActiveLogToCrashHandler();
    FileSystem::releaseLock(fileLock);
}

void Logger::open()
{
    pStream = std::make_unique<FileStream>(logPath, FileStream::WRITE | FileStream::IN_PLACE);
    // The file is emptied only once it is held: the holder's lines stay whole.
    // (A file that cannot be locked at all, say one that cannot be read, is
    // written all the same.)
    if (pStream->isOpen) {
        fileLock = FileSystem::lockPath(wideToUtf8(logPath));
        bHeldByAnotherGame = fileLock < 0 && FileSystem::lastErrorNumber() == EWOULDBLOCK;
    }
    if (!pStream->isOpen || bHeldByAnotherGame || !pStream->cutBackTo(0)) {
        pStream.reset();
        bToStandardError = true;
        return;
    }
    static const unsigned char byteOrderMark[] = {0xEF, 0xBB, 0xBF};
    pStream->write(byteOrderMark, sizeof byteOrderMark);
}

void Logger::writeHeader()
{
    std::u16string computer = utf8ToWide(SystemInfo::hostName());
    std::u16string user = utf8ToWide(SystemInfo::userName());
    std::u16string program = utf8ToWide(FileSystem::executablePath());
    log(u"Application: %s", getVersionString());
    log(u"Executing %s->%s->%s", computer, user, program);
    log(u"Current directory: %s", getCurrentDirectoryPath());
    for (const std::u16string& argument : commandLineArguments)
        log(u"Command-line parameter: [%s]", argument);
    log(u"Log file: %s", logPath);
    if (bHeldByAnotherGame)
        log(kHeldByAnotherGameLine);
    else if (bToStandardError)
        log(kToStandardErrorLine);
    log(u"Log date: %s UTC", formatTimestamp(int64_t(std::time(nullptr))));
}

void Logger::writeLine(const std::u16string& rawText)
{
    if (!isWriting())
        return;
    // A line break or a terminal's escape sequence in a text from outside
    // (a name, a reason, a file's contents) must not make lines of its own.
    const std::u16string text = withControlsWrittenOut(rawText);
    int64_t now = clock.milliseconds();
    std::u16string line;
    if (bFirstLine) {
        line = u"\t" + text;
        bFirstLine = false;
    } else {
        // A clock that stepped back shows no time rather than a huge one.
        int64_t elapsed = now > lastLineMilliseconds ? now - lastLineMilliseconds : 0;
        line = formatString(u"+%lu\t", elapsed) + text;
    }
    lastLineMilliseconds = now;
    if (pStream) {
        pStream->writeLine(line);
        if (pStream->flush())
            return;
        turnToStandardError();
    }
    writeToStandardError(line);
}

void Logger::turnToStandardError()
{
    // The file keeps the lines it took; this one and the later ones would be
    // lost in it.
    pStream.reset();
    bToStandardError = true;
    showActiveLogToCrashHandler();
    writeToStandardError(formatString(u"+0\t%s", kToStandardErrorLine));
}

void Logger::writeToStandardError(const std::u16string& line)
{
    std::fputs((wideToUtf8(line) + "\n").c_str(), stderr);
    std::fflush(stderr);
}

void Logger::writeCrashLog()
{
    // Standard error needs no copy; later lines are dropped all the same.
    bToStandardError = false;
    if (!pStream)
        return;
    pStream->close();
    pStream.reset();
    showActiveLogToCrashHandler();
    if (!copyFile(logPath, ErrorManager::getCrashLogPath()))
        writeToStandardError(u"The log could not be copied to " + ErrorManager::getCrashLogPath() + u".");
}

std::u16string Logger::getLogFileName()
{
    return std::u16string(GAME_NAME) + u".log";
}

std::u16string Logger::getLogPath()
{
    return getUserDataFolder() + getLogFileName();
}

Logger* Logger::active()
{
    return activeLogger;
}

bool Logger::isDataFolderHeldByAnotherGame()
{
    return activeLogger && activeLogger->bHeldByAnotherGame;
}

void Logger::logFrom(std::u16string_view function, const std::u16string& message)
{
    if (activeLogger)
        activeLogger->writeLine(std::u16string(function) + u"(): " + message);
}

void Logger::showActiveLogToCrashHandler()
{
    bool open = activeLogger && activeLogger->pStream;
    CrashHandler::setLogPath(open ? wideToUtf8(activeLogger->logPath) : std::string());
}
