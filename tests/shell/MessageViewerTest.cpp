#include "shell/MessageViewer.h"

#include "media/FontQuad.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <string>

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
