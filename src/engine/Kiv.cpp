#include "engine/Kiv.h"

#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/GameIdentity.h"
#include "core/GlobalRandom.h"
#include "core/KivBase.h"
#include "core/LiveObjectNode.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/ResourceManager.h"
#include "core/TimeKeeper.h"
#include "core/Utf8.h"
#include "core/WideString.h"
#include "engine/Console.h"
#include "engine/InputRoleKeyboard.h"
#include "engine/KivProcessEntry.h"
#include "engine/PlatformServices.h"
#include "media/FontGDI.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/PointerDispatcher.h"
#include "net/KivNetwork.h"
#include "platform/SystemFont.h"
#include "platform/SystemInfo.h"
#include "text/Language.h"

#include <algorithm>
#include <ctime>
#include <utility>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Kiv, Kiv)

Kiv* kiv = nullptr;

namespace {

// Mode changes come from the frame, the focus hooks and the graphics device;
// their lines all carry the name of the one operation that makes them.
constexpr std::u16string_view kChangeModeLogName = u"Kiv::changeKIVmode";
constexpr std::u16string_view kShutdownLogName = u"Kiv::~Kiv";

constexpr char16_t kBanner[] = u"Pellorine QTRS -- Kiv engine";
constexpr char16_t kEngineBuildName[] = u"Kiv/Linux";

// How long a frame sleeps while there is nothing it can do.
constexpr double kFrozenUnfocusedSleep = 0.1;
constexpr double kPausedSleep = 0.5;
// A frame is never counted shorter than this, so the rate stays finite.
constexpr double kShortestFramePeriod = 0.00001;
// The frame period until the game's configuration sets its own rate.
constexpr double kStartFramePeriod = 0.001;
// The console's and the overlay's font.
constexpr int32_t kDebugFontHeight = 12;
constexpr char16_t kDebugFontFace[] = u"Arial";

template <class... Args>
void logAs(std::u16string_view function, std::u16string_view format, const Args&... args)
{
    Logger::logFrom(function, formatString(format, args...));
}

template <class... Args>
void logSystemLine(std::u16string_view format, const Args&... args)
{
    logAs(Kiv::kSystemInfoLogName, format, args...);
}

// The kernel's own fields: its version numbers mean nothing on any other scale.
void logOsVersion(const SystemInfo::OsVersion& version)
{
    logSystemLine(u"sysname: %s", utf8ToWide(version.sysname));
    logSystemLine(u"release: %s", utf8ToWide(version.release));
    logSystemLine(u"version: %s", utf8ToWide(version.version));
    logSystemLine(u"machine: %s", utf8ToWide(version.machine));
}

void logMemory(const SystemInfo::MemoryStatus& memory)
{
    logSystemLine(u"Memory information:");
    logSystemLine(u"dwMemoryLoad: %d", memory.loadPercent);
    logSystemLine(u"dwTotalPhys: %lluK", memory.totalPhysical >> 10);
    logSystemLine(u"dwAvailPhys: %lluK", memory.availablePhysical >> 10);
    logSystemLine(u"dwTotalPageFile: %lluK", memory.totalPageFile >> 10);
    logSystemLine(u"dwAvailPageFile: %lluK", memory.availablePageFile >> 10);
    logSystemLine(u"dwTotalVirtual: %lluK", memory.totalVirtual >> 10);
    logSystemLine(u"dwAvailVirtual: %lluK", memory.availableVirtual >> 10);
}

void logProcessTree(const std::vector<SystemInfo::ProcessRecord>& processes)
{
    logSystemLine(u"Process tree:");
    KivProcessEntry::buildTree(processes)->dump(u"");
}

// The engine's keys of the user configuration: a missing key gets its
// default written first, so that the next save shows every key to the player.
std::u16string configSection()
{
    return Kiv::classRecord.name;
}

std::u16string readConfigString(MemoryIniFile& configuration, const std::u16string& key, std::u16string_view value)
{
    if (!configuration.hasKey(configSection(), key))
        configuration.setString(configSection(), key, std::u16string(value));
    return configuration.getString(configSection(), key);
}

int32_t readConfigInt(MemoryIniFile& configuration, const std::u16string& key, int32_t value)
{
    if (!configuration.hasKey(configSection(), key))
        configuration.setInt(configSection(), key, value);
    return configuration.getInt(configSection(), key);
}

double readConfigDouble(MemoryIniFile& configuration, const std::u16string& key, double value)
{
    if (!configuration.hasKey(configSection(), key))
        configuration.setDouble(configSection(), key, value);
    return configuration.getDouble(configSection(), key);
}

bool readConfigBool(MemoryIniFile& configuration, const std::u16string& key, bool value)
{
    if (!configuration.hasKey(configSection(), key))
        configuration.setBool(configSection(), key, value);
    return configuration.getBool(configSection(), key);
}

}  // namespace

