// The CPU cost of the game's text. First the longest English text, measured
// and laid out as a paragraph 10,000 times, the way pop-ups size and break
// their texts. Then a busy menu: 60 labels in the five bitmap faces loaded
// from the font archives the build packs, a few of them (player names) in the
// system font, ticked and drawn every frame with shadows on. The drawing
// device only counts what it is asked to do, so the figures leave out the
// rasteriser's own work.

#include "BenchEngine.h"
#include "BenchTargets.h"
#include "CountingDevice.h"

#include "core/ChildIterator.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "media/Context.h"
#include "media/FontCache.h"
#include "media/FontGDI.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "media/TextParagraph.h"
#include "text/Language.h"
#include "text/TextTables.h"

#include "support/GameFonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kSixtyHertzFrameMicroseconds = 1e6 / 60.0;
constexpr double kMenuGoalMicroseconds = kSixtyHertzFrameMicroseconds / 20;  // 5 % of the frame
constexpr int kParagraphLayouts = 10000;
// The width of a pop-up's text box, in design units.
constexpr float kPopupTextWidth = 360.0f;
constexpr int kMenuLabelCount = 60;
const std::u16string kCodePage = u"1252";

using Engine = bench::BenchEngine<bench::CountingDevice>;

// The English text with the most code units, and the key of its slot.
struct LongestText {
    std::u16string_view text;
    std::string_view key;
};

LongestText longestEnglishText()
{
    const TextRow& english = *kBuiltInTextRows[LANGUAGE_ENGLISH];
    LongestText longest;
    for (size_t id = 0; id < english.size(); ++id) {
        const std::u16string_view text = english[id];
        if (text.size() > longest.text.size())
            longest = {text, kStringKeys[id]};
    }
    return longest;
}

// The engine in English with the Western code page's archive mounted and the
// game's five faces loaded from it, in the order of kGameFaces.
class EnglishFonts {
public:
    explicit EnglishFonts(Engine& engine)
    {
        engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
        engine.engine->pFileManager->useWad(getProgramFolder() + u"QZ7.dat." + kCodePage);
        for (const GameFace& face : kGameFaces) {
            std::vector<Texture*> facePages;
            faces.push_back(loadGameFont(face, kCodePage, pages, facePages));
            bLoaded = bLoaded && !facePages.empty();
        }
    }
    ~EnglishFonts()
    {
        faces.clear();
        pages.destroyChildren();
    }

    FontQuad* face(std::string_view fileName) const
    {
        for (size_t k = 0; k < faces.size(); ++k)
            if (fileName == kGameFaces[k].fileName)
                return faces[k].get();
        return nullptr;
    }

    // Every face found its pages in the archive.
    bool bLoaded = true;

private:
    KivBase pages;
    std::vector<std::unique_ptr<FontQuad>> faces;
};

void BM_LayOutLongestParagraph(benchmark::State& state)
{
    Engine engine;
    EnglishFonts fonts(engine);
    if (!fonts.bLoaded) {
        state.SkipWithError("the font archive lacks a face");
        return;
    }
    FontQuad& font = *fonts.face("font-small");
    const LongestText longest = longestEnglishText();
    int64_t lines = 0;
    for (auto _ : state) {
        const Vec3 size = font.measureLinesScaled(longest.text);
        TextParagraph paragraph(&font, longest.text, kPopupTextWidth, -1.0f);
        benchmark::DoNotOptimize(size);
        lines = 0;
        for (ChildIterator line(&paragraph); !line.done(); line.next())
            ++lines;
    }
    state.counters["code units"] = double(longest.text.size());
    state.counters["lines"] = double(lines);
    state.SetLabel(std::string(longest.key));
}
BENCHMARK(BM_LayOutLongestParagraph)->Unit(benchmark::kMicrosecond)->Iterations(kParagraphLayouts);

// Menu texts from the English row in slot order: the ones of a length that
// suits the role, each once. The row starts with the key names, so the items
// and values are those of a controls screen.
class MenuTexts {
public:
    // The next text of that length; empty when the row has no more.
    std::u16string next(size_t shortest, size_t longest)
    {
        const TextRow& english = *kBuiltInTextRows[LANGUAGE_ENGLISH];
        for (; slot < english.size(); ++slot) {
            const std::u16string_view text = english[slot];
            if (text.size() >= shortest && text.size() <= longest && isPlainLine(text)) {
                ++slot;
                return std::u16string(text);
            }
        }
        return {};
    }

private:
    // One line without breaks or colour codes, as a menu item shows.
    static bool isPlainLine(std::u16string_view text)
    {
        for (char16_t unit : text)
            if (unit == TextParagraph::kForcedBreak || unit < u' ')
                return false;
        return true;
    }

    size_t slot = 0;
};

