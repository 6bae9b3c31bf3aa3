/*
 * Checks that the mouse pointer takes its position from the current context's pointer, picks one
 * of four skin frames from how long a pointer is held, and shows or hides itself by input mode and
 * the debug lock. The fixture points the global kiv and kivCore at a local engine, registers the
 * test sprite as "mousePointer", and starts the input in mouse mode before each test.
 */
#include "engine/MousePointer.h"

#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/Context.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/Quad.h"
#include "media/Texture.h"

#include "support/TestGraphics.h"

#include <gtest/gtest.h>

namespace {

class MousePointerTest : public testing::Test {
protected:
    MousePointerTest()
    {
        kiv = &engine;
        kivCore = &engine;
        engine.bDebugLocked = true;
        resources.addResource(&sprite, u"mousePointer");
        // Four frames side by side: released to fully pressed.
        for (int frame = 1; frame < 4; ++frame)
            sprite.skins.push_back(new Quad);
        input.start();
        input.setInputMode(KivInput::INPUT_MOUSE);
    }
    // The global must not outlive the engine member it points at.
    ~MousePointerTest() override { kiv = nullptr; }

    TestGraphics<> test;
    Kiv engine;
    ResourceManager resources;
    Texture sprite{64, 16, 0};
    KivInput input{test.configuration, test.window};
};

}  // namespace

TEST_F(MousePointerTest, FollowsTheScreensPointerAndPressesInWhileHeld)
{
    MousePointer pointer;
    Context screen;
    screen.pointerPosition = {-120, 35, 0};
    engine.pCurrentContext = &screen;
    pointer.tick(0, 0.05);
    EXPECT_EQ(pointer.position.x, -120);
    EXPECT_EQ(pointer.position.y, 35);
    EXPECT_EQ(pointer.pSkin, sprite.skins[0]);

    auto* held = new InputPointer;
    input.pointers.addChild(held);
    held->bDown = true;
    pointer.tick(0, 0.0625);
    // A hold of 0.0625 s gives half the press; the 0.125 s release below takes it from full back
    // to 0.
    EXPECT_FLOAT_EQ(pointer.pressAmount, 0.5f);
    EXPECT_EQ(pointer.pSkin, sprite.skins[1]) << "frame (4 - 1) x 0.5, rounded down";
    pointer.tick(0, 1);
    // A one-second hold is clamped at full press, which picks frame (4 - 1) x 1.
    EXPECT_EQ(pointer.pSkin, sprite.skins[3]);
    held->bDown = false;
    pointer.tick(0, 0.125);
    EXPECT_EQ(pointer.pressAmount, 0.0f);
    // The screen is local to this test, so the engine must not keep pointing at it.
    engine.pCurrentContext = nullptr;
}

TEST_F(MousePointerTest, HiddenInTouchModeUnlessDebugging)
{
    MousePointer pointer;
    input.setInputMode(KivInput::INPUT_TOUCH);
    pointer.tick(0, 0);
    EXPECT_TRUE(pointer.bHidden);
    engine.bDebugLocked = false;
    pointer.tick(0, 0);
    EXPECT_FALSE(pointer.bHidden);
    // With the debug lock off, touch mode still shows the pointer, but with the dimmer color;
    // mouse mode brings back full white.
    EXPECT_EQ(pointer.color, 0x40FFFFFFu);
    input.setInputMode(KivInput::INPUT_MOUSE);
    pointer.tick(0, 0);
    EXPECT_EQ(pointer.color, 0xFFFFFFFFu);
}
