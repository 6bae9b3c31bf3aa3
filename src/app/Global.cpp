#include "app/Global.h"

#include "app/Loader.h"
#include "app/ShellScreens.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/GameIdentity.h"
#include "core/KeptAsideFiles.h"
#include "core/KivBase.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "core/RuntimeClassManager.h"
#include "core/TimeKeeper.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "media/AudioMixer.h"
#include "media/Context.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/TextParagraph.h"
#include "media/Texture.h"
#include "text/Language.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sound-quality setting's sample rates.
constexpr int32_t kSampleRates[] = {11025, 22050, 44100};

// What the player goes without, in a line that names the kept file.
StringId keptAsideText(KeptAsideKind kind)
{
    switch (kind) {
    case KeptAsideKind::PROFILES: return STR_KEPTASIDE_PROFILES;
    case KeptAsideKind::SETTINGS: return STR_KEPTASIDE_SETTINGS;
    case KeptAsideKind::SAVED_GAME: return STR_KEPTASIDE_SAVEDGAME;
    case KeptAsideKind::RECORDING: return STR_KEPTASIDE_RECORDING;
    }
    return STR_KEPTASIDE_RECORDING;
}

uint32_t volumeLevel(int32_t setting)
{
    return uint32_t(std::trunc(float(setting) / float(GameConfiguration::kMaxVolume) * 10000.0f));
}

}  // namespace

Global::Global()
{
    // A change of player forgets the hall-of-fame row the last game filled:
    // it was the previous player's.
    profiles.currentProfileChangedHook = [this] { lastHighScoreRank = -1; };
    bDataFolderWritable = isDataFolderWritable();
    bDataFolderOfAnotherGame = Logger::isDataFolderHeldByAnotherGame();
    bToldOfFailingSaves = !bDataFolderWritable || bDataFolderOfAnotherGame;
    if (bDataFolderOfAnotherGame)
        KIV_LOG(u"Another game saves in the data folder '%s': nothing of this run will be saved.", getUserDataFolder());
    else if (!bDataFolderWritable)
        KIV_LOG(u"The data folder '%s' cannot be written: nothing of this run will be saved.", getUserDataFolder());
}

Global::~Global()
{
    ShellScreens* screens = ShellScreens::installed();
    if (bThemesMade && screens)
        screens->deleteThemes();
    pMenuOverlay.reset();
    if (pContextManager)
        pContextManager->destroyChildren();
    pContextManager.reset();
    // The screens are gone; what the shell keeps lets go of the rest before
    // it goes.
    if (screens)
        screens->disconnectFromTheGame();
    pTitleBackdrop.reset();
    pResourceHolder.reset();
    pendingLink.clear();
}

void Global::logClasses()
{
    RuntimeClassManager* m = &RuntimeClassManager::getInstance();
    m->buildClassArray();
    // Two classes of one name would make every class index after them wrong
    // on the wire and in saved games.
    KIV_ASSERT(!m->bBadClasses);
    for (size_t index = 0; index < m->classArray.size(); ++index) {
        const RuntimeClass* record = m->classArray[index];
        Logger::logFrom(u"Global::initPreLoader",
                        formatString(u"%d (%08x): %s", int32_t(index), record->classID, record->name));
    }
}

void Global::initPreLoader()
{
    Global* global = active();
    global->logClasses();
    global->pResourceHolder = std::make_unique<KivBase>();
    FileManager::active()->useWad(getArchivePath());

    auto* progressBar = new Texture(Texture::HALVE_TO_FIT, u"gfx/gui/game/progressbar.tga");
    Loader::addSpriteFrames(progressBar, u"gui-game-progressBar");
    auto* pointer = new Texture(0, u"gfx/gui/game/mousepointer.tga");
    Loader::addSpriteFrames(pointer, u"mousePointer");

    global->pContextManager = std::make_unique<ContextManager>();
    if (ShellScreens* screens = ShellScreens::installed())
        screens->applyConfiguration(*global->pContextManager, global->configuration);
    auto* loader = new Loader;
    loader->bFinished = false;
    global->pContextManager->addChild(loader);
}

