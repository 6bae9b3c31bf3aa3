#include "core/ErrorManager.h"

#include "core/DataFolder.h"
#include "core/GameIdentity.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Seam.h"
#include "core/Utf8.h"
#include "core/WideString.h"
#include "platform/CrashHandler.h"
#include "platform/Window.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(ErrorManager, ErrorManager)

namespace {

// Every line about a fatal error is logged under this name, wherever it was raised.
constexpr std::u16string_view kErrorFunction = u"ErrorManager::error";

// Set by the first fatal error, whichever thread raises it.
std::atomic<bool> handlingError{false};

void writeToStandardError(const std::u16string& report)
{
    std::fprintf(stderr, "%s\n", wideToUtf8(report).c_str());
    std::fflush(stderr);
}

// How the screen the game shows is found, while there is one.
Seam<ErrorManager::DisplayFinder> installedDisplayFinder{"ErrorManager::displayFinder", SeamBase::FilledBy::Assembly};
ErrorManager::WindowlessMessageBox windowlessMessageBox = &showMessageBoxWithoutWindow;
Seam<ErrorManager::FatalTextTranslator> installedTranslator{"ErrorManager::fatalTextTranslator",
                                                              SeamBase::FilledBy::Assembly};

// Tests and CI set this: nobody is there to close a message box.
bool nobodyToAnswer()
{
    const char* value = std::getenv("QZ7_NO_MESSAGE_BOX");
    return value && *value;
}

// The report always reaches standard error, which a player who started the
// game from the desktop never sees: a message box tells them too, in the
// game's window when it has one, else on its own. Under test nobody is there
// to close it.
void tellUser(const std::u16string& report, const std::u16string& detail)
{
    writeToStandardError(detail.empty() ? report : report + u"\n" + detail);
    if (nobodyToAnswer())
        return;
    if (FatalErrorDisplay* display = ErrorManager::getDisplay())
        display->showFatalReport(report);
    else
        windowlessMessageBox("Error", wideToUtf8(report));
}

// A second error while the first is handled (in a destructor run by exit, say)
// must not start the whole path over.
[[noreturn]] void endAfterNestedError(const std::u16string& report)
{
    Logger::logFrom(kErrorFunction, u"Error while handling an error: " + report);
    writeToStandardError(report);
    std::_Exit(ErrorManager::kExitStatus);
}

std::u16string crashFileName(std::u16string_view extension)
{
    return u"crash." + std::u16string(GAME_NAME) + u"." + std::u16string(extension);
}

}  // namespace

void ErrorManager::setDisplayFinder(DisplayFinder finder)
{
    installedDisplayFinder.fill(finder);
}

ErrorManager::DisplayFinder ErrorManager::displayFinder()
{
    return installedDisplayFinder.get();
}

FatalErrorDisplay* ErrorManager::getDisplay()
{
    return installedDisplayFinder.get() ? installedDisplayFinder.get()() : nullptr;
}

void ErrorManager::setWindowlessMessageBox(WindowlessMessageBox show)
{
    windowlessMessageBox = show;
}

ErrorManager::ErrorManager()
{
    KIV_LOG(u"Starting...");
}

void ErrorManager::fail(const std::u16string& report)
{
    failForPlayer(report, u"");
}

void ErrorManager::failForPlayer(const std::u16string& report, const std::u16string& detail)
{
    if (handlingError.exchange(true))
        endAfterNestedError(detail.empty() ? report : report + u"\n" + detail);

    Logger::logFrom(kErrorFunction, report);
    if (!detail.empty())
        Logger::logFrom(kErrorFunction, detail);
    if (kivCore)
        kivCore->bShuttingDown = true;
    if (FatalErrorDisplay* display = getDisplay())
        display->keepLastPicture();
    tellUser(report, detail);
    Logger::logFrom(kErrorFunction, u"Forced exit.");
    if (Logger* logger = Logger::active())
        logger->writeCrashLog();
    // Static destructors still run; the engine's does not, so the user
    // configuration is not saved over with the state of a broken game.
    std::exit(kExitStatus);
}

std::u16string_view ErrorManager::englishFatalText(FatalText text)
{
    switch (text) {
    case FatalText::MissingFile: return u"The game file %s is missing. Please install the game again.";
    case FatalText::FolderWhereFileShouldBe:
        return u"%s is a folder, where the game needs a file. Please install the game again.";
    case FatalText::UnreadableFile:
        return u"The game file %s cannot be read. Please check that you may read it, or install the game again.";
    case FatalText::DamagedArchive: return u"The game file %s is damaged. Please install the game again.";
    case FatalText::ArchiveOfAnotherVersion:
        return u"The game file %s belongs to another version of the game. Please install the game again.";
    case FatalText::NoFont:
        return u"No font was found to draw the game's texts (%s). Please install the fonts the game needs.";
    }
    return u"%s";
}

void ErrorManager::setFatalTextTranslator(FatalTextTranslator translate)
{
    installedTranslator.fill(translate);
}

ErrorManager::FatalTextTranslator ErrorManager::fatalTextTranslator()
{
    return installedTranslator.get();
}

std::u16string ErrorManager::fatalText(FatalText text, const std::u16string& file)
{
    const char16_t* translated = installedTranslator.get() ? installedTranslator.get()(text) : nullptr;
    std::u16string_view format = translated && *translated ? translated : englishFatalText(text);
    return formatString(format, file);
}

std::u16string ErrorManager::errorReport(const std::u16string& message, const std::u16string& function,
                                         const char* sourcePath, int line)
{
    return formatString(u"Error: %s\n Function: %s()\n File: %s\n Line: %d", message, function,
                        sourceFileName(sourcePath), line);
}

std::u16string ErrorManager::assertionReport(const char* statement, const std::u16string& function,
                                             const char* sourcePath, int line)
{
    return formatString(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                        u"Assertion failed.", utf8ToWide(statement), function, sourceFileName(sourcePath),
                        line);
}

std::u16string ErrorManager::sourceFileName(const char* sourcePath)
{
    std::u16string name = extractFileName(utf8ToWide(sourcePath));
    size_t dot = name.find_last_of(u'.');
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string ErrorManager::getCrashLogFileName()
{
    return crashFileName(u"log");
}

std::u16string ErrorManager::getCrashLogPath()
{
    return getUserDataFolder() + getCrashLogFileName();
}

std::u16string ErrorManager::getCrashScreenshotFileName()
{
    return crashFileName(u"jpg");
}

std::u16string ErrorManager::getCrashScreenshotPath()
{
    return getUserDataFolder() + getCrashScreenshotFileName();
}

std::u16string getCrashDumpFileName()
{
    return crashFileName(u"mdmp");
}

std::u16string getCrashDumpFolder()
{
    return getUserDataFolder();
}

std::u16string getCrashDumpPath()
{
    return getCrashDumpFolder() + getCrashDumpFileName();
}

bool installCrashHandler()
{
    return CrashHandler::install({wideToUtf8(getCrashDumpPath()), wideToUtf8(ErrorManager::getCrashLogPath()),
                                  wideToUtf8(getVersionString() + u"crash report")});
}
