// The credits crawl: the lines the list makes at each detail level, read
// back from its labels; the two columns of a caption and their swap in a
// language read right to left; the fade near the edges, and lines leaving
// at the top.

#include "shell/ContextCredits.h"

#include "app/MyGlobal.h"
#include "media/TextLabel.h"
#include "shell/ContextCreditsMenu.h"
#include "shell/GUItheme.h"

#include "support/FontFixture.h"
#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A caption as the list gives it: the text left of the centre line and the
// one right of it; empty where there is none.
struct Caption {
    std::u16string left, right;
};

class ContextCreditsTest : public testing::Test {
protected:
    static std::vector<TextLabel*> labels(ContextCredits& credits)
    {
        std::vector<TextLabel*> found;
        for (KivBase* child = credits.pLines->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            found.push_back(static_cast<TextLabel*>(child));
        return found;
    }
    static std::u16string text(StringId id) { return Language::active()->getText(id); }

    // The credits in their order, after the headline.
    static std::vector<Caption> captions()
    {
        std::vector<Caption> list = {
            {text(STR_QUENTARISCAPS), u""},
            {u"", u""},
            {text(STR_COPYRIGHT), u""},
            {u"", u""},
            {text(STR_CREDITS1A1), u" "},
            {text(STR_CREDITS1A2), u" "},
            {text(STR_CREDITS1A3), text(STR_CREDITS1B)},
            {text(STR_CREDITS2A), text(STR_CREDITS2B1)},
            {text(STR_CREDITS3A), text(STR_CREDITS3B)},
            {text(STR_CREDITS4A), text(STR_CREDITS4B)},
            {text(STR_CREDITS5A), text(STR_CREDITS5B1)},
            {u"", text(STR_CREDITS5B2)},
            {u"", text(STR_CREDITS5B3)},
            {u"", text(STR_CREDITS5B4)},
            {text(STR_CREDITS6A), text(STR_CREDITS6B)},
            {text(STR_CREDITS10A), text(STR_CREDITS10B1)},
        };
        for (int32_t id = STR_CREDITS10B2; id <= STR_CREDITS10B44; ++id)
            list.push_back({u"", text(StringId(id))});
        return list;
    }

    // A label shows a caption: its one text alone, or the left text first
    // and the right one last, spaced apart.
    static void expectShows(const TextLabel& label, const Caption& caption, size_t row)
    {
        if (caption.right.empty()) {
            EXPECT_EQ(label.text, caption.left) << "row " << row;
            return;
        }
        EXPECT_TRUE(label.text.starts_with(caption.left + u"   ")) << "row " << row;
        EXPECT_TRUE(label.text.ends_with(u"   " + caption.right)) << "row " << row;
    }

    MenuDriver driver;
    MyGlobal global;
};

TEST_F(ContextCreditsTest, LowDetailOneLabelACaptionHighDetailAGreyCopyBehindEach)
{
    const std::vector<Caption> list = captions();
    for (int32_t detail : {0, 1}) {
        SCOPED_TRACE(detail);
        global.configuration.detailLevel = detail;
        ContextCredits credits;
        credits.addAllCredits();
        const std::vector<TextLabel*> shown = labels(credits);
        const size_t copies = detail > 0 ? 2 : 1;
        // The headline in three layers, then each caption.
        ASSERT_EQ(shown.size(), 3 + copies * list.size());
        for (size_t layer = 0; layer < 3; ++layer)
            EXPECT_EQ(shown[layer]->text, text(STR_PELLORINETITLE));
        for (size_t row = 0; row < list.size(); ++row) {
            const TextLabel& front = *shown[3 + copies * row + copies - 1];
            expectShows(front, list[row], row);
            EXPECT_EQ(front.color, 0xFFFFFFFFu) << "row " << row;
            if (copies == 2) {
                const TextLabel& behind = *shown[3 + copies * row];
                EXPECT_EQ(behind.text, front.text) << "row " << row;
                EXPECT_EQ(behind.color, 0xFF808080u) << "row " << row;
                EXPECT_GT(behind.position.z, front.position.z) << "row " << row;
            }
        }
    }
}

// A role and a name stand in two columns: the first text ends three space
// widths left of the centre line, the second starts three right of it, on
// one label that starts at x and is centred on its line. A language read
// right to left (its reading order "RTL") swaps the two; every language the
// game carries reads left to right, so in each the roles stay on the left.
TEST_F(ContextCreditsTest, CaptionsInTwoColumnsSwappedInARightToLeftLanguage)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        bool bRightToLeft;
        const char16_t* leftColumn;
        const char16_t* rightColumn;
    };
    const Case cases[] = {
        {u"Music", u"Ann Example", false, u"Music", u"Ann Example"},
        {u"", u"Bob Example", false, u"", u"Bob Example"},
        {u"Music", u"Ann Example", true, u"Ann Example", u"Music"},
        {u"", u"Bob Example", true, u"Bob Example", u""},
    };
    global.configuration.detailLevel = 0;
    FontQuad* font = GUItheme::findFont(u"fontMedium");
    const float space3 = font->measureText(u"   ", true).x;
    struct Shown {
        std::u16string text;
        float x = 0.0f;
        int32_t flags = 0;
    };
    auto captionOf = [&](const Case& c) {
        ContextCredits credits;
        credits.addCaption(c.first, c.second);
        const std::vector<TextLabel*> shown = labels(credits);
        EXPECT_EQ(shown.size(), 1u);
        return Shown{shown.front()->text, shown.front()->position.x, shown.front()->flags};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bRightToLeft ? "right to left: " : "left to right: ") +
                     wideToUtf8(c.first) + " / " + wideToUtf8(c.second));
        std::unique_ptr<FixtureLanguage> language;
        if (c.bRightToLeft)
            language = std::make_unique<FixtureLanguage>(u"1252", u"Yes", u"RTL");
        const Shown label = captionOf(c);
        EXPECT_EQ(label.text, std::u16string(c.leftColumn) + u"      " + c.rightColumn);
        EXPECT_EQ(label.flags, 18) << "starting at x, vertically centred";
        const float leftEnd = label.x + font->measureText(c.leftColumn, true).x;
        EXPECT_NEAR(leftEnd, -space3, 0.01f) << "the left column ends three spaces left of the centre";
        const float rightStart = label.x + font->measureText(std::u16string(c.leftColumn) + u"      ", true).x;
        EXPECT_NEAR(rightStart, space3, 0.01f) << "the right column starts three spaces right of it";
    }
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        driver.engine.engine->pLanguage->setCurrentLanguage(row);
        EXPECT_TRUE(captionOf(cases[0]).text.starts_with(u"Music")) << "the roles on the left in language " << row;
    }
    driver.engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
}