// A busy menu screen: a title, two columns of items with their values,
// hints, a footer in the tiny face, the key bar with its icons, and a column
// of player names drawn with the system font so that any character of a name
// can show.
class BusyMenu : public Context {
public:
    explicit BusyMenu(const EnglishFonts& fonts)
    {
        MenuTexts texts;
        add(fonts.face("font-large"), {0, 210, 0}, texts.next(8, 20), TextAlignment::CENTER);
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 2; ++column) {
                const float x = column == 0 ? -380.0f : 20.0f;
                const float y = 160.0f - 22.0f * float(row);
                add(fonts.face("font-medium"), {x, y, 0}, texts.next(6, 24), TextAlignment::LEFT_NEAR);
                if (row < 10)
                    add(fonts.face("font-small"), {x + 330.0f, y, 0}, texts.next(2, 8), TextAlignment::RIGHT);
            }
        for (int hint = 0; hint < 4; ++hint)
            add(fonts.face("font-small-outline"), {0, -115.0f - 16.0f * float(hint), 0}, texts.next(20, 60),
                TextAlignment::CENTER);
        for (int footer = 0; footer < 2; ++footer)
            add(fonts.face("font-tiny"), {-390.0f + 400.0f * float(footer), -200.0f, 0}, texts.next(10, 40),
                TextAlignment::LEFT_NEAR);
        const Language& language = *Language::active();
        const StringId keys[] = {STR_BACK, STR_NEXT, STR_CANCEL, STR_HELP};
        for (int key = 0; key < 4; ++key)
            add(fonts.face("font-small"), {-300.0f + 200.0f * float(key), -225.0f, 0}, language.getText(keys[key]),
                TextAlignment::CENTER);
        const char16_t* const players[] = {u"Zoë Ångström", u"Łukasz", u"Ingrid", u"Jean-Noël", u"Mårten"};
        for (int player = 0; player < 5; ++player)
            add(fonts.face("font-medium"), {250.0f, 60.0f - 20.0f * float(player), 0}, players[player],
                TextAlignment::LEFT_NEAR | TextAlignment::SYSTEM_FONT);
    }

    // Labels made, and whether each found its text.
    int labelCount = 0;
    bool bEveryTextFound = true;

private:
    void add(FontQuad* font, const Vec3& at, std::u16string text, int32_t flags)
    {
        bEveryTextFound = bEveryTextFound && !text.empty();
        auto* label = new TextLabel(at, std::move(text), font, 0xFFFFFFFF);
        label->flags = flags;
        addChild(label);
        ++labelCount;
    }
};

// The busy menu on the engine in English, with text shadows on as the
// player may set them: every label then draws twice.
class MenuOnScreen {
public:
    MenuOnScreen() { engine.engine->pKivGraphics->bTextShadows = true; }

    // What keeps the menu from being measured, or null.
    const char* fault() const
    {
        if (!fonts.bLoaded)
            return "the font archive lacks a face";
        if (menu.labelCount != kMenuLabelCount || !menu.bEveryTextFound)
            return "the English row lacks texts for the menu";
        return nullptr;
    }

    // Empties the glyph caches of every face and of the system font.
    void emptyCaches()
    {
        for (const GameFace& face : kGameFaces) {
            FontQuad& font = *fonts.face(face.fileName);
            font.pCache->purgeIfUnused();
            if (font.pGDIFont)
                font.pGDIFont->pCache->purgeIfUnused();
        }
    }

    Engine engine;
    EnglishFonts fonts{engine};
    BusyMenu menu{fonts};
};

struct MenuCounts {
    double draws = 0;
    double textureUploads = 0;
};
MenuCounts menuCounts;

// The menu once its texts are in the glyph caches: every frame after the first.
void BM_BusyMenuFrame(benchmark::State& state)
{
    MenuOnScreen screen;
    if (const char* fault = screen.fault()) {
        state.SkipWithError(fault);
        return;
    }
    screen.engine.frame(&screen.menu);  // the texts reach the glyph caches
    bench::CountingDevice& device = screen.engine.device;
    device.resetCounts();
    int64_t frames = 0;
    for (auto _ : state) {
        screen.engine.frame(&screen.menu);
        ++frames;
    }
    menuCounts = {double(device.draws) / double(frames), double(device.textureUploads) / double(frames)};
    state.counters["draws/frame"] = menuCounts.draws;
    state.counters["texture uploads/frame"] = menuCounts.textureUploads;
}
BENCHMARK(BM_BusyMenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The frame that opens the menu: every text is copied into emptied caches.
void BM_BusyMenuFirstFrame(benchmark::State& state)
{
    MenuOnScreen screen;
    if (const char* fault = screen.fault()) {
        state.SkipWithError(fault);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        screen.emptyCaches();
        state.ResumeTiming();
        screen.engine.frame(&screen.menu);
    }
}
BENCHMARK(BM_BusyMenuFirstFrame)->Unit(benchmark::kMicrosecond);

// A frame of an empty screen: the engine's own share of a menu frame.
void BM_EmptyScreenFrame(benchmark::State& state)
{
    Engine engine;
    Context screen;
    for (auto _ : state)
        engine.frame(&screen);
}
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        const double paragraph = bench::microseconds(timings, "BM_LayOutLongestParagraph");
        if (paragraph >= 0.0) {
            const LongestText longest = longestEnglishText();
            std::printf("longest English text: %.*s, %zu code units\n", int(longest.key.size()), longest.key.data(),
                        longest.text.size());
            std::printf("measuring and laying out the longest English paragraph: %.3f us per paragraph, "
                        "%.1f ms for %d\n",
                        paragraph, paragraph * kParagraphLayouts / 1000.0, kParagraphLayouts);
        }
        const double menu = bench::microseconds(timings, "BM_BusyMenuFrame");
        if (menu >= 0.0) {
            bench::printTarget("busy menu of 60 labels, text tick and render submission", menu, "us per frame",
                               "< 833, 5% of a 60 Hz frame", menu < kMenuGoalMicroseconds);
            std::printf("busy menu: %.0f draw calls and %.0f texture uploads per frame, shadows on\n",
                        menuCounts.draws, menuCounts.textureUploads);
        }
        const double opening = bench::microseconds(timings, "BM_BusyMenuFirstFrame");
        if (opening >= 0.0)
            std::printf("busy menu's first frame, every text copied into the glyph caches: %.1f us\n", opening);
        const double empty = bench::microseconds(timings, "BM_EmptyScreenFrame");
        if (empty >= 0.0)
            std::printf("empty screen frame (the engine's own share): %.1f us\n", empty);
    });
}
