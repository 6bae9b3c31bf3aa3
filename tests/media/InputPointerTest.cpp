/*
 * Drives InputPointer through a HeadlessEngine: window mouse and touch events are sent, each
 * engine frame updates the pointers, and the tests read the flags, positions and ids that KivInput
 * exposes. A pointer shows pressed on its first frame and held while down. It shows released on
 * the frame after its up event and is gone one frame later. Window coordinates map into an 800 x
 * 480 virtual space with y counting up from the bottom.
 */
#include "media/InputPointer.h"

#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InputPointerTest : public ::testing::Test {
protected:
    InputPointerTest() { engine.start(); }

    KivInput& input() { return engine.input(); }
    InputPointer* first() { return input().getPointer(0); }

    // What the first pointer shows after each frame: "pressed", "held",
    // "released tapped", "released", or "gone".
    std::string frameAndDescribe()
    {
        engine.frame();
        InputPointer* pointer = first();
        if (!pointer)
            return "gone";
        if (pointer->bPressed)
            return "pressed";
        if (pointer->bReleased)
            return pointer->bTapped ? "released tapped" : "released";
        return pointer->bDown ? "held" : "new";
    }

    HeadlessEngine engine;
};

}  // namespace

TEST_F(InputPointerTest, QuickTapIsPressedThenReleasedThenGone)
{
    // Down and up both arrive before any frame, yet the first frame still shows the press, and the
    // release waits for the next frame.
    engine.send(WindowEvent::MouseDown, 100, 100, 0);
    engine.send(WindowEvent::MouseUp, 100, 100, 0);
    ASSERT_NE(first(), nullptr);
    // A mouse pointer carries tag -1, while a touch pointer carries its contact id.
    EXPECT_EQ(first()->tag, -1);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 3; ++frame)
        seen.push_back(frameAndDescribe());
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed", "released tapped", "gone"}));
}

TEST_F(InputPointerTest, PressHoldDragAndReleaseAtTheirFrames)
{
    engine.send(WindowEvent::MouseDown, 100, 100, 0);
    std::vector<std::string> seen;
    seen.push_back(frameAndDescribe());
    EXPECT_EQ(first()->pressPosition.x, 100.0f);
    // Window y 100 maps to virtual 380, since y is flipped: 480 - 100.
    EXPECT_EQ(first()->pressPosition.y, 380.0f);
    seen.push_back(frameAndDescribe());
    // 21 window pixels away and back: a drag, never a tap again.
    engine.send(WindowEvent::MouseMove, 121, 100);
    seen.push_back(frameAndDescribe());
    EXPECT_TRUE(first()->bMoved);
    EXPECT_EQ(first()->frameDelta.x, 21.0f);
    engine.send(WindowEvent::MouseMove, 100, 100);
    seen.push_back(frameAndDescribe());
    EXPECT_TRUE(first()->bMoved);
    engine.send(WindowEvent::MouseUp, 100, 100, 0);
    seen.push_back(frameAndDescribe());
    seen.push_back(frameAndDescribe());
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed", "held", "held", "held", "released", "gone"}));
}

TEST_F(InputPointerTest, TwentyPixelsFromTheStartIsStillATap)
{
    engine.send(WindowEvent::MouseDown, 100, 100, 0);
    engine.frames(2);
    // A pointer moved 20 pixels from its press and released there still counts as a tap, while the
    // drag test's 21 pixels does not, so the limit lies between the two.
    engine.send(WindowEvent::MouseMove, 100, 120);
    engine.frame();
    engine.send(WindowEvent::MouseUp, 100, 120, 0);
    EXPECT_EQ(frameAndDescribe(), "released tapped");
}

TEST_F(InputPointerTest, VelocityComesFromTheLatestMoveAndFades)
{
    engine.send(WindowEvent::MouseDown, 100, 100, 0);
    engine.frames(2);
    // 40 window pixels right in 0.1 s of pointer time: the velocity spans the
    // latest move alone, not the time since the press.
    engine.send(WindowEvent::MouseMove, 100, 100);
    engine.clock.advance(0.1);
    engine.send(WindowEvent::MouseMove, 140, 100);
    engine.frame();
    // Horizontally a window pixel is one virtual unit here, so the speed is 40 / 0.1 = 400.
    EXPECT_NEAR(first()->velocity.x, 400.0f, 0.01f);
    EXPECT_EQ(first()->velocity.y, 0.0f);

    // Still moving ten frames on; no longer after more than ten.
    engine.frames(10);
    EXPECT_NEAR(first()->velocity.x, 400.0f, 0.01f);
    engine.frame();
    EXPECT_EQ(first()->velocity.x, 0.0f);

    // Slower than 10 units a second counts as still.
    engine.clock.advance(1.0);
    // Moving 5 units in 1 s is 5 a second, under that limit, so the velocity stays 0.
    engine.send(WindowEvent::MouseMove, 145, 100);
    engine.frame();
    EXPECT_EQ(first()->velocity.x, 0.0f);
}

