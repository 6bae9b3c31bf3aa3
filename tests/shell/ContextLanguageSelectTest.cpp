// The flag screen: the grid of the languages on offer, Escape ignored, and a
// flag press choosing the language.

#include "shell/ContextLanguageSelect.h"

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "media/KivInput.h"
#include "media/Texture.h"
#include "shell/LanguageFlag.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ContextLanguageSelectTest : public testing::Test {
protected:
    // The flag texture is loaded while the language data file is in use. The main data file is
    // then put back, and the texture is registered as languageFlags for the screen to find.
    ContextLanguageSelectTest()
    {
        FileManager& files = *driver.kivEngine().pFileManager;
        files.useWad(getProgramFolder() + u"QZ7.dat.language");
        flags = std::make_unique<Texture>(0, u"gfx/system/languageflags.tga");
        files.useWad(getProgramFolder() + u"QZ7.dat");
        driver.resources().addResource(flags.get(), u"languageFlags");
    }
    ~ContextLanguageSelectTest() override
    {
        // The flags' pictures go after the screens that show them.
        while (Context* screen = driver.top()) {
            driver.stack->removeChild(screen);
            delete screen;
        }
        flags.reset();
        // Clearing languageMask keeps a mask set by one test out of the next.
        driver.kivEngine().languageMask.clear();
    }

    // Collects the screen's LanguageFlag children in sibling order, skipping every other kind of
    // child.
    std::vector<LanguageFlag*> flagsOf(Context& screen)
    {
        std::vector<LanguageFlag*> found;
        for (KivBase* child = screen.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            if (auto* flag = dynamic_cast<LanguageFlag*>(child))
                found.push_back(flag);
        return found;
    }

    MenuDriver driver;
    std::unique_ptr<Texture> flags;
};

TEST_F(ContextLanguageSelectTest, EightFlagsStandInThreeRowsOfThree)
{
    auto* screen = driver.open(new ContextLanguageSelect);
    // Eight positions fill a grid with columns and rows 100 apart, and the last row holds only
    // two.
    const std::vector<std::pair<float, float>> expected = {{-100, 100}, {0, 100},  {100, 100}, {-100, 0},
                                                           {0, 0},      {100, 0},  {-100, -100}, {0, -100}};
    std::vector<LanguageFlag*> found = flagsOf(*screen);
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i]->languageIndex, int(i));
        EXPECT_FLOAT_EQ(found[i]->position.x, expected[i].first) << i;
        EXPECT_FLOAT_EQ(found[i]->position.y, expected[i].second) << i;
    }
    // The tables' codes en fr de it es ja ko pl have the flags 0 1 2 3 4 11 12 8.
    EXPECT_EQ(found[5]->pSkin, flags->skins[22]);
    EXPECT_EQ(found[7]->pHighlight->pSkin, flags->skins[17]);
    // The screen cannot be escaped and clears to its own dark colour.
    EXPECT_FALSE(screen->bEscapable);
    EXPECT_EQ(screen->clearColor, 0xFF001030u);
}

TEST_F(ContextLanguageSelectTest, MaskedLanguagesGetNoFlag)
{
    // Mask characters follow the language indices, so "10000001" keeps only 0 and 7. Those two
    // then stand one above the other, at y 50 and -50 in the centre column.
    driver.kivEngine().languageMask = u"10000001";
    auto* screen = driver.open(new ContextLanguageSelect);
    std::vector<LanguageFlag*> found = flagsOf(*screen);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->languageIndex, 0);
    EXPECT_EQ(found[1]->languageIndex, 7);
    EXPECT_FLOAT_EQ(found[0]->position.y, 50.0f);
    EXPECT_FLOAT_EQ(found[1]->position.y, -50.0f);
    EXPECT_FLOAT_EQ(found[1]->position.x, 0.0f);
}

TEST_F(ContextLanguageSelectTest, EscapeIsIgnoredAndAFlagChooses)
{
    // defaultLanguage starts at -1, so a later value of 3 can only come from the flag press.
    driver.kivEngine().defaultLanguage = -1;
    auto* screen = driver.open(new ContextLanguageSelect);
    driver.frames(2);
    driver.tap(KivInput::kKeyEscape);
    driver.frames(2);
    ASSERT_EQ(driver.top(), screen);
    LanguageFlag* italian = flagsOf(*screen)[3];
    // Pressing the fourth flag sets defaultLanguage to 3 and closes the screen, leaving the stack
    // empty.
    driver.click(driver.pointOf(italian));
    EXPECT_EQ(driver.kivEngine().defaultLanguage, 3);
    EXPECT_EQ(driver.top(), nullptr);
}

TEST_F(ContextLanguageSelectTest, FlagIndexIsTheLastMatch)
{
    // Unknown codes give -1, and ko gives 12, matching the flag table above.
    EXPECT_EQ(ContextLanguageSelect::flagFor(u"en"), 0);
    EXPECT_EQ(ContextLanguageSelect::flagFor(u"ko"), 12);
    EXPECT_EQ(ContextLanguageSelect::flagFor(u"xx"), -1);
}

}  // namespace

// The pointer lights the flag it is over, and only that one, at full
// strength; every highlight stands on its own flag.
TEST_F(ContextLanguageSelectTest, TheFlagUnderThePointerLightsUp)
{
    auto* screen = driver.open(new ContextLanguageSelect);
    std::vector<LanguageFlag*> found = flagsOf(*screen);
    // Before any frame, every highlight is at half alpha, 0x80.
    for (LanguageFlag* flag : found)
        EXPECT_EQ(flag->pHighlight->color >> 24, 0x80u) << "dim before the first tick: the screen is drawn before it";
    driver.frames(2);
    // The pointer visits each flag in turn. After two frames, only the flag under it has alpha FF,
    // and every highlight keeps its flag's x and y.
    for (size_t target = 0; target < found.size(); ++target) {
        driver.pointerMove(driver.pointOf(found[target]));
        driver.frames(2);
        for (size_t i = 0; i < found.size(); ++i) {
            const Renderable& highlight = *found[i]->pHighlight;
            EXPECT_EQ(highlight.color >> 24, i == target ? 0xFFu : 0x80u) << "pointer on " << target << ", flag " << i;
            EXPECT_EQ(highlight.position.x, found[i]->position.x) << i;
            EXPECT_EQ(highlight.position.y, found[i]->position.y) << i;
        }
    }
}
