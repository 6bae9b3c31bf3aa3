// Every line the narrator speaks fits within the narration's margin, 720 of
// the screen's 800 pixels, in the large face: the Western languages in the
// Western face the scenes' stage loads, Polish in the Central European face.
// Speech bubbles use a smaller face and are not measured here.

#include "CutsceneFixture.h"

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/KivBase.h"
#include "support/GameFonts.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NarrationFitTest : public CutsceneFixture {};

// The texts the scenes hand to the narrator.
constexpr int kNarratedKeys[] = {
    STR_CUTSCENEINTRO1X1, STR_CUTSCENEINTRO1X2,
    STR_CUTSCENEINTRO2X1, STR_CUTSCENEINTRO2X2, STR_CUTSCENEINTRO2X3, STR_CUTSCENEINTRO2X4, STR_CUTSCENEINTRO2X5,
    STR_CUTSCENEINTRO2X7, STR_CUTSCENEINTRO2X8, STR_CUTSCENEINTRO2X9, STR_CUTSCENEINTRO2X10, STR_CUTSCENEINTRO2X12,
    STR_CUTSCENEINTRO3X2, STR_CUTSCENEINTRO3X3, STR_CUTSCENEINTRO3X4, STR_CUTSCENEINTRO3X5, STR_CUTSCENEINTRO3X6,
    STR_CUTSCENEINTRO4X3, STR_CUTSCENEINTRO4X4, STR_CUTSCENEINTRO4X5, STR_CUTSCENEINTRO4X6, STR_CUTSCENEINTRO4X7,
    STR_CUTSCENEINTRO4X8,
    STR_CUTSCENEINTRO5X2, STR_CUTSCENEINTRO5X5,
    STR_CUTSCENEINTRO6X1, STR_CUTSCENEINTRO6X2, STR_CUTSCENEINTRO6X4, STR_CUTSCENEINTRO6X5, STR_CUTSCENEINTRO6X6,
    STR_CUTSCENEINTRO6X7, STR_CUTSCENEINTRO6X11,
    STR_CUTSCENEMEANWHILE1X1, STR_CUTSCENEMEANWHILE1X2, STR_CUTSCENEMEANWHILE1X6,
    STR_CUTSCENEMEANWHILE2X1, STR_CUTSCENEMEANWHILE2X2, STR_CUTSCENEMEANWHILE2X3, STR_CUTSCENEMEANWHILE2X4,
    STR_CUTSCENEMEANWHILE2X5, STR_CUTSCENEMEANWHILE2X6,
    STR_CUTSCENEMEANWHILE3X1, STR_CUTSCENEMEANWHILE3X2, STR_CUTSCENEMEANWHILE3X3, STR_CUTSCENEMEANWHILE3X4,
    STR_CUTSCENEMEANWHILE3X5, STR_CUTSCENEMEANWHILE3X6, STR_CUTSCENEMEANWHILE3X7,
    STR_CUTSCENEMEANWHILE4X1, STR_CUTSCENEMEANWHILE4X2, STR_CUTSCENEMEANWHILE4X3, STR_CUTSCENEMEANWHILE4X4,
    STR_CUTSCENEMEANWHILE4X5, STR_CUTSCENEMEANWHILE4X6, STR_CUTSCENEMEANWHILE4X7, STR_CUTSCENEMEANWHILE4X8,
    STR_CUTSCENEFOODDETOUR1, STR_CUTSCENEFOODDETOUR2, STR_CUTSCENEFOODDETOUR4, STR_CUTSCENEFOODDETOUR6,
    STR_CUTSCENEFOODDETOUR7, STR_CUTSCENEFOODDETOUR8, STR_CUTSCENEFOODDETOUR9,
    STR_CUTSCENELOST1, STR_CUTSCENELOST4, STR_CUTSCENELOST5, STR_CUTSCENELOST6, STR_CUTSCENELOST7,
    STR_CUTSCENELOST8,
    STR_CUTSCENECOMETS2, STR_CUTSCENECOMETS3, STR_CUTSCENECOMETS5, STR_CUTSCENECOMETS6, STR_CUTSCENECOMETS8,
    STR_CUTSCENECOMETS9, STR_CUTSCENECOMETS10, STR_CUTSCENECOMETS12, STR_CUTSCENECOMETS13, STR_CUTSCENECOMETS15,
    STR_CUTSCENECOMETS16,
    STR_CUTSCENEBILLBOARD3, STR_CUTSCENEBILLBOARD4,
    STR_CUTSCENEMETEORS4, STR_CUTSCENEMETEORS6, STR_CUTSCENEMETEORS7, STR_CUTSCENEMETEORS8,
    STR_CUTSCENENAP2, STR_CUTSCENENAP3, STR_CUTSCENENAP4,
    STR_CUTSCENEARRIVINGATSOL1, STR_CUTSCENEARRIVINGATSOL2, STR_CUTSCENEARRIVINGATSOL3,
    STR_CUTSCENEWIN1X2, STR_CUTSCENEWIN1X3, STR_CUTSCENEWIN1X4, STR_CUTSCENEWIN1X7, STR_CUTSCENEWIN1X8,
    STR_CUTSCENEWIN1X9, STR_CUTSCENEWIN1X10, STR_CUTSCENEWIN1X21, STR_CUTSCENEWIN1X22, STR_CUTSCENEWIN1X23,
};