Kiv::Kiv() = default;

Kiv::Kiv(PlatformServices& platform) : pPlatform(&platform)
{
    // Ready by the time the debug font below asks for it.
    SystemFont::startFontconfig();
    kiv = this;
    kivCore = this;
    const Clock& clock = platform.clock();
    randomSeed = startUpRandomSeed(clock.milliseconds(), platform.processId, clock.counter());

    pLogger = platform.keptLog ? std::move(platform.keptLog) : std::make_unique<Logger>(Logger::getLogPath(), clock);
    pLogger->log(u"%s", kBanner);
    pLogger->log(u"Version: %s build %s %s", kEngineBuildName, utf8ToWide(__DATE__), utf8ToWide(__TIME__));
    dumpSystemInfo();

    pErrorManager = std::make_unique<ErrorManager>();
    pTimeKeeper = std::make_unique<TimeKeeper>(platform.sleeper, bTickWhilePaused);
    pFileManager = std::make_unique<FileManager>();
    readStaticConfiguration();
    readUserConfiguration();

    pResourceManager = std::make_unique<ResourceManager>();
    pPointerDispatcher = std::make_unique<PointerDispatcher>();
    pKivInput = std::make_unique<KivInput>(*pConfiguration, platform.window);
    pKivGraphics = std::make_unique<KivGraphics>(*pConfiguration, platform.window, platform.graphics);
    pKivInput->start();
    pKivAudio = std::make_unique<KivAudio>(*pConfiguration, platform.audio);
    pDebugFont = std::make_unique<FontGDI>(kDebugFontHeight, Vec3{1.0f, 1.0f, 1.0f}, kDebugFontFace);
    pConsole = std::make_unique<Console>();
    pKivNetwork = std::make_unique<KivNetwork>(*pConfiguration, *pTimeKeeper);
    pKivNetwork->roleKeyboard = std::make_unique<InputRoleKeyboard>(*pKivInput);
    pLanguage = std::make_unique<Language>();

    timer.start(pTimeKeeper->getTime());
    timer.framePeriod = kStartFramePeriod;
    KIV_LOG(u"Started.");
}

// The game's fixed settings lie beside the program, never in an archive.
void Kiv::readStaticConfiguration()
{
    pFileManager->bForceDisk = true;
    std::u16string path = getStaticConfigPath();
    pFileManager->verifyFile(path);
    MemoryIniFile settings(path);
    singleLanguage = settings.getInt(u"Language", u"singleLanguage");
    if (singleLanguage >= kLanguageCount)
        singleLanguage = 0;
    bHoliday = settings.getBool(u"Edition", u"bHoliday");
    ditherDepth = settings.getInt(u"Graphics", u"ditherDepth");
    languageMask = settings.getString(u"Language", u"languageMask");
}

void Kiv::readUserConfiguration()
{
    pFileManager->bForceDisk = true;
    pConfiguration = std::make_unique<MemoryIniFile>(getConfigPath());
    pFileManager->bForceDisk = false;

    MemoryIniFile& configuration = *pConfiguration;
    readConfigString(configuration, u"warning", kConfigWarning);
    debugLevel = readConfigInt(configuration, u"debugLevel", 0);
    bDebugLocked = readConfigInt(configuration, u"debugCode", 1) != kDebugAccessCode;
    if (bDebugLocked)
        debugLevel = 0;
    maxFrameDuration = readConfigDouble(configuration, u"maxFrameDuration", 0.5);
    defaultLanguage = readConfigInt(configuration, u"defaultLanguage", -2);
    if (pPlatform && pPlatform->keptLanguage)
        defaultLanguage = *std::exchange(pPlatform->keptLanguage, std::nullopt);
    bTickWhilePaused = readConfigBool(configuration, u"bTickWhilePaused", false);
}

