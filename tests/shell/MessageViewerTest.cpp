#include "shell/MessageViewer.h"

#include "media/FontQuad.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MessageViewerTest : public testing::Test {
protected:
    MessageViewerTest()
    {
        auto* menu = driver.open(new ContextMenu);
        viewer = new MessageViewer;
        menu->addChild(viewer);
        driver.frame();
    }

    MenuDriver driver;
    MessageViewer* viewer = nullptr;
};

}  // namespace

TEST_F(MessageViewerTest, Defaults)
{
    EXPECT_EQ(viewer->width, 790);
    EXPECT_EQ(viewer->maxLines, 9u);
    EXPECT_EQ(viewer->alignment, 4);
    EXPECT_FLOAT_EQ(viewer->lineSpacing,
                    -float(static_cast<FontQuad*>(driver.resources().find(true, u"fontMedium"))->fontHeight));
}

TEST_F(MessageViewerTest, TenMessagesDropTheFirst)
{
    for (int i = 0; i < 10; ++i)
        viewer->addMessage(u"message " + std::u16string(1, char16_t(u'0' + i)));
    ASSERT_EQ(viewer->lines.size(), 9u);
    EXPECT_EQ(viewer->lines.front(), u"message 1");
    EXPECT_EQ(viewer->lines.back(), u"message 9");
}

TEST_F(MessageViewerTest, AWrappedMessageCountsEveryLine)
{
    viewer->width = 200;
    viewer->addMessage(u"first");
    std::u16string longer;
    for (int i = 0; i < 3; ++i)
        longer += u"words that fill a line ";
    viewer->addMessage(longer);
    EXPECT_GE(viewer->lines.size(), 4u);
    EXPECT_EQ(viewer->lines.front(), u"first");
    for (const std::u16string& line : viewer->lines)
        EXPECT_LE(viewer->pFont->measureText(line, false).x, 200.0f) << std::string(line.begin(), line.end());
}

// With a lifetime of 5 s the text fades during the last second and is gone
// after it; a new message shows at once.
TEST_F(MessageViewerTest, TextFadesOutAtTheEndOfItsLifetime)
{
    viewer->lifetime = 5.0;
    viewer->addMessage(u"hello");
    driver.frames(390);  // 3.9 s
    EXPECT_FLOAT_EQ(viewer->alpha, 1.0f);
    driver.frames(60);  // 4.5 s
    EXPECT_NEAR(viewer->alpha, 0.5f, 0.03f);
    driver.frames(60);  // 5.1 s
    EXPECT_FLOAT_EQ(viewer->alpha, 0.0f);
    viewer->addMessage(u"again");
    driver.frame();
    EXPECT_FLOAT_EQ(viewer->alpha, 1.0f);
}

TEST_F(MessageViewerTest, WithoutALifetimeTextNeverFades)
{
    viewer->addMessage(u"hello");
    driver.frames(700);
    EXPECT_FLOAT_EQ(viewer->alpha, 1.0f);
}

namespace {

// The heights at which lines of one colour were drawn in a frame, top first.
std::vector<float> lineHeights(MenuDriver& driver, uint32_t colour)
{
    driver.engine.device.drawn.clear();
    driver.frame();
    std::vector<float> heights;
    for (const RecordingGraphicsBackend::Drawn& draw : driver.engine.device.drawn)
        if (draw.textureFactor == colour && std::find(heights.begin(), heights.end(), draw.y) == heights.end())
            heights.push_back(draw.y);
    std::sort(heights.rbegin(), heights.rend());
    return heights;
}

}  // namespace

// Anchored at the top, the oldest line stands at the anchor and the others
// run down from it; anchored at the bottom, the newest line stands there and
// the older ones rise above it.
TEST_F(MessageViewerTest, BottomAnchoredLinesRiseAboveTheAnchor)
{
    constexpr uint32_t kColour = 0xFF123456;
    viewer->color = kColour;
    viewer->position = {0.0f, -100.0f, 0.0f};
    // Texts of one length are drawn the same way, so their heights compare.
    for (const char16_t* text : {u"line A", u"line B", u"line C"})
        viewer->addMessage(text);
    const float advance = -viewer->lineSpacing;
    ASSERT_GT(advance, 1.0f);

    const std::vector<float> fromTop = lineHeights(driver, kColour);
    ASSERT_EQ(fromTop.size(), 3u);
    EXPECT_FLOAT_EQ(fromTop[0] - fromTop[1], advance);
    EXPECT_FLOAT_EQ(fromTop[1] - fromTop[2], advance);

    viewer->bBottomAnchored = true;
    const std::vector<float> fromBottom = lineHeights(driver, kColour);
    ASSERT_EQ(fromBottom.size(), 3u);
    EXPECT_FLOAT_EQ(fromBottom[2], fromTop[0]) << "the newest line at the anchor";
    EXPECT_FLOAT_EQ(fromBottom[0], fromTop[0] + 2.0f * advance);
    EXPECT_FLOAT_EQ(fromBottom[1], fromTop[0] + advance);

    // A fourth line pushes the others up; the newest stays at the anchor.
    viewer->addMessage(u"line D");
    const std::vector<float> pushed = lineHeights(driver, kColour);
    ASSERT_EQ(pushed.size(), 4u);
    EXPECT_FLOAT_EQ(pushed[3], fromTop[0]);
    EXPECT_FLOAT_EQ(pushed[0], fromTop[0] + 3.0f * advance);
}

// With older lines dimmed, only the newest keeps the full colour: red,
// green and blue halved on the others, alpha kept.
TEST_F(MessageViewerTest, OlderLinesDimmedTheNewestAtTheAnchor)
{
    viewer->color = 0xFF123456;
    viewer->position = {0.0f, 50.0f, 0.0f};
    viewer->bBottomAnchored = true;
    viewer->bDimOlderLines = true;
    viewer->addMessage(u"line A");
    viewer->addMessage(u"line B");
    const std::vector<float> full = lineHeights(driver, 0xFF123456);
    const std::vector<float> dimmed = lineHeights(driver, 0xFF091A2B);
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(dimmed.size(), 1u);
    EXPECT_FLOAT_EQ(dimmed[0] - full[0], -viewer->lineSpacing);
}
