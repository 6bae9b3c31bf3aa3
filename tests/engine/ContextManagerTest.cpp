/*
 * Checks the screen stack on a ScreenStackFixture. Screens are appended as children of the stack,
 * each tickStack call runs one frame, and each test reads what happened from a shared log.
 * NotingScreen records activation, covering, closing and ticking, and NotingObject records ticks
 * and draws, each tagged with its name, so whole expected sequences can be compared as vectors.
 * The tests cover closing order, which screen ticks, Escape and skip input, the wipe overlay, the
 * draw order of the layers above the top screen, and screens that end by time limit.
 */
#include "engine/ContextManager.h"

#include "core/ResourceManager.h"
#include "engine/FadingOverlay.h"
#include "engine/Kiv.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/Texture.h"
#include "text/Language.h"

#include "support/ScreenStackFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that notes what happens to it.
class NotingScreen : public Context {
public:
    // log is held by reference, so it must outlive the object; the fixture's log does, since
    // fixture members outlast the locals of a test body.
    NotingScreen(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // first tells the very first activation apart from a return to the top after the screen above
    // closed.
    void onActivate(bool first) override { log.push_back(name + (first ? " activated first" : " activated")); }
    void onClose(bool closed) override { log.push_back(name + (closed ? " closed" : " covered")); }
    void tickContents(double time, double dt) override
    {
        log.push_back(name + " ticked");
        // The base call keeps the screen's normal ticking after the tick is noted.
        Context::tickContents(time, dt);
    }

    std::vector<std::string>& log;
    std::string name;
};

// An object that notes its ticks and draws.
class NotingObject : public KivBase {
public:
    NotingObject(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void tick(double, double) override { log.push_back(name + " ticked"); }
    void render() override { log.push_back(name + " drawn"); }

    std::vector<std::string>& log;
    std::string name;
};

class ContextManagerTest : public ScreenStackFixture {
protected:
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ContextManagerTest, ClosesFinishedScreensTopFirstAndReactivatesTheOneBelow)
{
    NotingScreen bottom(log, "bottom");
    NotingScreen middle(log, "middle");
    // Made with new and flagged bDeleteWhenClosed, so the test never deletes it itself.
    auto* top = new NotingScreen(log, "top");
    top->bDeleteWhenClosed = true;
    stack->appendChild(&bottom);
    // A tick between appends lets each screen be activated before the next one covers it.
    tickStack();
    stack->appendChild(&middle);
    tickStack();
    stack->appendChild(top);
    middle.bFinished = true;
    top->bFinished = true;
    log.clear();
    // Both finished screens close in this one tick, top first; bottom is then reactivated, not as
    // "first", and ticked in the same tick.
    tickStack();
    EXPECT_EQ(log, (std::vector<std::string>{"top closed", "middle closed", "bottom activated", "bottom ticked"}));
    EXPECT_EQ(stack->topScreen(), &bottom);

    bottom.bFinished = true;
    tickStack();
    EXPECT_TRUE(stack->bQuit) << "an empty stack ends the game";
}

TEST_F(ContextManagerTest, OnlyTheTopScreenTicksAndACoveredScreenHearsOfIt)
{
    NotingScreen bottom(log, "bottom");
    NotingScreen top(log, "top");
    stack->appendChild(&bottom);
    tickStack();
    stack->appendChild(&top);
    tickStack();
    EXPECT_EQ(log, (std::vector<std::string>{"bottom activated first", "bottom ticked", "bottom covered",
                                             "top activated first", "top ticked"}));
    // Destroys the stack while the local screens are still in it; bottom survives, detached.
    stack.reset();
    EXPECT_EQ(bottom.getParent(), nullptr) << "the stack lets go of screens it does not own";
}

TEST_F(ContextManagerTest, EscapeEndsTheTopScreenUnlessItIsFixed)
{
    NotingScreen plain(log, "plain");
    stack->appendChild(&plain);
    tickStack(KivInput::kKeyEscape);
    EXPECT_TRUE(plain.bFinished);

    Context fixed;
    fixed.bEscapable = false;
    fixed.bSkippable = true;
    stack->appendChild(&fixed);
    tickStack(KivInput::kKeyEscape);
    // Neither Escape nor key 57 ends a screen that is not escapable, even though it is skippable.
    tickStack(57);
    EXPECT_FALSE(fixed.bFinished) << "Escape and the skip keys leave it alone";
    // Ended by hand so the next tick closes it.
    fixed.bFinished = true;
    tickStack();

}

TEST_F(ContextManagerTest, SkipKeysEndASkippableScreenOnThePress)
{
    Context intro;
    intro.bSkippable = true;
    stack->appendChild(&intro);
    tickStack();
    input.keys[57] = KivInput::kKeyDown;  // held from before: not a press
    input.previousKeys[57] = KivInput::kKeyDown;
    // Ticked directly so this frame sees key 57 down in both key arrays.
    frameOf(0.01);
    stack->tickFrame(0, 0);
    EXPECT_FALSE(intro.bFinished);
    // A key that is new in this tick ends the screen.
    tickStack(42);
    EXPECT_TRUE(intro.bFinished);
}

TEST_F(ContextManagerTest, AnyPointerDownEndsASkippableScreen)
{
    Context unskippable;
    stack->appendChild(&unskippable);
    Context intro;
    intro.bSkippable = true;
    tickStack();
    // Added and pressed once, and never released for the rest of the test.
    auto* finger = new InputPointer;
    input.pointers.addChild(finger);
    finger->bPressed = true;
    tickStack();
    EXPECT_FALSE(unskippable.bFinished);
    stack->appendChild(&intro);
    tickStack();
    // intro was appended only after the pointer went down, yet the still-pressed pointer ends it.
    EXPECT_TRUE(intro.bFinished) << "a pointer that is down, not only one just pressed";
}

// The wipe opens whenever another screen comes to the top, and is left alone
// while the same screen stays there.
TEST_F(ContextManagerTest, ANewTopScreenOpensTheWipe)
{
    Context first;
    Context second;
    // Raised first so that a drop to 0 shows the new top screen opened the wipe.
    stack->pFadingOverlay->wipeTarget = 1.0f;
    stack->appendChild(&first);
    tickStack();
    EXPECT_EQ(stack->pFadingOverlay->wipeTarget, 0.0f);
    stack->pFadingOverlay->wipeTarget = 1.0f;
    tickStack();
    EXPECT_EQ(stack->pFadingOverlay->wipeTarget, 1.0f);
    EXPECT_GT(stack->pFadingOverlay->wipeLevel, 0.0f) << "the wipe layer ticks with the stack";
    stack->appendChild(&second);
    tickStack();
    EXPECT_EQ(stack->pFadingOverlay->wipeTarget, 0.0f);
    // Once second closes, first returns to the top, which counts as a new top.
    second.bFinished = true;
    stack->pFadingOverlay->wipeTarget = 1.0f;
    tickStack();
    EXPECT_EQ(stack->pFadingOverlay->wipeTarget, 0.0f) << "the screen below comes back to the top";
}

// Above the top screen: its own pointer sprite or the mouse pointer (only
// while the window has the focus), then the wipe. Screens below are not drawn.
TEST_F(ContextManagerTest, DrawsTheTopScreenThenThePointerThenTheWipe)
{
    Context below;
    below.addChild(new NotingObject(log, "below"));
    Context top;
    top.addChild(new NotingObject(log, "top"));
    stack->pPointerLayer->addChild(new NotingObject(log, "mouse pointer"));
    stack->pFadeLayer->addChild(new NotingObject(log, "wipe"));
    // A local object, reached only through pPointerSprite.
    NotingObject ownPointer(log, "own pointer");
    stack->appendChild(&below);
    stack->appendChild(&top);
    tickStack();
    log.clear();

    struct Case {
        bool bShowMousePointer;
        bool bWindowHasFocus;
        bool bOwnPointer;
        std::vector<std::string> drawn;
    };
    // Losing the focus hides even the screen's own pointer, turning bShowMousePointer off hides
    // the mouse pointer, and the screen below is drawn in no case.
    const Case cases[] = {
        {true, true, false, {"top drawn", "mouse pointer drawn", "wipe drawn"}},
        {true, true, true, {"top drawn", "own pointer drawn", "wipe drawn"}},
        {true, false, true, {"top drawn", "wipe drawn"}},
        {false, true, false, {"top drawn", "wipe drawn"}},
    };
    for (const Case& c : cases) {
        top.bShowMousePointer = c.bShowMousePointer;
        engine.bWindowHasFocus = c.bWindowHasFocus;
        top.pPointerSprite = c.bOwnPointer ? &ownPointer : nullptr;
        log.clear();
        stack->renderFrame();
        EXPECT_EQ(log, c.drawn) << c.bShowMousePointer << c.bWindowHasFocus << c.bOwnPointer;
    }

    top.pPointerSprite = &ownPointer;
    log.clear();
    tickStack();
    EXPECT_EQ(log, (std::vector<std::string>{"own pointer ticked", "mouse pointer ticked", "wipe ticked", "top ticked"}))
        << "the stack ticks the top's pointer sprite, its layers, then the top";
}

// A screen with a time limit of 2 s at 100 frames a second ends in the tick
// whose clock passes 2.0 and is closed by the stack's next tick.
TEST_F(ContextManagerTest, ATimeLimitedScreenIsClosedTheTickAfterItEnds)
{
    NotingScreen below(log, "below");
    NotingScreen timed(log, "timed");
    timed.timeLimit = 2.0;
    stack->appendChild(&below);
    stack->appendChild(&timed);
    int ticks = 0;
    // The 1000-tick bound stops the loop if the limit never fires.
    while (!timed.bFinished && ticks < 1000) {
        tickStack();
        ++ticks;
    }
    // 200 ticks of 0.01 s reach 2.0; one tick either way allows for rounding in the summed clock.
    EXPECT_NEAR(ticks, 200, 1);
    EXPECT_GT(timed.time, 2.0);
    EXPECT_EQ(stack->topScreen(), &timed) << "still on the stack in the tick it ended";
    log.clear();
    tickStack();
    // below is activated "first" here because timed was appended before any tick had activated
    // below.
    EXPECT_EQ(log, (std::vector<std::string>{"timed closed", "below activated first", "below ticked"}));
}
