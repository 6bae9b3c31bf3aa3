// The pointer sprite as the screen stack ticks it over a menu.
#include "engine/MousePointer.h"

#include "media/Texture.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

// Every test opens a context menu on the driver, so the screen stack ticks the pointer sprite over
// it.
class MousePointerOnStackTest : public testing::Test {
protected:
    MousePointerOnStackTest()
    {
        driver.open(new ContextMenu);
        // Two frames run before any test reads the pointer, so the stack has already ticked it
        // over the open menu.
        driver.frames(2);
    }
    // The stack's pointer is dereferenced unchecked, so it must exist before a test calls this.
    MousePointer& pointer() { return *driver.stack->pMousePointer; }

    MenuDriver driver;
};

}  // namespace

TEST_F(MousePointerOnStackTest, FollowsTheMouseAndPressesIn)
{
    driver.pointerMove({500.0f, 300.0f, 0.0f});
    driver.frame();
    // Window pixel (500, 300) shows as pointer position (100, 60), within a pixel.
    EXPECT_NEAR(pointer().position.x, 100.0f, 1.0f);
    EXPECT_NEAR(pointer().position.y, 60.0f, 1.0f);
    EXPECT_FALSE(pointer().bHidden);
    auto& sprite = *static_cast<Texture*>(driver.resources().find(true, u"mousePointer"));
    EXPECT_EQ(pointer().pSkin, sprite.skins.front());
    driver.pointerPress({500.0f, 300.0f, 0.0f});
    driver.frames(15);  // an eighth of a second and more
    EXPECT_FLOAT_EQ(pointer().pressAmount, 1.0f);
    // Fully pressed, the pointer shows the sprite's last skin instead of its first.
    EXPECT_EQ(pointer().pSkin, sprite.skins.back());
    driver.pointerRelease({500.0f, 300.0f, 0.0f});
    driver.frames(15);
    EXPECT_FLOAT_EQ(pointer().pressAmount, 0.0f);
}

TEST_F(MousePointerOnStackTest, NoPointerSpriteUnderTouch)
{
    driver.engine.send(WindowEvent::TouchDown, 300.0f, 200.0f, 1);
    driver.frame();
    ASSERT_EQ(driver.input().inputMode, KivInput::INPUT_TOUCH);
    EXPECT_TRUE(pointer().bHidden);
    // Lifting the touch and two more frames leave no touch held when the test ends.
    driver.engine.send(WindowEvent::TouchUp, 300.0f, 200.0f, 1);
    driver.frames(2);
}
