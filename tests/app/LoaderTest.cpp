// The loader on the whole headless engine with the archives the build packs:
// its steps in order, one step on the first frame and after a covering
// screen, and the quarter-second budget on a clock the test moves; the
// maker's logo and splash images read from the disk; a font that its code
// page lacks, read from code page 1252.

#include "app/Loader.h"
#include "app/MyGlobal.h"
#include "core/FileManager.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "media/FontQuad.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"
#include "text/Language.h"

#include "support/HeadlessEngine.h"
#include "support/StandInShellScreens.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.start();
        global = std::make_unique<MyGlobal>();
        Global::initPreLoader();
        loader = dynamic_cast<Loader*>(global->rootScreen()->getLastChild());
        ASSERT_NE(loader, nullptr);
        // Each reading of the loader's clock moves it on by the step given.
        loader->physicalTime = [this] {
            const double now = fakeTime;
            fakeTime += secondsPerReading;
            return now;
        };
    }
    void TearDown() override
    {
        global.reset();
        engine.stop();
    }

    void frame() { engine.frame(global->rootScreen()); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Frames until the loader has performed the step, at most limit frames.
    void runToStep(int32_t target, int limit = 1000)
    {
        for (int i = 0; i < limit && loader->step < target; ++i)
            frame();
        ASSERT_GE(loader->step, target);
    }
    bool registered(const std::u16string& name) { return engine.engine->pResourceManager->find(false, name); }

    HeadlessEngine engine;
    std::unique_ptr<MyGlobal> global;
    Loader* loader = nullptr;
    double fakeTime = 100.0;
    double secondsPerReading = 0.2;
};