TEST_F(InputPointerTest, WindowPointsOffThePictureLandOnItsEdges)
{
    // With the picture spanning x 100 to 700 and y 40 to 440, window (250, 140) is a quarter
    // across and a quarter down, giving virtual (200, 360); points outside the picture clamp to 0
    // or 800 and 0 or 480.
    engine.graphics().pictureRect = PictureRect{100, 40, 440, 700};
    struct Case {
        float x, y;
        float virtualX, virtualY;
    };
    const Case cases[] = {
        {50, 240, 0, 240},    // left of the picture
        {400, 10, 400, 480},  // above it: the top edge is y = height
        {400, 470, 400, 0},   // below it
        {700, 40, 800, 480},
        {250, 140, 200, 360},
    };
    for (const Case& c : cases) {
        engine.send(WindowEvent::TouchDown, c.x, c.y, 1);
        engine.frame();
        InputPointer* pointer = input().findPointer(1);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->position.x, c.virtualX) << c.x << "," << c.y;
        EXPECT_EQ(pointer->position.y, c.virtualY) << c.x << "," << c.y;
        // Release and let two frames pass, so contact 1's pointer is gone before the next case
        // puts it down again.
        engine.send(WindowEvent::TouchUp, c.x, c.y, 1);
        engine.frames(2);
    }
}

TEST_F(InputPointerTest, TouchContactsArePointersOfTheirOwn)
{
    engine.send(WindowEvent::TouchDown, 10, 10, 1);
    engine.send(WindowEvent::TouchDown, 50, 50, 2);
    engine.frame();
    engine.send(WindowEvent::TouchMove, 60, 50, 2);
    engine.send(WindowEvent::TouchUp, 10, 10, 1);
    engine.frame();
    // Contact 1, released this frame, still holds slot 0; a frame later it is removed and contact
    // 2's pointer moves down to slot 0.
    EXPECT_TRUE(input().getPointer(0)->bReleased);
    // 60 / 800 has no exact float: the mapping there and back is within rounding.
    EXPECT_FLOAT_EQ(input().getPointer(1)->position.x, 60.0f);
    engine.frame();
    EXPECT_EQ(input().getPointer(0)->tag, 2);
    EXPECT_EQ(input().getPointer(1), nullptr);

    // A contact that goes down again before its release ends its old pointer.
    InputPointer* old = input().findPointer(2);
    // Going down again sets the old pointer's tag to -1 and its release to the next frame, and a
    // new pointer for contact 2 takes slot 1.
    engine.send(WindowEvent::TouchDown, 70, 70, 2);
    EXPECT_EQ(old->tag, -1);
    EXPECT_EQ(old->releaseFrame, engine.engine->frameCounter + 1);
    EXPECT_NE(input().findPointer(2), old);
    EXPECT_EQ(input().getPointer(1), input().findPointer(2));
}

TEST_F(InputPointerTest, MouseModeKeepsOnePointerThatAnyButtonReleases)
{
    engine.send(WindowEvent::MouseDown, 10, 10, 0);
    engine.frame();
    InputPointer* held = first();
    // A second left press replaces the pointer; the right button makes none.
    engine.send(WindowEvent::MouseDown, 20, 20, 1);
    EXPECT_EQ(first(), held);
    // Releasing the right button ends the left button's pointer as a tap, at the release's window
    // position.
    engine.send(WindowEvent::MouseUp, 30, 30, 1);
    EXPECT_EQ(frameAndDescribe(), "released tapped");
    EXPECT_EQ(first()->windowPosition.x, 30.0f);

    engine.send(WindowEvent::MouseDown, 40, 40, 0);
    // Two left presses in a row leave one pointer, whose start is the second press.
    engine.send(WindowEvent::MouseDown, 50, 50, 0);
    EXPECT_EQ(input().getPointer(1), nullptr);
    EXPECT_EQ(first()->startWindowPosition.x, 50.0f);
}

TEST_F(InputPointerTest, MouseEventsMadeFromTouchChangeNothing)
{
    WindowEvent event;
    event.kind = WindowEvent::MouseDown;
    event.x = 10;
    event.fromTouch = true;
    // Events flagged fromTouch are dropped, so no pointer appears, the mode stays touch and the
    // left button stays up.
    WMhooks::handleEvent(event);
    event.kind = WindowEvent::MouseMove;
    WMhooks::handleEvent(event);
    EXPECT_EQ(first(), nullptr);
    EXPECT_EQ(input().inputMode, KivInput::INPUT_TOUCH);
    EXPECT_EQ(input().mouseButtonState[0], KivInput::MOUSE_UP);
}

TEST_F(InputPointerTest, CursorPointerClicksWhereTheCursorIs)
{
    input().setCursorPosition(200.0f, 120.0f, 0.0f);
    // The pointer is made at once from the cursor position, with y flipped to window space (480 -
    // 120 = 360), and runs through press, tapped release and removal with no events sent.
    InputPointer* click = input().createCursorPointer();
    EXPECT_EQ(click->tag, -1);
    EXPECT_EQ(click->windowPosition.x, 200.0f);
    EXPECT_EQ(click->windowPosition.y, 360.0f);
    EXPECT_EQ(frameAndDescribe(), "pressed");
    EXPECT_EQ(first()->position.y, 120.0f);
    EXPECT_EQ(frameAndDescribe(), "released tapped");
    EXPECT_EQ(frameAndDescribe(), "gone");
}

TEST_F(InputPointerTest, EveryPointerTakesTheNextNumber)
{
    InputPointer* a = input().createCursorPointer();
    InputPointer* b = input().createCursorPointer();
    // Ids count up by one from one pointer to the next.
    EXPECT_EQ(b->id, a->id + 1);
}
