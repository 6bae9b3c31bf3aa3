/*
 * Registers the game's resources one numbered step per call: performStep maps each step number to
 * a slice of the tables, a font or a one-off job, and loadStuff advances the shared step counter.
 * tickContents runs steps until the frame budget is spent, updating the progress bar. It gives up
 * the frame early after a step that must be shown on its own, or once another screen sits above
 * the loader. Every resource goes through addResource, which parents it to the game-wide holder
 * and registers it by name. Each font takes two steps: its glyph pages first, then the FontQuad
 * built from them.
 */
#include "app/Loader.h"

#include "app/Global.h"
#include "app/LanguageSelection.h"
#include "app/LoaderTables.h"
#include "app/ShellScreens.h"
#include "core/DataStream.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/GameIdentity.h"
#include "core/Logger.h"
#include "core/MemoryFile.h"
#include "core/ResourceManager.h"
#include "core/TimeKeeper.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "media/FontQuad.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "media/Texture.h"
#include "text/Language.h"

namespace {

// Where the steps of each kind begin (each number is the step loadStuff returns).
constexpr int32_t kFirstGameStreamStep = 5;      // 5 to 12
// Steps 2 to 4 are one-off jobs. Each range below must be exactly as wide as the table slice it
// indexes: steps 5 to 12 take kStreams 1 to 8, and steps 13 and 14 take kSounds 0 and 1.
constexpr int32_t kFirstMusicFolderSound = 13;   // 13, 14
constexpr int32_t kMakerLogoStep = 15;
constexpr int32_t kLanguageFlagsStep = 16;
// Steps 17 to 140 take kTextures 1 to 124, after kTextures[0] at step 15. Steps 142 to 229 take
// kSounds 2 to 89. Moving any boundary shifts every index after it.
constexpr int32_t kFirstTextureStep = 17;        // 17 to 140
constexpr int32_t kLastTextureStep = 140;
constexpr int32_t kBrandingStep = 141;
constexpr int32_t kFirstSoundStep = 142;         // 142 to 229
constexpr int32_t kLastSoundStep = 229;
constexpr int32_t kSettleLanguageStep = 230;
constexpr int32_t kSetLanguageStep = 231;
// Face index i of kFaces gets its glyph pages at step 232 + i and its FontQuad at step 237 + i. A
// face's pages are therefore always registered before its font is built.
constexpr int32_t kFirstFontFilesStep = 232;     // 232 to 236
constexpr int32_t kFirstFontStep = 237;          // 237 to 241

// "pop" plays often: a new one at most every 25 ms.
constexpr double kPopRetriggerInterval = 0.025;

// The five faces: glyph files, names, and how each is set up.
struct FontFace {
    const char16_t* fileName;
    const char16_t* texturePrefix;
    const char16_t* name;
    // The Global field that receives the built font; makeFont sets it through the active Global.
    FontQuad* Global::*member;
    int32_t spaceWidth;
    int32_t letterSpacing;
    // Copied as they are into the FontQuad's raw uppercase and lowercase line fields; the tiny
    // face leaves both at 0.
    int32_t uppercaseLine;
    int32_t lowercaseLine;
    bool bCacheClearWhite;
    bool bCacheEnabled;
    // The tiny face is one page, without composites.
    bool bSinglePage;
};

// Indexed by step number minus kFirstFontFilesStep or kFirstFontStep. Entry 0 (tiny) is handled at
// steps 232 and 237, and entry 4 (large) at steps 236 and 241, so the order here must match the
// steps.
constexpr FontFace kFaces[] = {
    {u"font-tiny", u"fontTinyTex", u"fontTiny", &Global::fontTiny, 3, 1, 0, 0, true, true, true},
    {u"font-small", u"fontSmallTex", u"fontSmall", &Global::fontSmall, 3, 1, 2, 4, true, true, false},
    {u"font-small-outline", u"fontSmallOutlineTex", u"fontSmallOutline", &Global::fontSmallOutline, 3, -1, 3, 5,
     false, true, false},
    {u"font-medium", u"fontMediumTex", u"fontMedium", &Global::fontMedium, 6, 0, 3, 5, true, true, false},
    {u"font-large", u"fontLargeTex", u"fontLarge", &Global::fontLarge, 16, 1, 5, 11, false, false, false},
};

void addTexture(const LoaderTexture& entry)
{
    // addSpriteFrames registers the texture under its name and each frame as well. anchorFrames
    // then aligns the frames from the same table entry.
    auto* texture = new Texture(entry.flags, entry.path);
    Loader::addSpriteFrames(texture, entry.name);
    Loader::anchorFrames(texture, entry);
}

Sound* addSound(const LoaderSound& entry)
{
    // Looping entries pass Sound::LOOP and others pass 0. The sound is returned so a caller can
    // tune it further, as is done for the pop sound's retrigger interval.
    auto* sound = new Sound(entry.bLooping ? Sound::LOOP : 0, entry.maxPlaybacks, entry.path);
    Loader::addResource(sound, entry.name);
    return sound;
}

void addStream(const LoaderStream& entry)
{
    Loader::addResource(new SoundStream(entry.bLooping ? SoundStream::LOOP : 0, entry.path), entry.name);
}

// Opens a file only to have it counted into the archives being written.
void touchFile(FileManager& files, const std::u16string& path)
{
    uint32_t size = 0;
    // The file is opened only for that side effect; neither the size nor the returned value is
    // used.
    files.open(&size, path);
}

}  // namespace