// A small picture of one colour, as the bytes of a TGA or a JPEG file.
enum class SplashFormat { Tga, Jpeg };
std::string splashFileBytes(int width, int height, SplashFormat format)
{
    MemoryImageFile image(width, height);
    image.clear(nullptr, true);
    const std::vector<uint8_t> bytes = format == SplashFormat::Tga ? image.encodeTGA() : image.encodeJPG(90);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(LoaderTest, CountsItsStepsWithoutTakingOne)
{
    EXPECT_EQ(loader->totalSteps, 242);
    EXPECT_EQ(loader->loadStuff(true), 242);
    EXPECT_EQ(loader->step, 0);
    // The pre-loader's two sprites are there before the first step.
    EXPECT_TRUE(registered(u"gui-game-progressBar:1"));
    EXPECT_TRUE(registered(u"mousePointer:0"));
}

TEST_F(LoaderTest, FirstFrameTakesOneStepThenTheBudgetRules)
{
    // A clock that moves 0.1 s a reading: the deadline is read at t, the
    // checks at t + 0.1 and t + 0.2 are inside it, the one at t + 0.3 is not.
    secondsPerReading = 0.1;
    frame();
    EXPECT_EQ(loader->step, 1);
    frame();
    EXPECT_EQ(loader->step, 3);
    EXPECT_EQ(global->rootScreen()->getLastChild(), loader);
    // Step 3 changed the display: that frame ends with it, whatever time is left.
    frame();
    EXPECT_EQ(loader->step, 5);
    frame();
    EXPECT_EQ(loader->step, 7);
}

// The check after the first step already finds the deadline passed.
TEST_F(LoaderTest, NoTimeLeftStillTakesOneStepAFrame)
{
    secondsPerReading = 0.2;
    for (int32_t expected = 1; expected <= 20; ++expected) {
        frame();
        EXPECT_EQ(loader->step, expected);
    }
}

TEST_F(LoaderTest, StepsRegisterInOrder)
{
    struct Check {
        int32_t step;
        const char16_t* firstNew;
        const char16_t* notYet;
    };
    const Check checks[] = {
        {2, u"musicMenu", u"musicTheme"},
        {12, u"musicWinNoLoop", u"soundMinorWin"},
        {14, u"soundGameOver", u"tovanel"},
        {15, u"tovanel:0", u"languageFlags"},
        {16, u"languageFlags:25", u"networkPredictor"},
        {17, u"networkPredictor", u"crosshair"},
        {139, u"plimWhite", u"hud-touchscreen"},
        {140, u"hud-touchscreen:0", u"mouseClick"},
        {142, u"mouseClick", u"pop"},
        {228, u"skid", u"bonk"},
        {229, u"bonk", u"fontTinyTex1"},
        {232, u"fontTinyTex1", u"fontSmallTex1"},
        {237, u"fontTiny", u"fontSmall"},
        {241, u"fontLarge", nullptr},
    };
    secondsPerReading = 0.2;
    for (const Check& check : checks) {
        runToStep(check.step);
        EXPECT_EQ(loader->step, check.step);
        EXPECT_TRUE(registered(check.firstNew)) << "step " << check.step;
        if (check.notYet) {
            EXPECT_FALSE(registered(check.notYet)) << "step " << check.step;
        }
    }
    // The sprites the game draws by name but the lists leave out come with
    // the last texture.
    for (const char16_t* name : {u"gui-invisible:0", u"gui-minimal-generic:0", u"gui-standard-tab-selected:0",
                                 u"logoHoliday:1", u"energyPull2:0", u"scooter:0"})
        EXPECT_TRUE(registered(name));
    EXPECT_EQ(global->fontLarge, engine.engine->pResourceManager->find(true, u"fontLarge"));
}

TEST_F(LoaderTest, LastStepFinishesAndHandsOver)
{
    secondsPerReading = 0.01;
    Loader* const watched = loader;
    runToStep(200);
    secondsPerReading = 0.2;
    runToStep(241);
    EXPECT_EQ(global->rootScreen()->getLastChild(), watched);
    frame();
    // The stack has closed and deleted the finished loader.
    EXPECT_NE(global->rootScreen()->getLastChild(), watched);
    loader = nullptr;
    ASSERT_NE(global->fontTiny, nullptr);
    ASSERT_NE(global->fontMedium, nullptr);
    EXPECT_NE(global->pMenuOverlay, nullptr);
}

// Stands in for the shell: its flag screen is a plain screen the test closes.
class AskingScreens : public StandInShellScreens {
public:
    Context* makeLanguageSelect() override
    {
        select = new Context;
        select->bDeleteWhenClosed = true;
        return select;
    }

    Context* select = nullptr;
};

TEST_F(LoaderTest, LanguageScreenStopsTheFrameAndTheNextTakesOneStep)
{
    AskingScreens asking;
    engine.engine->singleLanguage = -1;
    engine.engine->defaultLanguage = -1;
    secondsPerReading = 0.01;
    runToStep(229);
    frame();
    // The settling step put the flags on top and ended the frame there.
    EXPECT_EQ(loader->step, 230);
    ASSERT_NE(asking.select, nullptr);
    EXPECT_EQ(global->rootScreen()->getLastChild(), asking.select);
    frames(3);
    EXPECT_EQ(loader->step, 230);
    // The player picks Italian; the screen closes.
    engine.engine->defaultLanguage = 3;
    asking.select->bFinished = true;
    frame();
    EXPECT_EQ(loader->step, 231);
    EXPECT_EQ(engine.engine->pLanguage->getCurrentLanguage(), 3);
    frame();
    EXPECT_GT(loader->step, 232);
}

// Asked to choose again while the configuration offers no language at all:
// no flag screen that nothing could close; the game loads on in English.
TEST_F(LoaderTest, NoLanguageOfferedLoadsOnInEnglishWithoutAsking)
{
    AskingScreens asking;
    engine.engine->singleLanguage = -1;
    engine.engine->defaultLanguage = -1;
    engine.engine->languageMask = u"00000000";
    secondsPerReading = 0.01;
    runToStep(229);
    frames(2);
    EXPECT_EQ(asking.select, nullptr);
    EXPECT_GT(loader->step, 231);
    EXPECT_EQ(engine.engine->defaultLanguage, 0);
    EXPECT_EQ(engine.engine->pLanguage->getCurrentLanguage(), 0);
}

// The maker's logo and the splash images are read from the disk, from the
// working folder, never from the archives; the splashes by their numbers
// from 1, up to the first number without a file.
TEST_F(LoaderTest, BrandingIsReadFromTheDiskUpToTheFirstMissingSplash)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "branding");
    writeFileBytes(folder.file("channel.tga"), splashFileBytes(8, 4, SplashFormat::Tga));
    writeFileBytes(folder.file("branding/splash1.jpg"), splashFileBytes(16, 8, SplashFormat::Jpeg));
    writeFileBytes(folder.file("branding/splash3.jpg"), splashFileBytes(16, 8, SplashFormat::Jpeg));
    runToStep(140);
    EXPECT_FALSE(registered(u"channelLogo"));
    {
        CurrentFolder inside(folder.path());
        runToStep(141);
    }
    EXPECT_FALSE(FileManager::active()->bForceDisk) << "the archives again for everything after";
    auto* channel = dynamic_cast<Texture*>(engine.engine->pResourceManager->find(false, u"channelLogo"));
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->bForceDisk);
    EXPECT_TRUE(registered(u"channelLogo:0")) << "the logo with its frames";
    auto* splash = dynamic_cast<Texture*>(engine.engine->pResourceManager->find(false, u"splashLogo1"));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->bForceDisk);
    EXPECT_TRUE(splash->flags & Texture::FORCE_ALPHA) << "a splash fades";
    EXPECT_FALSE(registered(u"splashLogo1:0")) << "a splash is registered plain";
    EXPECT_FALSE(registered(u"splashLogo2"));
    EXPECT_FALSE(registered(u"splashLogo3")) << "the splashes end at the first missing number";
}

