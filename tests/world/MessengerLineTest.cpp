#include "world/MessengerLine.h"

#include "WorldFonts.h"
#include "core/FormatString.h"
#include "media/Context.h"
#include "media/Skin.h"
#include "media/TextLabel.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"
#include "media/VertexBuffer.h"
#include "text/TextTables.h"
#include "world/BonusNotice.h"
#include "world/MessengerLetter.h"
#include "world/SpeechBubble.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class MessengerLineTest : public GameFontTest {
protected:
    std::vector<MessengerLetter*> letters(MessengerLine& line)
    {
        std::vector<MessengerLetter*> all;
        for (KivBase* c = line.getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            all.push_back(static_cast<MessengerLetter*>(c));
        return all;
    }
};
class SpeechBubbleTest : public GameFontTest {};
class WarningStripTest : public GameFontTest {};
class EffectSpriteNoticeTest : public GameFontTest {};

int shown(const std::vector<MessengerLetter*>& letters)
{
    int count = 0;
    for (const MessengerLetter* letter : letters)
        count += letter->scale.x > 0.0f;
    return count;
}

}  // namespace

TEST_F(MessengerLineTest, LettersUnfoldOverOneSecondAndGoLeftToRight)
{
    ASSERT_TRUE(small->getSymbol(u'G').pBaseQuad) << "the face has its glyphs";
    MessengerLine line;
    line.font = small.get();
    line.position = {0, 100, 0};
    line.bLetterByLetter = true;
    line.bRemoveWhenEmpty = true;
    const std::u16string text = u"GET READY!";
    line.showText(text, 3.0);
    std::vector<MessengerLetter*> all = letters(line);
    ASSERT_EQ(all.size(), 10u);

    // Centred on the position, each letter one advance after the last.
    const float width = small->measureText(text, false).x;
    EXPECT_FLOAT_EQ(all[0]->position.x, -width / 2);
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        EXPECT_NEAR(all[i]->delay, 0.1 * double(i), 1e-12);
        const float left = all[i]->position.x;
        EXPECT_FLOAT_EQ(all[i + 1]->position.x - left, float(small->advanceRaw(text[i], true))) << i;
    }

    line.tick(0.0, 0.05);
    EXPECT_EQ(shown(all), 1);
    line.tick(0.0, 0.4);  // t = 0.45: five letters have started, the blank among them
    EXPECT_EQ(shown(all), 4);
    EXPECT_EQ(all[3]->pSkin, nullptr) << "the space has no glyph";
    line.tick(0.0, 0.4 + 2.0 / 3.0 * 0.25 - 0.45);  // the fifth letter at two thirds of its pop
    EXPECT_NEAR(all[4]->scale.x, 1.414f, 1e-3f) << "overshoots";
    EXPECT_FLOAT_EQ(all[0]->scale.x, 1.0f) << "and settles";
    EXPECT_NEAR(all[0]->position.y, 100.0f + MessengerLine::capitalHeight(*small), 1e-4f) << "risen by a capital";

    line.tick(0.0, 3.8 - line.getFirstChild()->timeInState);
    EXPECT_EQ(all.back()->color >> 24, 163u) << "the last letter fades between 3.65 and 3.9 s";
    line.tick(0.0, 0.05);  // t = 3.85: all but the last have gone, in order
    EXPECT_EQ(letters(line).size(), 1u);
    EXPECT_EQ(letters(line)[0], all[9]);
    line.tick(0.0, 0.1);
    line.tick(0.0, 0.01);
    EXPECT_TRUE(line.bDead) << "an empty line removes itself";
}

TEST_F(MessengerLineTest, WholeLineIsOneFadingLabelAndEmptyTextClears)
{
    MessengerLine line;
    line.font = small.get();
    line.position = {10, 20, 0};
    line.showText(u"Wave 3", 2.0);
    auto* label = dynamic_cast<TextLabel*>(line.getFirstChild());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, u"Wave 3");
    EXPECT_EQ(label->flags, 0x24);
    EXPECT_FALSE(label->bShadow);
    EXPECT_EQ(label->lifetime, 3.0);
    EXPECT_EQ(label->fadeIn, 1.0);
    EXPECT_EQ(label->fadeOut, 1.0);
    line.showText(u"", 2.0);
    EXPECT_EQ(line.getFirstChild(), nullptr);
}