void Global::initPostLoader()
{
    Global* global = active();
    if (ShellScreens* screens = ShellScreens::installed()) {
        screens->makeThemes();
        global->bThemesMade = true;
        global->pTitleBackdrop.reset(screens->makeTitleBackdrop());
    }
    global->pMenuOverlay = std::make_unique<Context>();
    global->openMainMenu();
    if (ShellScreens* screens = ShellScreens::installed())
        screens->stackStartupScreens(*global->pContextManager);
    global->stackDataNotices();
    Logger::logFrom(u"Global::initPostLoader",
                    formatString(u"Global initialization complete at t=%.3lf sec.",
                                 kiv->pTimeKeeper->getPhysicalTime()));
}

void Global::stackKeptAsideNotice()
{
    ShellScreens* screens = ShellScreens::installed();
    const Language* language = Language::active();
    if (!screens || !language || keptAsideFiles().empty())
        return;
    // A line for each file: what the player goes without, and the name it
    // was kept under; then the folder it is in, once for each folder.
    std::u16string body = language->getText(STR_FILESKEPTASIDE_TEXT);
    std::u16string names;
    std::vector<std::u16string> folders;
    for (const KeptAsideFile& file : keptAsideFiles()) {
        const size_t nameAt = file.asidePath.find_last_of(u'/') + 1;
        const std::u16string name = file.asidePath.substr(nameAt);
        body += TextParagraph::kForcedBreak + formatString(language->getText(keptAsideText(file.kind)), name);
        names += (names.empty() ? u"" : u", ") + name;
        const std::u16string folder = file.asidePath.substr(0, nameAt);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::u16string& folder : folders)
        body += TextParagraph::kForcedBreak + formatString(language->getText(STR_KEPTASIDE_FOLDER), folder);
    screens->stackNotice(*pContextManager, language->getText(STR_FILESKEPTASIDE_TITLE), body);
    KIV_LOG(u"Told the player of the files kept aside: %s.", names);
    forgetKeptAsideFiles();
}

void Global::stackDataNotices()
{
    ShellScreens* screens = ShellScreens::installed();
    const Language* language = Language::active();
    if (!screens || !language)
        return;
    stackKeptAsideNotice();
    if (bDataFolderOfAnotherGame) {
        stackNothingSavedNotice(STR_FOLDERINUSE_TEXT);
        KIV_LOG(u"Told the player that nothing of this run will be saved: another game saves in the data folder.");
    } else if (!bDataFolderWritable) {
        stackNothingSavedNotice();
        KIV_LOG(u"Told the player that nothing of this run will be saved.");
    }
}

void Global::stackNothingSavedNotice(StringId why)
{
    ShellScreens* screens = ShellScreens::installed();
    const Language* language = Language::active();
    if (screens && language && pContextManager)
        screens->stackNotice(*pContextManager, language->getText(STR_NOTHINGSAVED_TITLE), language->getText(why));
}

void Global::tellOfFailingSaves()
{
    if (!bSavesFailing || bToldOfFailingSaves)
        return;
    stackNothingSavedNotice();
    bToldOfFailingSaves = true;
    KIV_LOG(u"Told the player that progress will not be saved: saving failed.");
}

void Global::applyConfiguration(int32_t width, int32_t height)
{
    GameConfiguration& configuration = active()->configuration;
    kiv->timer.framePeriod = 1.0 / double(configuration.maxFps);
    // The frame timer keeps engine time, which leaves out the spans the game
    // stood paused. Restarted on the physical clock it would stand ahead by
    // all of them: the next frame would wait for that target and every
    // screen's clock would then run back by as much.
    kiv->timer.start(kiv->pTimeKeeper->getTime());

    if (KivAudio* audio = kiv->pKivAudio.get()) {
        const int32_t quality = configuration.audioQuality;
        if (quality >= 0 && quality < int32_t(std::size(kSampleRates)))
            audio->frequency = kSampleRates[quality];
        AudioMixer& mixer = audio->getMixer();
        const bool bMuted = configuration.bMuteAudio;
        mixer.setConfig(AudioMixer::CONFIG_GVOL_SAMPLE, bMuted ? 0 : volumeLevel(configuration.soundVolume));
        mixer.setConfig(AudioMixer::CONFIG_GVOL_MUSIC, bMuted ? 0 : volumeLevel(configuration.musicVolume));
        mixer.setConfig(AudioMixer::CONFIG_GVOL_STREAM, bMuted ? 0 : volumeLevel(configuration.musicVolume));
    }
    if (KivGraphics* graphics = kiv->pKivGraphics.get()) {
        graphics->changePresentationParameters(width, height, configuration.bFullScreen,
                                               configuration.bAllowLetterbox, configuration.bBilinearFilter,
                                               configuration.bUseVSync);
        // Shadows under texts and frames are the high-detail look.
        graphics->bTextShadows = configuration.detailLevel >= 1;
    }
    if (ShellScreens* screens = ShellScreens::installed())
        if (ContextManager* stack = active()->pContextManager.get())
            screens->applyConfiguration(*stack, configuration);
}

