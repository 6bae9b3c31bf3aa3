// Every text a menu page draws stands out from what lies behind it: the
// page is painted by the software device, and each text's colour (as its
// screen gives it, blended by its alpha over what lies beneath, as the
// screen shows it) is measured against the pixels beneath its ink, with the relative luminance and contrast ratio of the web's
// accessibility guidelines. A ratio of 4.5 is asked of every text; captions
// of disabled items are exempt, as those guidelines exempt inactive controls.
// A failure names the page, the text, its colour, its ratio and where it
// stands.

#include "app/MyGlobal.h"
#include "shell/ContextCareerUnlockables.h"
#include "shell/ContextKeyboardOptions.h"
#include "shell/ContextPauseMenu.h"
#include "shell/ContextPlayerName.h"
#include "shell/ContextPlayers.h"
#include "shell/ContextPopup.h"
#include "shell/ContextSoloGame.h"
#include "shell/MenuItem.h"
#include "shell/MyContextMainMenu.h"

#include "core/Utf8.h"
#include "support/FontDrawnText.h"
#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kLeastContrast = 4.5;
// The colour of a disabled item's caption.
constexpr uint32_t kDisabledCaption = 0x80004080;

// Relative luminance of an sRGB colour (0xRRGGBB in the low bytes).
double luminance(uint32_t colour)
{
    auto linear = [](uint32_t channel) {
        const double c = double(channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour >> 16) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour);
}

// The ARGB colour drawn over the opaque colour beneath, by its alpha.
uint32_t blendedOver(uint32_t colour, uint32_t beneath)
{
    const double alpha = double(colour >> 24) / 255.0;
    uint32_t shown = 0;
    for (int shift : {16, 8, 0}) {
        const double channel = alpha * double((colour >> shift) & 0xFF) + (1 - alpha) * double((beneath >> shift) & 0xFF);
        shown |= uint32_t(std::lround(channel)) << shift;
    }
    return shown;
}

