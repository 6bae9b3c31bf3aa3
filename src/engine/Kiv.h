#pragma once
// The engine object: one instance, reached everywhere through kiv, owner of
// every engine part and of the engine's flags. Code that also runs without an
// engine (tools, tests) takes the flags' defaults when kiv is null.
//
// The engine builds its parts in a fixed order, each able to use the ones
// built before it, and tears them down in a fixed, logged order. It runs one
// frame per idle step of the window, in one of three modes (EngineMode.h).

#include "core/EngineMode.h"
#include "core/KivCore.h"
#include "core/RuntimeClass.h"
#include "engine/FrameStats.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Console;
class Context;
class ErrorManager;
class FileManager;
class FontGDI;
class KivAudio;
class KivBase;
class KivGraphics;
class KivInput;
class KivNetwork;
class Language;
class Logger;
class MemoryIniFile;
class PointerDispatcher;
class ResourceManager;
class TimeKeeper;
struct PlatformServices;

class Kiv : public RuntimeObject, public KivCore {
public:
    KIV_DECLARE_CLASS()

    // An engine with no parts: only its flags, for code that reads them
    // (tools, and tests of single parts). It logs nothing and saves nothing.
    Kiv();
    // The whole engine on these platform objects; becomes kiv before its
    // first part is built. Any part that fails to start ends the program.
    explicit Kiv(PlatformServices& platform);
    // Saves the user configuration and tears the parts down, the log last.
    ~Kiv() override;

    Kiv(const Kiv&) = delete;
    Kiv& operator=(const Kiv&) = delete;

    // One frame: the mode check, then (unless the mode changed) ticking and
    // drawing root, which may be null, and presenting.
    void frame(KivBase* root);
    // Moves the mode to newMode one level at a time, telling the graphics
    // device and then every live object of each step.
    void changeKIVmode(int newMode);
    // Seconds between the last two frame waits; developers speed time up
    // five times with F11 held, or slow it down ten times with F10.
    double getFrameDelta() const override;

    // Logs the machine's description: operating system, memory and the tree
    // of running processes. Names the operating system in osName.
    void dumpSystemInfo();

    // Has the graphics device and the audio object store their settings,
    // stores the chosen language, and writes the user configuration; false,
    // writing nothing, where another game saves in the data folder.
    bool saveConfiguration();

    static std::u16string getConfigFileName();
    static std::u16string getConfigPath();
    static std::u16string getStaticConfigFileName();
    static std::u16string getStaticConfigPath();

    // Where a screenshot taken now goes: the data folder, the game's name,
    // the UTC date and the engine time; TGA or BMP.
    std::u16string getScreenshotPath(bool bTarga);
    // F9 newly pressed: a screenshot is taken this frame; with the right
    // Shift held it is a TGA, whose alpha pass some backdrops sit out.
    static bool isScreenshotFrame(const KivInput& input);
    static bool isTargaScreenshotFrame(const KivInput& input);
    // The same from its parts, for any moment.
    static std::u16string screenshotPath(const std::u16string& dataFolder, int64_t utcSeconds, double engineTime,
                                         bool bTarga);

    // The generator's first state: whole seconds of the millisecond clock,
    // mixed with the process id and the counter's low bits, so that programs
    // started in the same second (a server and its clients on one machine)
    // make different choices.
    static uint32_t startUpRandomSeed(int64_t milliseconds, uint32_t processId, int64_t counter);

    // The lines of the machine's description are logged under this name.
    static constexpr std::u16string_view kSystemInfoLogName = u"Kiv::dumpSystemInfo";
    // The user configuration's [Kiv] warning, written when missing.
    static constexpr std::u16string_view kConfigWarning =
        u"Do NOT modify this file unless you are explicitly instructed to do so!";
    // The configured debugCode that unlocks the debug features.
    static constexpr int32_t kDebugAccessCode = 58291;
    // Languages are numbered 0 to 7; a static singleLanguage beyond that means the first.
    static constexpr int32_t kLanguageCount = 8;

    PlatformServices* pPlatform = nullptr;
    std::unique_ptr<Logger> pLogger;
    std::unique_ptr<ErrorManager> pErrorManager;
    std::unique_ptr<KivInput> pKivInput;
    std::unique_ptr<KivGraphics> pKivGraphics;
    std::unique_ptr<KivAudio> pKivAudio;
    std::unique_ptr<KivNetwork> pKivNetwork;
    std::unique_ptr<FileManager> pFileManager;
    std::unique_ptr<ResourceManager> pResourceManager;
    std::unique_ptr<Console> pConsole;
    // "Arial" 12: the console's and the debug overlay's font.
    std::unique_ptr<FontGDI> pDebugFont;
    std::unique_ptr<PointerDispatcher> pPointerDispatcher;
    std::unique_ptr<Language> pLanguage;

    // The operating system's name, as the system gives it ("Linux").
    std::u16string osName = u"<unknown>";
    // -2: none chosen yet (the loader detects the system's); -1: ask at the
    // next start; 0 to 7: the language. Written back at shutdown; a restart
    // hands it to the next engine.
    int32_t defaultLanguage = 0;
    // Frames keep ticking without focus (network games need it).
    bool bTickWhilePaused = false;
    // The rate of the last ticking frame.
    double fps = 0.0;
    // From the static configuration: the one language the game runs in, or
    // -1 for any; which languages the selection offers; the holiday edition.
    int32_t singleLanguage = -1;
    std::u16string languageMask;
    bool bHoliday = false;
    // The phases of the current frame, the last 512 frames, and the overlay.
    FrameStats frameStats;
    // Engine time at the end of the last ticking frame's work, and the sum of
    // every frame's work.
    double lastFrameEnd = 0.0;
    double totalWorkTime = 0.0;
    int kivMode = MODE_OK;

private:
    void readStaticConfiguration();
    void readUserConfiguration();
    void frameBody(KivBase* root);
    void measureFrameWork(double tickStart, double audioSeconds);
    void drawConsoleAndOverlay();
    void saveScreenshotOnKey(KivBase* root);
    void stepMode(int newMode);
    void notifyLiveObjects(int oldMode, int newMode);
    void sleep(double seconds);
    void tearDownParts();
    void reportLeaks();
};

// The engine, or null while there is none.
extern Kiv* kiv;
