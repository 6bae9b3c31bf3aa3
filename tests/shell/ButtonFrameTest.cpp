#include "shell/ButtonFrame.h"

#include "media/FrameQuad.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

class ButtonFrameTest : public testing::Test {
protected:
    MenuDriver driver;
};

}  // namespace

TEST_F(ButtonFrameTest, SizedCentredAndFramedByHighlight)
{
    for (bool bHighlighted : {false, true}) {
        ButtonFrame panel(10.0f, 20.0f, 0.0f, 300.0f, 120.0f, bHighlighted, u"Title");
        auto* frame = dynamic_cast<FrameQuad*>(panel.pSkin);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pSource, driver.resources().find(true, bHighlighted ? u"gui-game-button:2"
                                                                              : u"gui-game-button:0"));
        EXPECT_FLOAT_EQ(frame->width, 300.0f);
        EXPECT_FLOAT_EQ(frame->height, 120.0f);
        EXPECT_EQ(frame->borderLeft, 25);
        EXPECT_EQ(frame->borderTop, 20);
        EXPECT_EQ(frame->borderBottom, 20);
        EXPECT_EQ(frame->borderRight, 25);
        EXPECT_FLOAT_EQ(panel.position.x, 10.0f);
        EXPECT_FLOAT_EQ(panel.position.y, 20.0f);
        EXPECT_FLOAT_EQ(frame->origin.x, 0.0f);
        EXPECT_FLOAT_EQ(frame->origin.y, 0.0f);
    }
}