double contrast(uint32_t a, uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The draws of one text: its colour, what it reads, and the pixels beneath
// its ink.
struct DrawnText {
    uint32_t colour = 0;
    std::u16string text;
    std::vector<uint32_t> beneath;
    int x = 0, y = 0;
};

class MenuTextContrastTest : public testing::Test {
protected:
    // The faces the menus draw with.
    std::vector<FontQuad*> faces()
    {
        std::vector<FontQuad*> found;
        for (const char16_t* name : {u"fontTiny", u"fontSmall", u"fontSmallOutline", u"fontMedium", u"fontLarge"})
            found.push_back(static_cast<FontQuad*>(driver.resources().find(true, name)));
        return found;
    }

    // One frame painted; the texts it drew, a glyph or a cache line of the
    // same colour following another joined to it.
    std::vector<DrawnText> paintFrame()
    {
        struct Draw {
            GraphicsBackend::Handle buffer;
            uint32_t colour;
            std::vector<RasterGraphicsBackend::CoveredPixel> pixels;
        };
        std::vector<Draw> draws;
        RasterGraphicsBackend& device = driver.engine.device;
        device.bPainting = true;
        size_t call = device.calls.size();
        device.watcher = [&](GraphicsBackend::Handle, uint32_t colour,
                             const std::vector<RasterGraphicsBackend::CoveredPixel>& pixels) {
            // The buffer drawn is named by the call just recorded.
            GraphicsBackend::Handle buffer = 0;
            for (size_t k = device.calls.size(); k > call; --k)
                if (device.calls[k - 1].starts_with("draw ")) {
                    buffer = GraphicsBackend::Handle(std::stoull(device.calls[k - 1].substr(5)));
                    break;
                }
            call = device.calls.size();
            draws.push_back({buffer, colour, pixels});
        };
        driver.frame();
        device.watcher = nullptr;
        device.bPainting = false;

        const std::vector<FontQuad*> fonts = faces();
        std::vector<DrawnText> texts;
        bool bJoinable = false;
        for (const Draw& draw : draws) {
            FontDraw read;
            for (FontQuad* font : fonts)
                if (read.text.empty())
                    read = fontDrawOfBuffer(*font, draw.buffer);
            if (read.text.empty() || draw.pixels.empty()) {
                bJoinable = false;
                continue;
            }
            if (!bJoinable || texts.back().colour != draw.colour) {
                texts.push_back({draw.colour, u"", {}, draw.pixels.front().x, draw.pixels.front().y});
            }
            DrawnText& text = texts.back();
            if (read.bGlyph || text.text != read.text)
                text.text += read.text;
            for (const auto& pixel : draw.pixels)
                if (pixel.alpha > 0.25f)
                    text.beneath.push_back(pixel.beneath);
            bJoinable = true;
        }
        return texts;
    }

    // The texts of the page below the least contrast, one a line.
    std::string poorTexts(const char* page)
    {
        std::string poor;
        measured.clear();
        for (const DrawnText& text : paintFrame()) {
            measured.push_back(text.text);
            if (text.colour == kDisabledCaption || text.beneath.empty())
                continue;
            double worst = 1e9;
            uint32_t worstBeneath = 0;
            for (uint32_t beneath : text.beneath) {
                const double ratio = contrast(blendedOver(text.colour, beneath), beneath);
                if (ratio < worst) {
                    worst = ratio;
                    worstBeneath = beneath;
                }
            }
            if (worst < kLeastContrast) {
                char line[200];
                std::snprintf(line, sizeof line, "%s: \"%s\" colour %08X on %06X: %.2f:1 at (%d, %d)\n", page,
                              wideToUtf8(text.text).c_str(), text.colour, worstBeneath & 0xFFFFFF, worst, text.x,
                              text.y);
                poor += line;
            }
        }
        return poor;
    }

    // Frames enough for every page to have faded in.
    void settle() { driver.frames(100); }

    bool wasMeasured(StringId key) const
    {
        return std::find(measured.begin(), measured.end(), Language::active()->getText(key)) != measured.end();
    }

    std::string measuredList() const
    {
        std::string list = "measured:";
        for (const std::u16string& text : measured)
            list += " \"" + wideToUtf8(text) + "\"";
        return list;
    }

    MenuDriver driver;
    MyGlobal global;
    // What the last page measured read.
    std::vector<std::u16string> measured;
};

// The name entry over the main menu, as a nameless player meets it, with
// its button not yet enabled, on the keyboard and on the touch screen.
TEST_F(MenuTextContrastTest, TheNameEntryOverTheMainMenu)
{
    global.profiles.addProfile(u"Ann");
    driver.open(new MyContextMainMenu);
    settle();
    driver.open(new ContextPlayerName(false));
    settle();
    for (const bool bTouch : {false, true}) {
        SCOPED_TRACE(bTouch ? "touch" : "keyboard");
        driver.input().setInputMode(bTouch ? KivInput::INPUT_TOUCH : KivInput::INPUT_MOUSE);
        settle();
        EXPECT_EQ(poorTexts(bTouch ? "name entry, touch" : "name entry"), "");
        EXPECT_TRUE(wasMeasured(STR_ENTERYOURNAME)) << measuredList();
    }
}

TEST_F(MenuTextContrastTest, TheMenuPages)
{
    global.profiles.addProfile(u"Ann");
    const struct {
        const char* name;
        std::function<Context*()> make;
    } pages[] = {
        {"main menu", [] { return new MyContextMainMenu; }},
        {"players", [] { return new ContextPlayers; }},
        {"solo game", [] { return new ContextSoloGame; }},
        {"unlockables", [] { return new ContextCareerUnlockables; }},
        {"keyboard", [] { return new ContextKeyboardOptions; }},
        {"pause", [] { return new ContextPauseMenu; }},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        Context* screen = driver.open(page.make());
        settle();
        EXPECT_EQ(poorTexts(page.name), "");
        screen->bFinished = true;
        settle();
    }
}

// A question over a page, the confirmation of a button that asks first.
TEST_F(MenuTextContrastTest, APopUpOverAPage)
{
    global.profiles.addProfile(u"Ann");
    driver.open(new MyContextMainMenu);
    settle();
    int32_t answer = -1;
    auto* popup = new ContextPopup;
    popup->title = u"Players";
    popup->body = Language::active()->getText(STR_CONFIRM);
    popup->firstButtonText = Language::active()->getText(STR_YES);
    popup->secondButtonText = Language::active()->getText(STR_NO);
    popup->pResult = &answer;
    popup->build();
    driver.open(popup);
    settle();
    EXPECT_EQ(poorTexts("pop-up"), "");
    EXPECT_TRUE(wasMeasured(STR_YES)) << measuredList();
}

}  // namespace