TEST_F(SpeechBubbleTest, ShowsLongerForLongerTextsAndBreaksLinesToItsWidth)
{
    SpeechBubble bubble(0);
    EXPECT_EQ(bubble.timeLeft, 0.0);
    struct Case {
        std::u16string text;
        double duration;
        double shown;
    };
    for (const Case& c : {Case{u"0123456789", 0.0, 2.5}, Case{std::u16string(40, u'x'), 0.0, 4.0},
                          Case{u"Hi", 7.0, 7.0}}) {
        bubble.show(c.text, 0.0f, c.duration);
        EXPECT_DOUBLE_EQ(bubble.timeLeft, c.shown);
    }

    const std::u16string text = u"The tiny face breaks this long sentence into several lines at its spaces.";
    bubble.show(text, 0.0f, 0.0);  // a third of the 800-unit display, less the margins
    ASSERT_NE(bubble.paragraph, nullptr);
    int lines = 0;
    std::u16string joined;
    for (KivBase* l = bubble.paragraph->getFirstChild(); l; l = static_cast<KivBase*>(l->pNext)) {
        auto* line = static_cast<TextLine*>(l);
        EXPECT_LE(line->width, 266.0f - 20.0f);
        for (KivBase* r = line->getFirstChild(); r; r = static_cast<KivBase*>(r->pNext))
            joined += (joined.empty() ? u"" : u" ") + static_cast<TextSegment*>(r)->text;
        ++lines;
    }
    EXPECT_GE(lines, 2);
    EXPECT_EQ(joined, text);
    EXPECT_FLOAT_EQ(bubble.pSkin->width, std::trunc(bubble.paragraph->width + 20.0f));
    EXPECT_FLOAT_EQ(bubble.pSkin->height, std::trunc(bubble.paragraph->height + 20.0f));

    bubble.show(u"Hi", 0.0f, 0.0);
    EXPECT_EQ(bubble.pSkin->width, 40.0f) << "never smaller than 40 x 40";
    EXPECT_EQ(bubble.pSkin->height, 40.0f);
    bubble.tick(0.0, 2.4);
    EXPECT_FALSE(bubble.bDead);
    bubble.tick(0.0, 0.2);
    EXPECT_TRUE(bubble.bDead);
}

// The frame keeps 25 units at either side and 15 at the top and bottom; the
// tail hangs in the bottom band, under the text, and the first letter keeps
// clear of the side's curve.
TEST_F(SpeechBubbleTest, TextStandsInsideTheFramesMiddleAboveItsTailBand)
{
    for (int32_t side : {0, 1}) {
        SpeechBubble bubble(side);
        bubble.setPosition({-100, 40, 0});
        bubble.show(u"Watch out!", 0.0f, 0.0);
        fixture.quads().clear();
        bubble.render();
        ASSERT_FALSE(fixture.quads().empty()) << "the text's glyphs";
        float lowest = 1e9f;
        for (const DrawnQuad& glyph : fixture.quads())
            lowest = std::min(lowest, glyph.top - glyph.height);

        // Columns and rows of the nine slices, from the frame's vertices.
        const Vertex* v = bubble.pSkin->vertexBuffer.vertices;
        const float left = v[0].x, innerLeft = v[2].x, innerRight = v[4].x, right = v[6].x;
        const float top = v[0].y, innerTop = v[1].y, innerBottom = v[16].y, bottom = v[17].y;
        EXPECT_FLOAT_EQ(innerLeft - left, 25.0f) << side;
        EXPECT_FLOAT_EQ(right - innerRight, 25.0f) << side;
        EXPECT_FLOAT_EQ(top - innerTop, 15.0f) << side;
        EXPECT_FLOAT_EQ(innerBottom - bottom, 15.0f) << side;
        const float frameBottom = bubble.boundsCenter.y + bottom;
        EXPECT_GE(lowest, bubble.boundsCenter.y + innerBottom) << "the text clears the tail's band, side " << side;
        EXPECT_GE(lowest - frameBottom, 15.0f) << side;
    }
}