Kiv::~Kiv()
{
    if (pPlatform) {
        KIV_LOG(u"Initiating shutdown...");
        bShuttingDown = true;
        if (frameCounter > 0)
            KIV_LOG(u"Rendered %d frames, avg=%.1lfms.", frameCounter, totalWorkTime * 1000.0 / frameCounter);
        saveConfiguration();
        tearDownParts();
        if (!bDebugLocked)
            reportLeaks();
        KIV_LOG(u"Done. Clean exit.");
        pLogger.reset();
    }
    if (kiv == this)
        kiv = nullptr;
}

// Each step logs its number before it acts; the numbers are fixed, so that
// logs of every version of the game compare line by line.
void Kiv::tearDownParts()
{
    auto step = [](int number, auto& part) {
        logAs(kShutdownLogName, u"%d...", number);
        part.reset();
    };
    step(1, pLanguage);
    step(2, pKivNetwork);
    step(3, pConsole);
    step(4, pDebugFont);
    step(5, pKivAudio);
    step(6, pKivGraphics);
    step(7, pKivInput);
    step(8, pPointerDispatcher);
    step(9, pResourceManager);
    step(10, pConfiguration);
    step(11, pFileManager);
    step(12, pTimeKeeper);
    step(13, pErrorManager);
    logAs(kShutdownLogName, u"%d...", 14);
}

void Kiv::reportLeaks()
{
    logAs(kShutdownLogName, u"Objects still allocated (memory leaks?):");
    for (BasicLink* node = LiveObjectNode::liveObjects().pFirstChild; node; node = node->pNext)
        logAs(kShutdownLogName, u"%s", static_cast<LiveObjectNode*>(node)->pOwner->getRuntimeClass()->name);
}

bool Kiv::saveConfiguration()
{
    if (Logger::isDataFolderHeldByAnotherGame()) {
        KIV_LOG(u"Not saving: another game saves in the data folder.");
        return false;
    }
    if (pKivGraphics)
        pKivGraphics->saveConfig();
    // The sound settings change the output rate for the next start; the audio
    // object is torn down only after this save.
    if (pKivAudio)
        pKivAudio->saveConfig();
    pConfiguration->setInt(configSection(), u"defaultLanguage", defaultLanguage);
    if (pConfiguration->save())
        return true;
    KIV_LOG(u"Could not write %s.", pConfiguration->path);
    return false;
}

// On OpenGL the device is never lost, so the cooperative level the frame asks
// about is always fine: the engine only freezes when the graphics device asks
// for its presentation to be restarted, and thaws as soon as it has focus.
void Kiv::frame(KivBase* root)
{
    switch (kivMode) {
    case MODE_FROZEN:
        if (!bWindowHasFocus) {
            sleep(kFrozenUnfocusedSleep);
            return;
        }
        pKivGraphics->restorePresentation(true);
        changeKIVmode(MODE_PAUSED);
        return;
    case MODE_PAUSED:
        if (bWindowHasFocus) {
            changeKIVmode(MODE_OK);
            return;
        }
        if (!bTickWhilePaused)
            sleep(kPausedSleep);
        break;
    default:
        if (!bWindowHasFocus) {
            changeKIVmode(MODE_PAUSED);
            return;
        }
        break;
    }
    frameBody(root);
}