Loader::Loader()
{
    // The loader deletes itself when closed, cannot be escaped, and hides both the mouse pointer
    // and the frame rate.
    bDeleteWhenClosed = true;
    bEscapable = false;
    bShowMousePointer = false;
    bHideFrameRate = true;
    clearColor = 0xFF000000;
    Logger::logFrom(u"Loader::Loader", u"Loading resources...");
    // The progress bar exists only when shell screens are installed. Without them pProgressBar
    // stays null and tickContents skips the progress updates.
    if (ShellScreens* screens = ShellScreens::installed()) {
        auto* texture = static_cast<Texture*>(ResourceManager::active()->find(true, u"gui-game-progressBar"));
        pProgressBar = screens->makeProgressBar(texture);
        addChild(pProgressBar);
    }
    // totalSteps becomes kStepCount (242), so the bar's fraction reaches 1 at the last step.
    totalSteps = loadStuff(true);
    // Set at the end of construction so that a test can replace it before the first tick.
    physicalTime = [] { return kiv->pTimeKeeper->getPhysicalTime(); };
}

void Loader::tickContents(double time, double dt)
{
    // The children tick first. The loading below is timed against the physical clock, not against
    // the game time passed in.
    KivBase::tick(time, dt);
    // The deadline is checked only between steps, so one slow step can overrun the 0.25 s budget.
    // At least one step runs per call.
    const double deadline = physicalTime() + kFrameBudget;
    while (physicalTime() < deadline) {
        step = loadStuff(false);
        if (pProgressBar)
            ShellScreens::installed()->setProgress(pProgressBar, float(step) / float(totalSteps));
        // bOneStep starts true, so the first tick performs step 1 alone and the screen is shown
        // before any loading. Step 3 sets it again so that the display change is presented before
        // step 4 runs.
        if (bOneStep) {
            bOneStep = false;
            return;
        }
        // Once a screen such as the flag screen sits above the loader, the frame ends here. The
        // next tick then performs a single step before checking again.
        if (!isTopScreen()) {
            bOneStep = true;
            return;
        }
        // Past the last step, loadStuff keeps returning kStepCount without doing anything. Leaving
        // here stops the loop from spinning until the deadline.
        if (step == kStepCount)
            return;
    }
}