TEST_F(ContextCreditsTest, LinesFadeInAtTheBottomAndLeaveAtTheTop)
{
    global.configuration.detailLevel = 0;
    auto* credits = new ContextCredits;
    credits->addCaption(u"one", u"");
    auto* label = static_cast<TextLabel*>(credits->pLines->getFirstChild());
    // From y = -208 at 20 units a second; bottom + 96 = -144 after 3.2 s.
    EXPECT_FLOAT_EQ(label->position.y, -208.0f);
    credits->tickContents(3.2, 3.2);
    EXPECT_NEAR(label->position.y, -144.0f, 1e-3);
    EXPECT_EQ(label->color >> 24, 127u);
    // Mid-screen: opaque.
    credits->tickContents(13.2, 10.0);
    EXPECT_EQ(label->color >> 24, 255u);
    // One long frame carries it more than 64 past the top (240): gone.
    credits->tickContents(40.0, 26.8);
    credits->tickContents(40.0, 0.0);
    EXPECT_EQ(credits->pLines->getFirstChild(), nullptr);
    delete credits;
}

TEST_F(ContextCreditsTest, CreditsScreenClosesOnItsOwn)
{
    auto* screen = driver.open(new ContextCreditsMenu);
    EXPECT_TRUE(screen->bSkippable);
    EXPECT_DOUBLE_EQ(screen->timeLimit, 124.0);
    const std::vector<TextLabel*> shown = labels(*screen->pCredits);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front()->text, text(STR_PELLORINETITLE));
    EXPECT_TRUE(shown.back()->text.ends_with(text(STR_CREDITS10B44))) << "the whole list, to its last name";
}

}  // namespace