// The narration keeps 40 pixels clear at each side of the 800-pixel screen.
constexpr float kNarrationMargin = 720.0f;

// The narrated lines of one language wider than the margin, one a line:
// which text, which language, the line and its width.
std::string tooWideLines(FontQuad& font, int language)
{
    std::string tooWide;
    for (int key : kNarratedKeys) {
        const std::u16string text = Language::active()->getText(language, StringId(key));
        EXPECT_FALSE(text.empty()) << key << " in " << language;
        for (const std::u16string& line : CutsceneFixture::narrationLines(text)) {
            const float width = font.measureText(line, false).x;
            if (width > kNarrationMargin)
                tooWide += "text " + std::to_string(key) + " in " + std::string(kLanguageCodes[size_t(language)]) +
                           ": \"" + wideToUtf8(line) + "\" is " + std::to_string(int(width)) + " px\n";
        }
    }
    return tooWide;
}

TEST_F(NarrationFitTest, EveryNarratedLineFitsTheMarginInTheWesternLanguages)
{
    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontLarge"));
    ASSERT_NE(font, nullptr);
    std::string tooWide;
    for (int language = LANGUAGE_ENGLISH; language <= LANGUAGE_SPANISH; ++language)
        tooWide += tooWideLines(*font, language);
    EXPECT_TRUE(tooWide.empty()) << "Narrated lines wider than the margin:\n" << tooWide;
}

// A language drawn with faces of its own code page, which the Western stage
// does not load: its large face is loaded here on its own, as the game does
// with that language chosen.
class NarrationFitOwnFaceFixture {
protected:
    explicit NarrationFitOwnFaceFixture(int language)
    {
        engine.start();
        Language::active()->setCurrentLanguage(language);
        const std::u16string codePage = Language::active()->getText(language, STR_LANGUAGECODEPAGE);
        FileManager& files = *FileManager::active();
        files.bUseWad = true;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        files.useWad(getProgramFolder() + u"QZ7.dat." + codePage);
        font = loadGameFont(kGameFaces[4], codePage, holder, pages);
    }
    ~NarrationFitOwnFaceFixture()
    {
        font.reset();
        holder.destroyChildren();
    }

    HeadlessEngine engine;
    KivBase holder;
    std::vector<Texture*> pages;
    std::unique_ptr<FontQuad> font;
};

// Polish is drawn with the Central European faces.
class NarrationFitPolishTest : public testing::Test, protected NarrationFitOwnFaceFixture {
protected:
    NarrationFitPolishTest() : NarrationFitOwnFaceFixture(LANGUAGE_POLISH) {}
};

// Japanese and Korean with their own faces, whose glyphs are wider.
class NarrationFitEastAsianTest : public testing::TestWithParam<int>, protected NarrationFitOwnFaceFixture {
protected:
    NarrationFitEastAsianTest() : NarrationFitOwnFaceFixture(GetParam()) {}
};

TEST_P(NarrationFitEastAsianTest, EveryNarratedLineFitsTheMargin)
{
    ASSERT_FALSE(pages.empty());
    // The face measures the script: sixty kana, which both code pages hold,
    // are wider than the margin.
    EXPECT_GT(font->measureText(std::u16string(60, u'\u3042'), false).x, kNarrationMargin);
    const std::string tooWide = tooWideLines(*font, GetParam());
    EXPECT_TRUE(tooWide.empty()) << "Narrated lines wider than the margin:\n" << tooWide;
}

INSTANTIATE_TEST_SUITE_P(JapaneseAndKorean, NarrationFitEastAsianTest,
                         testing::Values(LANGUAGE_JAPANESE, LANGUAGE_KOREAN),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kLanguageCodes[size_t(info.param)]);
                         });

TEST_F(NarrationFitPolishTest, EveryNarratedPolishLineFitsTheMargin)
{
    ASSERT_FALSE(pages.empty());
    // A line once in the Polish table crossed the margin.
    EXPECT_GT(font->measureText(u"A na jej skraju \u2013 ma\u0142a, b\u0142\u0119kitna planeta.", false).x,
              kNarrationMargin);
    const std::string tooWide = tooWideLines(*font, LANGUAGE_POLISH);
    EXPECT_TRUE(tooWide.empty()) << "Narrated lines wider than the margin:\n" << tooWide;
}

// The measure can fail: a line once in the German table crossed the margin.
TEST_F(NarrationFitTest, TheLargeFaceMeasuresALongLineWiderThanTheMargin)
{
    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontLarge"));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->measureText(u"Ihr hattet vor einer Stunde einen Snack.", false).x, kNarrationMargin);
    EXPECT_LT(font->measureText(u"Hey!", false).x, kNarrationMargin);
}

}  // namespace