bool Global::saveUserData()
{
    Global* global = active();
    if (global->bDataFolderOfAnotherGame) {
        Logger::logFrom(u"Global::saveUserData", u"Not saving: another game saves in the data folder.");
        return false;
    }
    Logger::logFrom(u"Global::saveUserData", u"Saving.");
    // Each is written whatever became of the one before.
    const bool bProfiles = global->profiles.save();
    const bool bConfiguration = global->configuration.save();
    const bool bEngine = kiv->saveConfiguration();
    const bool bSaved = bProfiles && bConfiguration && bEngine && !global->bSaveFailedMeanwhile;
    global->bSaveFailedMeanwhile = false;
    global->bSavesFailing = !bSaved;
    if (bSaved)
        global->bToldOfFailingSaves = false;
    return bSaved;
}

void Global::noteFailedSave()
{
    if (Global* global = active())
        global->bSaveFailedMeanwhile = true;
}

// Groups are counted in digits, not in characters of the text, so that a
// minus sign never gets a separator after it and a separator of any length
// still falls between groups of three.
std::u16string Global::formatGroupedNumber(int32_t value)
{
    const Language* language = Language::active();
    const std::u16string separator = language ? std::u16string(language->getText(STR_THOUSANDSEPARATOR)) : u"";
    std::u16string text = formatString(u"%d", value);
    const size_t firstDigit = value < 0 ? 1 : 0;
    for (size_t end = text.size(); end > firstDigit + 3; end -= 3)
        text.insert(end - 3, separator);
    return text;
}

uint32_t Global::randomBrightColor()
{
    // Bit 0 red, bit 1 green, bit 2 blue: which channels are full. Never
    // none, never all three.
    const uint32_t fullChannels = globalRandomInt(6) + 1;
    uint32_t colour = 0xFF000000u;
    for (int channel = 0; channel < 3; ++channel) {
        const uint32_t level = (fullChannels & (1u << channel)) ? 255u : globalRandomInt(5) * 32u;
        colour |= level << (16 - 8 * channel);
    }
    return colour;
}

Vec3 Global::rayToRectEdge(float x, float y, float z, float angle, const RectF& rect)
{
    constexpr float kPi = 3.14159265358979f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Wrapped into -pi..pi; the remainder is exact, and for an angle within
    // one turn of that range it is the single add or subtract of a turn.
    if (angle > kPi || angle < -kPi)
        angle = std::remainder(angle, 2.0f * kPi);
    const float upperLeft = std::atan2(rect.y0 - y, rect.x0 - x);
    const float lowerLeft = std::atan2(rect.y1 - y, rect.x0 - x);
    const float lowerRight = std::atan2(rect.y1 - y, rect.x1 - x);
    const float upperRight = std::atan2(rect.y0 - y, rect.x1 - x);
    float t;
    if (upperRight <= angle && angle < upperLeft)
        t = std::fabs((rect.y0 - y) / s);
    else if (angle >= upperLeft || angle <= lowerLeft)
        t = std::fabs((rect.x0 - x) / c);
    else if (angle <= lowerRight)
        t = std::fabs((rect.y1 - y) / s);
    else
        t = std::fabs((rect.x1 - x) / c);
    return {x + t * c, y + t * s, z};
}

std::u16string Global::getProgramFolder()
{
    return ::getProgramFolder();
}

std::u16string Global::getArchiveFileName()
{
    return std::u16string(GAME_NAME) + u".dat";
}

std::u16string Global::getArchivePath()
{
    return getProgramFolder() + getArchiveFileName();
}