// A bubble beside the view's edge is read whole and still points at its
// speaker: it turns round its tail's tip to grow the other way from there,
// rather than slide away from it; only a bubble over the top of the view
// moves, down by what lay above it. The view is the screen's default camera
// on the 800 x 480 design screen; every glyph of the text is drawn inside
// it, and the tail's tip stays where the owner put it.
TEST_F(SpeechBubbleTest, ABubbleAtTheViewsEdgeTurnsRoundItsTailsTip)
{
    Context screen;
    fixture.engine.pCurrentContext = &screen;
    const float inset = SpeechBubble::kTailTipInset, rise = SpeechBubble::kTailTipRise;
    const std::u16string text = u"Use your mouse to fly and the left button to fire!";
    struct Case {
        const char* name;
        int32_t side;
        float scaleX;
        Vec3 at;
        bool bOverTheTop;
    };
    const Case cases[] = {
        {"in the middle", 0, 1, {0, 0, 0}, false},
        {"at the right edge", 0, 1, {390, -160, 0}, false},
        {"mirrored at the left edge", 0, -1, {-390, 0, 0}, false},
        {"tail at the right, past the left edge", 1, 1, {-420, 0, 0}, false},
        {"tail at the right, mirrored, past the right edge", 1, -1, {420, 0, 0}, false},
        {"over the top at the right", 0, 1, {390, 230, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeechBubble bubble(c.side);
        bubble.show(text, 0.0f, 0.0);
        const Vec3 mirror{c.scaleX, 1, 1};
        bubble.setPlacement(nullptr, &c.at, nullptr, &mirror, nullptr);
        const float width = bubble.pSkin->width, height = bubble.pSkin->height;
        const float tipX = c.at.x + (c.side == 0 ? inset : width - inset) * c.scaleX;
        const float drop = c.bOverTheTop ? c.at.y + height - 240.0f : 0.0f;
        fixture.quads().clear();
        bubble.render();
        // The view's height comes from its aspect, to a float's rounding.
        EXPECT_NEAR(bubble.drawnTailTip.x, tipX, 1e-3f);
        EXPECT_NEAR(bubble.drawnTailTip.y, c.at.y + rise - drop, 1e-3f);
        EXPECT_EQ(bubble.position.x, c.at.x) << "where the owner put it is kept";
        EXPECT_EQ(bubble.scale.x, c.scaleX);
        int glyphs = 0;
        for (const DrawnQuad& glyph : fixture.quads()) {
            if (glyph.colour != bubble.textColor)
                continue;
            ++glyphs;
            EXPECT_GE(glyph.left, -400.0f);
            EXPECT_LE(glyph.left + glyph.width, 400.0f);
            EXPECT_LE(glyph.top, 240.001f);
            EXPECT_GE(glyph.top - glyph.height, -240.0f);
        }
        EXPECT_GT(glyphs, 0);
    }
    fixture.engine.pCurrentContext = nullptr;
}

// The ship's arrival hint names the arrow keys by their icons: the bubble
// draws a glyph for every letter and icon of it, leaving no gap.
TEST_F(SpeechBubbleTest, FlyingHintShowsTheArrowKeysIcons)
{
    const TextRow& english = *kBuiltInTextRows[LANGUAGE_ENGLISH];
    const std::u16string text = formatString(english[STR_TIPFLYAROUND], english[STR_DIK_UP], english[STR_DIK_DOWN],
                                             english[STR_DIK_LEFT], english[STR_DIK_RIGHT]);
    for (char16_t arrow : {u'\x03', u'\x04', u'\x05', u'\x06'})
        ASSERT_NE(text.find(arrow), std::u16string::npos) << "the arrow keys are named by their icons";
    fixture.test.graphics->bEnableFontCache = false;  // glyph by glyph, to count them
    SpeechBubble bubble(0);
    bubble.show(text, 0.0f, 0.0);
    fixture.quads().clear();
    bubble.render();
    EXPECT_EQ(fixture.quads().size(), text.size() - size_t(std::count(text.begin(), text.end(), u' ')));
}

TEST_F(WarningStripTest, TurnsFadesAndTellsTheZone)
{
    WarningStrip* strip = spawnWarningStripA({0, 0, 0}, 100.0f);
    EXPECT_EQ(strip->color, 0xFF00FF00u);
    auto* label = dynamic_cast<TextLabel*>(strip->getFirstChild());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, u"SAFE ZONE");
    EXPECT_EQ(label->flags & 0x10, 0x10);
    // Circumference 628.3: the texture goes round trunc(9.82) / 4 = 2.25 times.
    const VertexBuffer& band = strip->pSkin->vertexBuffer;
    EXPECT_FLOAT_EQ(band.vertices[band.vertexCount - 2].u, 2.25f);
    EXPECT_FLOAT_EQ(band.vertices[0].x, 108.0f) << "the band is the sprite's height across";
    EXPECT_FLOAT_EQ(band.vertices[1].x, 92.0f);

    // Each tick's alpha is that of the time the strip had lived before it.
    const std::vector<std::pair<double, uint32_t>> alphas = {{0.25, 0}, {0.25, 127}, {0.5, 255}, {1.5, 255},
                                                             {0.25, 255}, {0.25, 127}};
    for (const auto& [dt, alpha] : alphas) {
        strip->tick(0.0, dt);
        EXPECT_EQ(strip->color >> 24, alpha) << strip->elapsed;
    }
    EXPECT_NEAR(strip->rotation.z, 0.125f * 3.0f, 1e-5f);
    EXPECT_FALSE(strip->bDead);
    strip->tick(0.0, 0.3);
    EXPECT_TRUE(strip->bDead);
    delete strip;

    WarningStrip* danger = spawnWarningStripB({0, 0, 0}, 50.0f);
    EXPECT_EQ(danger->color, 0xFFFFAD00u);
    EXPECT_EQ(static_cast<TextLabel*>(danger->getFirstChild())->text, u"DANGER ZONE!");
    delete danger;
}

TEST_F(EffectSpriteNoticeTest, BonusNoticeSlidesInFromItsSideInHalfASecond)
{
    for (int32_t side : {-1, 1}) {
        BonusNotice notice(0xFFFFC000, side, u"Clean sweep", u"+5000");
        notice.homePosition = {-300, 100, 0};
        notice.tick(0.0, 0.0);
        EXPECT_FLOAT_EQ(notice.position.x, -300.0f + float(side) * 48.0f) << "starts a plate's width out";
        EXPECT_EQ(notice.scale.x, -float(side)) << "mirrored for the right side";
        notice.tick(0.0, 0.125);  // s = 0.25, e = 0.4375
        EXPECT_FLOAT_EQ(notice.position.x, -300.0f + float(side) * 48.0f * 0.5625f);
        notice.tick(0.0, 0.375);
        EXPECT_FLOAT_EQ(notice.position.x, -300.0f);
        fixture.quads().clear();
        notice.render();
        EXPECT_GE(fixture.quads().size(), 3u) << "the plate and the glyphs of both texts";
    }
}