// The font pages come from the archive of the language's code page. A font
// that archive has no page of is read from code page 1252 instead, under the
// same names; a font 1252 has no page of either, and an archive that is not
// there at all, end the game.
class LoaderFontsTest : public LoaderTest {
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        runToStep(16);  // the main archive mounted, and the language's
    }
    // An archive of a code page of its own beside the game's, holding one
    // file that is no font page.
    std::u16string codePageWithoutFonts()
    {
        const std::u16string codePage = u"NoFonts" + utf8ToWide(std::to_string(getpid()));
        archive = std::filesystem::path(wideToUtf8(Global::getArchivePath() + u"." + codePage));
        TemporaryFolder folder;
        writeFileBytes(folder.file("readme.txt"), "no font pages here");
        CurrentFolder inside(folder.path());
        FileManager writer;
        writer.collectFile(u"fonts", u"readme.txt");
        writer.saveSubWad(false, u"fonts", utf8ToWide(archive.string()));
        return codePage;
    }
    void TearDown() override
    {
        if (!archive.empty())
            std::filesystem::remove(archive);
        LoaderTest::TearDown();
    }
    std::filesystem::path archive;
};

TEST_F(LoaderFontsTest, AFontItsCodePageLacksIsReadFromCodePage1252)
{
    const std::u16string codePage = codePageWithoutFonts();
    Loader::fontRes(false, u"borrowedTex", u"", u"font-small", codePage);
    EXPECT_TRUE(FileManager::active()->isInWad(Global::getArchivePath() + u"." + codePage))
        << "its own code page's archive is looked in first";
    auto* page = dynamic_cast<Texture*>(engine.engine->pResourceManager->find(false, u"borrowedTex1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sourceName, u"gfx/font/1252/font-small-1.tga");
    EXPECT_EQ(FileManager::active()->currentWad, Global::getArchivePath()) << "the main archive again";
}

TEST_F(LoaderFontsTest, NoPagesInCodePage1252OrNoArchiveEndsTheGame)
{
    EXPECT_EXIT(Loader::fontRes(false, u"noneTex", u"", u"font-none", u"1252"), ::testing::ExitedWithCode(255),
                "Could not find any 8-bit glyphs for font 'font-none'");
    EXPECT_EXIT(Loader::fontRes(false, u"lostTex", u"", u"font-small", u"Missing" + utf8ToWide(std::to_string(getpid()))),
                ::testing::ExitedWithCode(255), "QZ7.dat.Missing");
}

}  // namespace
