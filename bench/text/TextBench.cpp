// The CPU cost of the game's text, in the program as a player starts it,
// headless and in English: the loader has made the game's five bitmap faces
// from the font archives the build packs. First the longest English text,
// measured and laid out as a paragraph 10,000 times, the way pop-ups size
// and break their texts. Then a busy menu: 60 labels in the five faces, a
// few of them (player names) in the system font, ticked and drawn every
// frame with shadows on. The drawing device only counts what it is asked to
// do, so the figures leave out the rasteriser's own work.

#include "BenchTargets.h"
#include "ProgramRun.h"

#include "app/Global.h"
#include "core/ChildIterator.h"
#include "engine/Kiv.h"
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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

// The player's locale says English, before the program settles its language.
struct EnglishLocale {
    EnglishLocale() { ::setenv("LC_ALL", "en_US.UTF-8", 1); }
};

// The program started to its main menu in English, once for every benchmark.
class EnglishProgram {
public:
    EnglishProgram()
    {
        if (!run.startToMainMenu(failure))
            return;
        if (Language::active()->getCurrentLanguage() != LANGUAGE_ENGLISH)
            failure = "the program did not start in English";
        for (FontQuad* font : faces())
            if (!font)
                failure = "the loader made no face of the five";
        // Frames back to back, as the console command "fps 0" runs
        // them: a frame's figure is its work, without the wait for the next.
        kiv->timer.framePeriod = 0.0;
    }

    // The five faces the loader made, tiny to large.
    static std::vector<FontQuad*> faces()
    {
        const Global& global = *Global::active();
        return {global.fontTiny, global.fontSmall, global.fontSmallOutline, global.fontMedium, global.fontLarge};
    }

    EnglishLocale locale;
    bench::ProgramRun run{false};
    // Empty once the program is at its main menu in English.
    std::string failure;
};

std::unique_ptr<EnglishProgram> made;

EnglishProgram& program()
{
    if (!made)
        made = std::make_unique<EnglishProgram>();
    return *made;
}

// False, with the benchmark skipped, when the program did not start.
bool programRuns(benchmark::State& state)
{
    if (!program().failure.empty())
        state.SkipWithError(program().failure.c_str());
    return program().failure.empty();
}

void BM_LayOutLongestParagraph(benchmark::State& state)
{
    if (!programRuns(state))
        return;
    FontQuad& font = *Global::active()->fontSmall;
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
    BusyMenu()
    {
        const Global& fonts = *Global::active();
        MenuTexts texts;
        add(fonts.fontLarge, {0, 210, 0}, texts.next(8, 20), TextAlignment::CENTER);
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 2; ++column) {
                const float x = column == 0 ? -380.0f : 20.0f;
                const float y = 160.0f - 22.0f * float(row);
                add(fonts.fontMedium, {x, y, 0}, texts.next(6, 24), TextAlignment::LEFT_NEAR);
                if (row < 10)
                    add(fonts.fontSmall, {x + 330.0f, y, 0}, texts.next(2, 8), TextAlignment::RIGHT);
            }
        for (int hint = 0; hint < 4; ++hint)
            add(fonts.fontSmallOutline, {0, -115.0f - 16.0f * float(hint), 0}, texts.next(20, 60),
                TextAlignment::CENTER);
        for (int footer = 0; footer < 2; ++footer)
            add(fonts.fontTiny, {-390.0f + 400.0f * float(footer), -200.0f, 0}, texts.next(10, 40),
                TextAlignment::LEFT_NEAR);
        const Language& language = *Language::active();
        const StringId keys[] = {STR_BACK, STR_NEXT, STR_CANCEL, STR_HELP};
        for (int key = 0; key < 4; ++key)
            add(fonts.fontSmall, {-300.0f + 200.0f * float(key), -225.0f, 0}, language.getText(keys[key]),
                TextAlignment::CENTER);
        const char16_t* const players[] = {u"Zoë Ångström", u"Łukasz", u"Ingrid", u"Jean-Noël", u"Mårten"};
        for (int player = 0; player < 5; ++player)
            add(fonts.fontMedium, {250.0f, 60.0f - 20.0f * float(player), 0}, players[player],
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

// The busy menu on the program's engine, with text shadows on as the player
// may set them: every label then draws twice.
class MenuOnScreen {
public:
    MenuOnScreen() { kiv->pKivGraphics->bTextShadows = true; }
    ~MenuOnScreen() { kiv->pKivGraphics->bTextShadows = bShadowsBefore; }

    // What keeps the menu from being measured, or null.
    const char* fault() const
    {
        if (menu.labelCount != kMenuLabelCount || !menu.bEveryTextFound)
            return "the English row lacks texts for the menu";
        return nullptr;
    }

    // Empties the glyph caches of every face and of the system font.
    static void emptyCaches()
    {
        for (FontQuad* font : EnglishProgram::faces()) {
            font->pCache->purgeIfUnused();
            if (font->pGDIFont)
                font->pGDIFont->pCache->purgeIfUnused();
        }
    }

    void frame() { kiv->frame(&menu); }

    const bool bShadowsBefore = kiv->pKivGraphics->bTextShadows;
    BusyMenu menu;
};

struct MenuCounts {
    double draws = 0;
    double textureUploads = 0;
};
MenuCounts menuCounts;

// The menu once its texts are in the glyph caches: every frame after the first.
void BM_BusyMenuFrame(benchmark::State& state)
{
    if (!programRuns(state))
        return;
    MenuOnScreen screen;
    if (const char* fault = screen.fault()) {
        state.SkipWithError(fault);
        return;
    }
    screen.frame();  // the texts reach the glyph caches
    bench::CountingDevice& device = *program().run.headless();
    device.resetCounts();
    int64_t frames = 0;
    for (auto _ : state) {
        screen.frame();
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
    if (!programRuns(state))
        return;
    MenuOnScreen screen;
    if (const char* fault = screen.fault()) {
        state.SkipWithError(fault);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MenuOnScreen::emptyCaches();
        state.ResumeTiming();
        screen.frame();
    }
}
BENCHMARK(BM_BusyMenuFirstFrame)->Unit(benchmark::kMicrosecond);

// A frame of an empty screen: the engine's own share of a menu frame.
void BM_EmptyScreenFrame(benchmark::State& state)
{
    if (!programRuns(state))
        return;
    Context screen;
    for (auto _ : state)
        kiv->frame(&screen);
}
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    const int status = bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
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
    // The program closes before its own statics go.
    made.reset();
    return status;
}
