#pragma once
// Where every failed assertion and every error of the game ends: the report is
// logged, the log is copied to the crash log, the user is told, and the
// program ends with exit status 255. No error of the game is recoverable.
// Crashes that no code catches end in the crash handler instead, which leaves
// a crash report and the crash log behind.

#include "core/FormatString.h"
#include "core/FunctionName.h"
#include "core/RuntimeClass.h"

#include <string>

// Fatal faults that the player can put right, told in words. Each text is a
// format whose one %s names the file (or the font) at fault.
enum class FatalText {
    MissingFile,
    FolderWhereFileShouldBe,
    UnreadableFile,
    DamagedArchive,
    ArchiveOfAnotherVersion,
    NoFont,
};
constexpr FatalText kEveryFatalText[] = {
    FatalText::MissingFile,    FatalText::FolderWhereFileShouldBe, FatalText::UnreadableFile,
    FatalText::DamagedArchive, FatalText::ArchiveOfAnotherVersion, FatalText::NoFont,
};

// What the screen does for a fatal error: the graphics device, once started,
// found through the finder the program's assembly installs; with none, the
// report reaches standard error only.
class FatalErrorDisplay {
public:
    // The last picture goes to the crash picture, and full screen is left so
    // that the desktop and the message box can be seen.
    virtual void keepLastPicture() = 0;
    // Shows the report to the player, who closes it.
    virtual void showFatalReport(const std::u16string& report) = 0;

protected:
    ~FatalErrorDisplay() = default;
};

class ErrorManager : public RuntimeObject {
public:
    KIV_DECLARE_CLASS()

    ErrorManager();

    // The exit status of a program ended by a fatal error.
    static constexpr int kExitStatus = 255;

    // How the display told of fatal errors is found; it answers null for none.
    using DisplayFinder = FatalErrorDisplay* (*)();
    static void setDisplayFinder(DisplayFinder finder);
    static DisplayFinder displayFinder();
    // The display now, or null.
    static FatalErrorDisplay* getDisplay();

    // How the report is shown while there is no display (before the graphics
    // device starts, or after it is gone): a message box of its own.
    using WindowlessMessageBox = void (*)(const std::string& title, const std::string& text);
    static void setWindowlessMessageBox(WindowlessMessageBox show);

    // Formats the report and ends the program.
    template <class... Args>
    [[noreturn]] static void error(std::u16string_view format, const Args&... args)
    {
        fail(formatString(format, args...));
    }
    // Ends the program with this report. An error raised while one is handled
    // is logged and ends the program at once.
    [[noreturn]] static void fail(const std::u16string& report);
    // Ends the program telling the player in words what went wrong and what
    // to do; the technical detail (the failed statement, the system's error
    // number) is logged and written to standard error beside it.
    [[noreturn]] static void failForPlayer(const std::u16string& playerText, const std::u16string& detail);

    // The player's text for a fault, naming the file: in the player's language
    // once the text layer has one to offer, else in English.
    static std::u16string fatalText(FatalText text, const std::u16string& file);
    // The English format of each text: all there is before a language is chosen.
    static std::u16string_view englishFatalText(FatalText text);
    // The text layer offers the format in the chosen language; null or empty
    // while it has none.
    using FatalTextTranslator = const char16_t* (*)(FatalText text);
    static void setFatalTextTranslator(FatalTextTranslator translate);
    static FatalTextTranslator fatalTextTranslator();

    // "Error: <message>\n Function: <function>()\n File: <file>\n Line: <line>".
    static std::u16string errorReport(const std::u16string& message, const std::u16string& function,
                                      const char* sourcePath, int line);
    // The same with the message "Assertion failed." and the failed statement.
    static std::u16string assertionReport(const char* statement, const std::u16string& function,
                                          const char* sourcePath, int line);
    // The source file's name without folder and extension.
    static std::u16string sourceFileName(const char* sourcePath);

    static std::u16string getCrashLogFileName();
    static std::u16string getCrashLogPath();
    static std::u16string getCrashScreenshotFileName();
    static std::u16string getCrashScreenshotPath();
};

// The crash report the crash handler writes: "crash.QZ7.mdmp" in the data folder.
std::u16string getCrashDumpFileName();
std::u16string getCrashDumpFolder();
std::u16string getCrashDumpPath();

// Prepares the crash report and the crash log for crashes that no code
// catches. The program's first act; false when the handler could not be set up.
bool installCrashHandler();

// Ends the program with an error report naming this function, file and line.
#define KIV_ERROR(...) \
    ErrorManager::fail(ErrorManager::errorReport(formatString(__VA_ARGS__), KIV_FUNCTION_NAME, __FILE__, __LINE__))

// Ends the program with a text for the player and, in the log, the detail
// with this function, file and line.
#define KIV_FATAL_FOR_PLAYER(playerText, ...)                                                               \
    ErrorManager::failForPlayer(playerText, ErrorManager::errorReport(formatString(__VA_ARGS__), KIV_FUNCTION_NAME, \
                                                                      __FILE__, __LINE__))

// Ends the program when the condition does not hold.
#define KIV_ASSERT(condition)                                                                       \
    ((condition) ? void(0)                                                                          \
                 : ErrorManager::fail(ErrorManager::assertionReport(#condition, KIV_FUNCTION_NAME, \
                                                                    __FILE__, __LINE__)))