bool Loader::isTopScreen() const
{
    KivBase* parent = getParent();
    // A loader without a parent counts as the top screen.
    return !parent || parent->getLastChild() == this;
}

int32_t Loader::loadStuff(bool countOnly)
{
    // countOnly returns the total and leaves step untouched. Past the end, every call returns
    // kStepCount and performs nothing, so step 242 runs only once.
    if (countOnly || step >= kStepCount)
        return kStepCount;
    ++step;
    performStep(step);
    return step;
}

void Loader::performStep(int32_t number)
{
    using namespace LoaderTables;
    if (number == 1)
        return;  // the first frame only shows the screen
    if (number == 2) {
        // kStreams[0] is the menu music, registered this early so that step 4 can start it.
        addStream(kStreams[0]);
    } else if (number == 3) {
        // The display change is presented before loading goes on.
        Global::active()->configuration.bFullScreen = kiv->pKivGraphics->bFullScreen;
        Global::applyConfiguration(-1, -1);
        bOneStep = true;
    } else if (number == 4) {
        // Without an audio system, the menu music is simply not started.
        if (KivAudio* audio = kiv->pKivAudio.get())
            audio->setMusic(static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicMenu")));
    } else if (number < kFirstMusicFolderSound) {
        // Step 5 takes kStreams[1], and step 12 takes kStreams[8].
        addStream(kStreams[1 + number - kFirstGameStreamStep]);
    } else if (number < kMakerLogoStep) {
        // Steps 13 and 14 take kSounds[0] and kSounds[1].
        addSound(kSounds[number - kFirstMusicFolderSound]);
    } else if (number == kMakerLogoStep) {
        addTexture(kTextures[0]);
    } else if (number == kLanguageFlagsStep) {
        // The flags are read from the main archive's path with ".language" appended. The main
        // archive is selected again right after, so later steps read from it.
        FileManager& files = *FileManager::active();
        files.useWad(Global::getArchivePath() + u".language");
        addSpriteFrames(new Texture(0, u"gfx/system/languageflags.tga"), u"languageFlags");
        files.useWad(Global::getArchivePath());
    } else if (number <= kLastTextureStep) {
        // Step 17 takes kTextures[1], and step 140 takes kTextures[124]. The extra textures are
        // registered inside the last texture step, so the step count does not change.
        addTexture(kTextures[1 + number - kFirstTextureStep]);
        if (number == kLastTextureStep)
            for (const LoaderTexture& extra : kExtraTextures)
                addTexture(extra);
    } else if (number == kBrandingStep) {
        registerBranding();
    } else if (number <= kLastSoundStep) {
        // The index skips the two sounds registered at steps 13 and 14: step 142 takes kSounds[2],
        // and step 229 takes kSounds[89].
        Sound* sound = addSound(kSounds[2 + number - kFirstSoundStep]);
        if (std::u16string_view(kSounds[2 + number - kFirstSoundStep].name) == u"pop")
            sound->minimumInterval = kPopRetriggerInterval;
    } else if (number == kSettleLanguageStep) {
        settleLanguage();
    } else if (number == kSetLanguageStep) {
        // The font steps that follow read the current language's code page, so the language must
        // be set before step 232.
        kiv->pLanguage->setCurrentLanguage(kiv->defaultLanguage);
    } else if (number < kFirstFontStep) {
        const FontFace& face = kFaces[number - kFirstFontFilesStep];
        // An empty code page makes fontRes use the current language's code page, set at step 231.
        fontRes(false, face.texturePrefix, u"", face.fileName, u"");
    } else if (number < kStepCount) {
        makeFont(number - kFirstFontStep);
    } else {
        // Step 242, the last one; loadStuff never calls performStep again after it.
        Global::initPostLoader();
        bFinished = true;
    }
}

void Loader::settleLanguage()
{
    // kAsk is the only result that does not settle defaultLanguage here.
    int language = LanguageSelection::settle(kiv->singleLanguage, kiv->defaultLanguage, *kiv->pLanguage,
                                            kiv->languageMask, getSystemLanguageCode());
    if (language == LanguageSelection::kAsk) {
        ShellScreens* screens = ShellScreens::installed();
        // With no shell screens, or no flag screen from them, the system language is detected
        // instead of waiting for a screen that cannot appear.
        if (Context* select = screens ? screens->makeLanguageSelect() : nullptr) {
            // The flag screen stores the pick into defaultLanguage and closes.
            select->bFinished = false;
            // Added to the loader's parent, above the loader. isTopScreen then turns false and
            // loading slows to one step per frame.
            getParent()->addChild(select);
            return;
        }
        Logger::logFrom(u"Loader::loadStuff", u"No language selection: detecting the system's.");
        language = LanguageSelection::autodetect(*kiv->pLanguage, kiv->languageMask, getSystemLanguageCode());
    }
    // The fallback path also ends here, where autodetect gives 0 when nothing matches.
    kiv->defaultLanguage = language;
}

void Loader::registerBranding()
{
    FileManager& files = *FileManager::active();
    // The channel logo and the splash pictures are looked up with bForceDisk set, and it is
    // cleared again at the end.
    files.bForceDisk = true;
    if (files.exists(u"channel.tga"))
        addSpriteFrames(new Texture(0, u"channel.tga"), u"channelLogo");
    // Splashes are numbered from 1 and the search stops at the first missing number. With
    // splash1.jpg and splash3.jpg present, only splash1 is registered, as splashLogo1.
    for (int32_t n = 1;; ++n) {
        const std::u16string path = formatString(u"branding/splash%d.jpg", n);
        if (!files.exists(path))
            break;
        addResource(new Texture(Texture::FORCE_ALPHA, path), formatString(u"splashLogo%d", n));
    }
    files.bForceDisk = false;
}

void Loader::makeFont(int32_t index)
{
    // Runs after this face's glyph step, which registered the textures read here by prefix.
    const FontFace& face = kFaces[index];
    auto* font = new FontQuad;
    font->defaultAdvance = face.spaceWidth;
    font->defaultSpacing = face.letterSpacing;
    font->fontUppercaseLineRaw = face.uppercaseLine;
    font->fontLowercaseLineRaw = face.lowercaseLine;
    font->bCacheClearWhite = face.bCacheClearWhite;
    font->bCacheEnabled = face.bCacheEnabled;
    // For the tiny face, only the page named by the prefix plus "1" is used, e.g. fontTinyTex1.
    if (face.bSinglePage) {
        // From code 0 like every face, so that it carries the icons too.
        font->addSourceTexture(static_cast<Texture*>(ResourceManager::active()->find(
                                   true, std::u16string(face.texturePrefix) + u"1")),
                               0);
    } else {
        font->addSourceTextures(face.texturePrefix);
        font->setupCompositeChars();
    }
    font->createCache();
    // Stored through the pointer to member, e.g. &Global::fontSmall, then registered so that the
    // resource holder becomes its parent.
    Global::active()->*face.member = font;
    addResource(font, face.name);
}

void Loader::addResource(KivBase* resource, const std::u16string& name)
{
    // Parenting every resource to the holder is what lets Global delete all loaded resources at
    // once.
    Global::active()->pResourceHolder->addChild(resource);
    ResourceManager::active()->addResource(resource, name);
}

void Loader::addSpriteFrames(Texture* texture, const std::u16string& name)
{
    addResource(texture, name);
    // The frames are registered by name only and are not parented to the holder. A texture named
    // ship with three frames gives ship:0, ship:1 and ship:2.
    for (size_t frame = 0; frame < texture->skins.size(); ++frame)
        ResourceManager::active()->addResource(texture->skins[frame], formatString(u"%s:%d", name, int32_t(frame)));
}

void Loader::anchorFrames(Texture* texture, const LoaderTexture& entry)
{
    // Explicit anchors apply in order and stop at the first 0 or at the end of the array; indexes
    // beyond the texture's frames are skipped. everyFrameAnchor is applied afterwards, so when it
    // is set it overrides them on every frame.
    for (size_t frame = 0; frame < entry.frameAnchors.size() && entry.frameAnchors[frame]; ++frame)
        if (frame < texture->skins.size())
            texture->skins[frame]->setAlignment(entry.frameAnchors[frame]);
    if (entry.everyFrameAnchor)
        for (Skin* skin : texture->skins)
            skin->setAlignment(entry.everyFrameAnchor);
}

void Loader::fontRes(bool bTouchOnly, const std::u16string& texturePrefix, const std::u16string& pathPrefix,
                     const std::u16string& fontName, std::u16string codePage)
{
    FileManager& files = *FileManager::active();
    ResourceManager& resources = *ResourceManager::active();
    Language& language = *kiv->pLanguage;
    // Empty means the current language's code page. While archives are being written, every
    // language's code page is touched first so that all their font files end up in the archives.
    if (codePage.empty()) {
        if (files.bCreateWad)
            for (int i = 0; i < LANGUAGE_MAX; ++i)
                fontRes(true, texturePrefix, pathPrefix, fontName, language.getText(i, STR_LANGUAGECODEPAGE));
        codePage = language.getText(STR_LANGUAGECODEPAGE);
    }
    // Each code page has its own archive: the main archive's path plus "." and the code page, e.g.
    // ".1252".
    files.useWad(Global::getArchivePath() + u"." + codePage);
    const std::u16string series[][2] = {{u"", u""}, {u"extra-", u"Extra"}};
    // Each code page has two series: plain pages, and extra- pages whose names take Extra. With an
    // empty pathPrefix, code page 1252 and font-small, extra page 2 is
    // gfx/font/1252/extra-font-small-2.tga, registered as fontSmallTexExtra2.
    for (const auto& [filePrefix, nameSuffix] : series) {
        // Pages are numbered from 1, and the search stops at the first missing file.
        for (int32_t n = 1;; ++n) {
            const std::u16string path =
                formatString(u"%sgfx/font/%s/%s%s-%d.tga", pathPrefix, codePage, filePrefix, fontName, n);
            if (!files.exists(path))
                break;
            if (bTouchOnly)
                touchFile(files, path);
            else
                addResource(new Texture(Texture::HALVE_TO_FIT | Texture::KEEP_SOURCE, path),
                            formatString(u"%s%s%d", texturePrefix, nameSuffix, n));
        }
    }
    const std::u16string tableName = codePage + u".codepointLUT";
    const std::u16string tablePath = formatString(u"%sgfx/font/%s/%s.codepointLUT.bin", pathPrefix, codePage, codePage);
    // The table belongs to the code page and is shared by every font in it, so only the first font
    // to reach it registers it.
    if (!resources.find(false, tableName) && files.exists(tablePath)) {
        if (bTouchOnly)
            touchFile(files, tablePath);
        else
            addResource(new MemoryFile(0, tablePath), tableName);
    }
    // The main archive is selected again before any fallback or return.
    files.useWad(Global::getArchivePath());
    // A face counts as found when its first plain page, the prefix plus "1", was registered.
    if (bTouchOnly || resources.find(false, texturePrefix + u"1"))
        return;
    // A code page without glyph pages of its own borrows the Western ones.
    if (codePage != u"1252") {
        Logger::logFrom(u"Loader::fontRes",
                        formatString(u"No glyphs for font '%s' in code page %s: using 1252.", fontName, codePage));
        // The recursion passes a non-empty code page, so it never repeats the archive-writing
        // touch loop. 1252 is the last resort.
        fontRes(false, texturePrefix, pathPrefix, fontName, u"1252");
        return;
    }
    KIV_ERROR(u"Could not find any 8-bit glyphs for font '%s'", fontName);
}