// A paused frame that does not tick still draws the root's current picture,
// so the window is not left blank behind other windows.
void Kiv::frameBody(KivBase* root)
{
    counters = {};
    bool bTicking = kivMode == MODE_OK || (bTickWhilePaused && kivMode == MODE_PAUSED);
    double tickStart = 0.0;
    double audioSeconds = 0.0;
    if (bTicking) {
        ++frameCounter;
        pKivInput->poll();
        const double audioStart = pTimeKeeper->getTime();
        pKivAudio->update();
        tickStart = pTimeKeeper->getTime();
        audioSeconds = tickStart - audioStart;
        frameStats.stamp(FrameStats::FRAME_START, tickStart);
        frameStats.stamp(FrameStats::TICK_START, tickStart);
        if (lastFrameEnd == 0.0)
            lastFrameEnd = tickStart;
        if (root) {
            root->tick(timer.currentTime, getFrameDelta());
            pPointerDispatcher->dispatch(root);
        }
        // A role's code may have run inside the tick; none runs past it.
        pKivNetwork->THEROLE = nullptr;
        frameStats.stamp(FrameStats::AFTER_ROOT_TICK, pTimeKeeper->getTime());
        pConsole->tickFrame(0.0, 0.0);
        frameStats.stamp(FrameStats::AFTER_CONSOLE_TICK, pTimeKeeper->getTime());
    }
    pKivGraphics->clear();
    if (root)
        root->render();
    if (bTicking) {
        measureFrameWork(tickStart, audioSeconds);
        saveScreenshotOnKey(root);
        drawConsoleAndOverlay();
        frameStats.stamp(FrameStats::BEFORE_PRESENT, pTimeKeeper->getTime());
    }
    pKivGraphics->flip();
    if (bTicking) {
        frameStats.stamp(FrameStats::AFTER_PRESENT, pTimeKeeper->getTime());
        timer.wait(*pTimeKeeper);
        frameStats.stamp(FrameStats::AFTER_WAIT, pTimeKeeper->getTime());
        frameStats.finishFrame();
    }
    pKivInput->clearTypedCharacter();

    // A restart of the presentation asked for during this frame happens
    // through the frozen mode. Paused frames that tick (a network game
    // without focus) may ask too: they freeze the same way.
    if (pKivGraphics->bResetRequested) {
        changeKIVmode(MODE_FROZEN);
        pKivGraphics->bResetRequested = false;
    }
}

void Kiv::measureFrameWork(double tickStart, double audioSeconds)
{
    double now = pTimeKeeper->getTime();
    frameStats.stamp(FrameStats::AFTER_ROOT_RENDER, now);
    double work = now - tickStart;
    double period = std::max(now - lastFrameEnd, kShortestFramePeriod);
    lastFrameEnd = now;
    totalWorkTime += work;
    fps = 1.0 / period;
    frameStats.recordFrame(frameCounter, std::max(work, kShortestFramePeriod), period, audioSeconds,
                           FrameStats::ResidentMemory::now());
}

// Over the root's picture: the console, then the figures of the debug overlay.
void Kiv::drawConsoleAndOverlay()
{
    pConsole->renderFrame();
    if (debugLevel != 0)
        frameStats.drawOverlay(*this, *pDebugFont, *pConsole);
}

// One picture per press of F9, taken of the root's picture before anything
// else is drawn over it; with the right Shift held it is a TGA whose alpha is
// the coverage of what was drawn.
namespace {

constexpr int kScreenshotKey = 0x43;  // F9
constexpr int kTargaKey = 0x36;       // right Shift

}  // namespace

bool Kiv::isScreenshotFrame(const KivInput& input)
{
    return input.isNewlyPressed(kScreenshotKey);
}

bool Kiv::isTargaScreenshotFrame(const KivInput& input)
{
    return isScreenshotFrame(input) && input.isKeyDown(kTargaKey);
}

void Kiv::saveScreenshotOnKey(KivBase* root)
{
    if (!isScreenshotFrame(*pKivInput))
        return;
    pKivGraphics->saveScreenshot(root, getScreenshotPath(isTargaScreenshotFrame(*pKivInput)));
}

void Kiv::sleep(double seconds)
{
    pTimeKeeper->sleep(seconds);
}

