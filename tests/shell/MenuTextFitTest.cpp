// Every menu page's texts fit their room in all eight languages, measured
// with the faces of each language's code page from the build's archives: a
// caption inside its item's frame (after the item's own narrowing), a
// caption beside or above its frame within the screen, a hint (in the face
// the item chooses for it) and a label within the screen's width. The test prints, for the closing notes, the
// widest text of every page in every language against its room.

#include "app/MyGlobal.h"
#include "media/TextLabel.h"
#include "shell/ContextCareerMedals.h"
#include "shell/ContextCareerStatistics.h"
#include "shell/ContextCareerUnlockables.h"
#include "shell/ContextControlOptions.h"
#include "shell/ContextDisplayOptions.h"
#include "shell/ContextGameplayOptions.h"
#include "shell/ContextGraphicsOptions.h"
#include "shell/ContextHighScoreOptions.h"
#include "shell/ContextKeyboardOptions.h"
#include "shell/ContextOptions.h"
#include "shell/ContextPauseMenu.h"
#include "shell/ContextPlayerName.h"
#include "shell/ContextPlayers.h"
#include "shell/ContextSoloGame.h"
#include "shell/ContextSoundOptions.h"
#include "shell/ContextTouchOptions.h"
#include "shell/MenuItem.h"
#include "shell/MyContextMainMenu.h"

#include "core/Utf8.h"
#include "support/MenuDriver.h"
#include "text/TextTableLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A caption beside or above its frame stands this far from it.
constexpr float kCaptionGap = 5.0f;

// One text of a page and the room it has, in design units.
struct Measured {
    std::u16string text;
    float width = 0.0f;
    float room = 0.0f;
};

struct Page {
    const char* name;
    std::function<Context*()> make;
};

const Page kPages[] = {
    {"main menu", [] { return new MyContextMainMenu; }},
    {"name entry", [] { return new ContextPlayerName(true); }},
    {"players", [] { return new ContextPlayers; }},
    {"solo game", [] { return new ContextSoloGame; }},
    {"options", [] { return new ContextOptions; }},
    {"gameplay", [] { return new ContextGameplayOptions; }},
    {"graphics", [] { return new ContextGraphicsOptions; }},
    {"display", [] { return new ContextDisplayOptions; }},
    {"sound", [] { return new ContextSoundOptions; }},
    {"controls", [] { return new ContextControlOptions; }},
    {"keyboard", [] { return new ContextKeyboardOptions; }},
    {"touch", [] { return new ContextTouchOptions; }},
    {"high scores", [] { return new ContextHighScoreOptions; }},
    {"statistics", [] { return new ContextCareerStatistics; }},
    {"medals", [] { return new ContextCareerMedals; }},
    {"unlockables", [] { return new ContextCareerUnlockables; }},
    {"pause", [] { return new ContextPauseMenu; }},
};

// The key of the language's text, or the text itself when no key gives it
// (a number, a name).
std::string keyOf(int language, const std::u16string& text)
{
    for (int32_t slot = 0; slot < STRING_MAX; ++slot)
        if (text == Language::active()->getText(language, StringId(slot)))
            return std::string(kStringKeys[size_t(slot)]);
    return "\"" + wideToUtf8(text) + "\"";
}

// The texts of the screen on top and their rooms.
std::vector<Measured> measurePage(ContextMenu& menu, float screenWidth)
{
    std::vector<Measured> measured;
    const float half = screenWidth / 2.0f;
    for (KivBase* ref = menu.menuItems.getFirstChild(); ref; ref = static_cast<KivBase*>(ref->pNext)) {
        auto* item = dynamic_cast<MenuItem*>(static_cast<MenuItemRef*>(ref)->target());
        if (!item || !item->pFont)
            continue;
        const float x = item->xform.m[3][0];
        const float halfFrame = item->frameWidth() / 2.0f;
        if (!item->caption.empty()) {
            const float width = item->pFont->measureText(item->caption, false).x;
            switch (item->captionLocation) {
            case MenuItem::CAPTION_CENTRE:
                measured.push_back({item->caption, width * item->fitScale(item->caption),
                                    item->frameWidth() - item->frameHeight()});
                break;
            case MenuItem::CAPTION_LEFT:
                measured.push_back({item->caption, width, x - halfFrame - kCaptionGap + half});
                break;
            case MenuItem::CAPTION_RIGHT:
                measured.push_back({item->caption, width, half - (x + halfFrame + kCaptionGap)});
                break;
            default: measured.push_back({item->caption, width, 2.0f * (half - std::fabs(x))}); break;
            }
        }
        for (const std::u16string* hint : {&item->hint, &item->disabledHint})
            if (!hint->empty())
                measured.push_back({*hint, MenuItem::hintFont(*hint)->measureText(*hint, false).x, screenWidth});
    }
    for (KivBase* child = menu.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* label = dynamic_cast<TextLabel*>(child); label && label->pFont && !label->text.empty())
            measured.push_back({label->text, label->pFont->measureText(label->text, false).x,
                                2.0f * (half - std::fabs(label->position.x))});
    return measured;
}

class MenuTextFitTest : public testing::TestWithParam<int> {};

TEST_P(MenuTextFitTest, EveryPagesTextsFitTheirRoom)
{
    const int language = GetParam();
    MenuDriver driver({}, language);
    MyGlobal global;
    global.profiles.addProfile(u"Ann");
    const float screenWidth = float(KivGraphics::activeDesignWidth());
    std::string table;
    std::string tooWide;
    for (const Page& page : kPages) {
        Context* screen = driver.open(page.make());
        driver.frames(2);
        auto* menu = dynamic_cast<ContextMenu*>(screen);
        ASSERT_NE(menu, nullptr) << page.name;
        const std::vector<Measured> measured = measurePage(*menu, screenWidth);
        const Measured* widest = nullptr;
        for (const Measured& text : measured) {
            if (!widest || text.width / text.room > widest->width / widest->room)
                widest = &text;
            if (text.width > text.room + 0.5f)
                tooWide += std::string(page.name) + ": " + keyOf(language, text.text) + " \"" +
                           wideToUtf8(text.text) + "\" " + std::to_string(int(text.width)) + " > " +
                           std::to_string(int(text.room)) + "\n";
        }
        if (widest) {
            char line[160];
            std::snprintf(line, sizeof line, "| %-12s | %s | %-28s | %5.0f | %5.0f |\n", page.name,
                          std::string(kLanguageCodes[size_t(language)]).c_str(),
                          keyOf(language, widest->text).substr(0, 28).c_str(), double(widest->width),
                          double(widest->room));
            table += line;
        }
        screen->bFinished = true;
        driver.frames(2);
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(tooWide, "") << "texts wider than their room";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuTextFitTest, testing::Range(0, int(LANGUAGE_MAX)),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kLanguageCodes[size_t(info.param)]);
                         });

}  // namespace