void Kiv::changeKIVmode(int newMode)
{
    double now = pTimeKeeper ? pTimeKeeper->getTime() : 0.0;
    logAs(kChangeModeLogName, u"Change request from %d to %d (t=%.3lf).", kivMode, newMode, now);
    if (bShuttingDown) {
        logAs(kChangeModeLogName, u"Shutdown in progress -- ignoring.");
        return;
    }
    while (kivMode != newMode)
        stepMode(newMode);
    logAs(kChangeModeLogName, u"Mode change complete.");
}

void Kiv::stepMode(int newMode)
{
    int oldMode = kivMode;
    kivMode = newMode > oldMode ? oldMode + 1 : oldMode - 1;
    logAs(kChangeModeLogName, u"Changing mode from %d to %d.", oldMode, kivMode);
    if (pKivAudio)
        pKivAudio->onKIVmodeChange(oldMode, kivMode);
    if (pKivGraphics)
        pKivGraphics->onKIVmodeChange(oldMode, kivMode);
    if (pKivInput)
        pKivInput->onKIVmodeChange(oldMode, kivMode);
    notifyLiveObjects(oldMode, kivMode);
}

void Kiv::notifyLiveObjects(int oldMode, int newMode)
{
    BasicLink& liveObjects = LiveObjectNode::liveObjects();
    logAs(kChangeModeLogName, u"Notifying %d objects.", liveObjects.countChildren());
    for (BasicLink* node = liveObjects.pFirstChild; node;) {
        BasicLink* next = node->pNext;
        static_cast<LiveObjectNode*>(node)->pOwner->onKIVmodeChange(oldMode, newMode);
        node = next;
    }
}

double Kiv::getFrameDelta() const
{
    constexpr int kFasterKey = 0x57;  // F11
    constexpr int kSlowerKey = 0x44;  // F10
    double delta = KivCore::getFrameDelta();
    if (bDebugLocked || !pKivInput)
        return delta;
    if (pKivInput->isKeyDown(kFasterKey))
        return delta * 5.0;
    if (pKivInput->isKeyDown(kSlowerKey))
        return delta / 10.0;
    return delta;
}

std::u16string Kiv::getConfigFileName()
{
    return std::u16string(GAME_NAME) + u".cfg";
}

std::u16string Kiv::getConfigPath()
{
    return getUserDataFolder() + getConfigFileName();
}

std::u16string Kiv::getStaticConfigFileName()
{
    return std::u16string(GAME_NAME) + u".cfg.static";
}

std::u16string Kiv::getStaticConfigPath()
{
    return getProgramFolder() + getStaticConfigFileName();
}

std::u16string Kiv::getScreenshotPath(bool bTarga)
{
    return screenshotPath(getUserDataFolder(), int64_t(std::time(nullptr)), pTimeKeeper->getTime(), bTarga);
}

std::u16string Kiv::screenshotPath(const std::u16string& dataFolder, int64_t utcSeconds, double engineTime,
                                   bool bTarga)
{
    return formatString(u"%s%s %s %.3lf.%s", dataFolder, GAME_NAME, formatTimestamp(utcSeconds), engineTime,
                        bTarga ? u"tga" : u"bmp");
}

// splitmix64's finaliser: every input bit reaches every output bit, so ids
// and counters that differ in a low bit give unrelated seeds.
uint32_t Kiv::startUpRandomSeed(int64_t milliseconds, uint32_t processId, int64_t counter)
{
    uint64_t mixed = uint64_t(milliseconds / 1000);
    mixed ^= uint64_t(processId) << 32;
    mixed ^= uint64_t(counter) * 0x9E3779B97F4A7C15ull;
    mixed ^= mixed >> 30;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 27;
    mixed *= 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    return uint32_t(mixed ^ (mixed >> 32));
}

void Kiv::dumpSystemInfo()
{
    std::optional<SystemInfo::OsVersion> version = SystemInfo::osVersion();
    if (version && !version->sysname.empty())
        osName = utf8ToWide(version->sysname);
    logSystemLine(u"Operating system version : %s", osName);
    if (version)
        logOsVersion(*version);
    logMemory(SystemInfo::memoryStatus());
    logProcessTree(SystemInfo::processList());
}
