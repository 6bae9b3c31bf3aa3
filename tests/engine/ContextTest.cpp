/*
 * Tests screens and their helpers on a bare Kiv engine drawn through TestGraphics. ScreenFixture
 * points the global kiv at that engine, resets the shared DeviceTransforms around each test, and
 * advances the engine's frame clock with frameOf. ContextManagerTest adds the resources, language
 * and input a ContextManager uses and drives it with tickStack, which moves the current keys into
 * previousKeys and sets at most one key, so a key counts as a press only in the tick that first
 * sets it. Other tests cover a screen's clock and current context, camera cues and shake, the
 * fading wipe, and how objects find their screen.
 */
#include "engine/Context.h"

#include "cutscenes/CameraCue.h"
#include "engine/BlendCamera.h"
#include "engine/ContextBlender.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "engine/Language.h"
#include "engine/ResourceManager.h"
#include "media/Camera.h"
#include "media/DeviceTransforms.h"
#include "media/KivInput.h"
#include "media/Texture.h"
#include "shell/ContextPopup.h"
#include "shell/FadingOverlay.h"

#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that notes what happens to it.
class NotingScreen : public Context {
public:
    NotingScreen(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void onActivate(bool first) override { log.push_back(name + (first ? " activated first" : " activated")); }
    void onClose(bool closed) override { log.push_back(name + (closed ? " closed" : " covered")); }
    void tickContents(double time, double dt) override
    {
        log.push_back(name + " ticked");
        Context::tickContents(time, dt);
    }

    std::vector<std::string>& log;
    std::string name;
};

class ScreenFixture : public testing::Test {
protected:
    ScreenFixture()
    {
        // Set for the test's life and cleared in the destructor body, before the engine member is
        // destroyed, so kiv does not point at the engine once it is gone.
        kiv = &engine;
        // DeviceTransforms is reached through static calls, so it is reset on both sides to keep
        // one test's view out of the next.
        DeviceTransforms::reset();
    }
    ~ScreenFixture() override
    {
        DeviceTransforms::reset();
        kiv = nullptr;
    }

    // The next frame lasts seconds.
    void frameOf(double seconds)
    {
        // Worked: from a current time of 0, frameOf(0.01) leaves previous 0 and current 0.01, so
        // the frame lasts exactly the given seconds.
        engine.timer.previousTime = engine.timer.currentTime;
        engine.timer.currentTime += seconds;
    }

    TestGraphics<> test;
    Kiv engine;
};

class ContextTest : public ScreenFixture {};
class BlendCameraTest : public ScreenFixture {};
class FadingOverlayTest : public ScreenFixture {};

class ContextManagerTest : public ScreenFixture {
protected:
    ContextManagerTest()
    {
        resources.addResource(&pointerSprite, u"mousePointer");
        language.setCurrentLanguage(0);
        input.start();
        // Created last, after the pointer texture, the language and the input are set up.
        stack = std::make_unique<ContextManager>();
    }

    // One frame of the stack with key down (0: none) held since this frame.
    void tickStack(int key = 0)
    {
        // Worked: tickStack(42) twice leaves key 42 down in both arrays on the second call, a held
        // key rather than a press; key 0 means none and sets nothing.
        input.previousKeys = input.keys;
        input.keys.fill(0);
        if (key)
            input.keys[size_t(key)] = KivInput::kKeyDown;
        frameOf(0.01);
        stack->tickFrame(0, 0);
    }

    ResourceManager resources;
    Texture pointerSprite{16, 16, 0};
    Language language;
    KivInput input{test.configuration, test.window};
    std::unique_ptr<ContextManager> stack;

    // A button of the pop-up chosen while the pop-up ticks, as a click is.
    static void clickWhileTicking(ContextPopup& popup, int button)
    {
        struct Click : KivBase {
            Click(ContextPopup& popup, int button) : popup(popup), button(button) {}
            void tick(double, double) override { popup.answer(button); }
            ContextPopup& popup;
            int button;
        };
        popup.addChild(new Click(popup, button));
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ContextTest, ClockRunsScaledAndCappedAndEndsAtTheTimeLimit)
{
    Context screen;
    screen.timeLimit = 2.0;
    int ticks = 0;
    while (!screen.bFinished && ticks < 1000) {
        frameOf(0.01);
        // The arguments do not drive the clock: it advances by the frameOf gaps, reaching 2.0
        // after about 200 ticks.
        screen.tick(123, 456);
        ++ticks;
    }
    EXPECT_GT(screen.time, 2.0) << "ends in the tick whose clock passes 2.0";
    // The clock before this tick had not passed 2.0, so the screen ended in the very tick that
    // crossed the limit.
    EXPECT_LE(screen.time - screen.dt, 2.0);
    EXPECT_NEAR(ticks, 200, 1);

    Context slow;
    slow.timeScale = 0.5;
    engine.maxFrameDuration = 0.1;
    // Worked: the 0.5 s frame is capped at 0.1 s, then scaled by 0.5, giving 0.05.
    frameOf(0.5);
    slow.tick(0, 0);
    EXPECT_DOUBLE_EQ(slow.dt, 0.05) << "a long frame counts as the longest allowed, times the scale";
    EXPECT_DOUBLE_EQ(slow.time, 0.05);
}

TEST_F(ContextTest, TheScreenIsCurrentWhileItTicksAndDraws)
{
    struct Probe : KivBase {
        void tick(double, double) override { seen.push_back(kiv->pCurrentContext); }
        void render() override { seen.push_back(kiv->pCurrentContext); }
        std::vector<Context*> seen;
    };
    Context screen;
    auto* inside = new Probe;
    screen.addChild(inside);
    Probe under;
    Probe over;
    screen.pUnderlay = &under;
    screen.pOverlay = &over;
    frameOf(0.02);
    screen.tick(0, 0);
    screen.render();
    EXPECT_EQ(inside->seen, (std::vector<Context*>{&screen, &screen}));
    // Underlay and overlay see no current screen in either tick or draw, and after both the
    // current context is null again.
    EXPECT_EQ(under.seen, (std::vector<Context*>{nullptr, nullptr})) << "outside the screen's clock and camera";
    EXPECT_EQ(over.seen, (std::vector<Context*>{nullptr, nullptr}));
    EXPECT_EQ(engine.pCurrentContext, nullptr);
}

TEST_F(ContextTest, RenderingLeavesTheDeviceViewAsItFoundIt)
{
    Camera outer;
    outer.position = {10, 0, -100};
    outer.tick(0, 0);
    // Applied first so the test can check that the screen's render restores this view and camera.
    outer.apply();
    const Matrix before = DeviceTransforms::view();
    test.device.calls.clear();
    Context screen;
    screen.clearColor = 0xFF102030;
    screen.render();
    EXPECT_EQ(DeviceTransforms::view(), before);
    EXPECT_EQ(DeviceTransforms::viewingCamera(), &outer);
    // The first call the device receives is the clear, with the colour written in hex.
    EXPECT_EQ(test.device.calls.front(), "clear FF102030");
}

TEST_F(ContextTest, TheCursorMapsOntoTheScreensPlane)
{
    Context screen;
    // Worked: pointer (400, 240) lands on the origin and (0, 480) on (-400, 240), so x grows to
    // the right and a larger pointer y lies higher on the plane.
    const Vec3 centre = screen.pointerPositionFor({400, 240, 0});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    const Vec3 corner = screen.pointerPositionFor({0, 480, 0});
    EXPECT_NEAR(corner.x, -400, 1e-3);
    EXPECT_NEAR(corner.y, 240, 1e-3);

    // A camera twice as far away sees twice as much.
    screen.pCamera->position = {100, 0, -800};
    screen.pCamera->target = {100, 0, 0};
    screen.pCamera->tick(0, 0);
    const Vec3 far = screen.pointerPositionFor({500, 240, 0});
    // Worked: 100 pixels right of centre covers 200 units at twice the distance, plus the camera's
    // x of 100, giving 300.
    EXPECT_NEAR(far.x, 100 + 200, 1e-3);
}

TEST_F(ContextManagerTest, ClosesFinishedScreensTopFirstAndReactivatesTheOneBelow)
{
    NotingScreen bottom(log, "bottom");
    NotingScreen middle(log, "middle");
    auto* top = new NotingScreen(log, "top");
    top->bDeleteWhenClosed = true;
    stack->appendChild(&bottom);
    tickStack();
    stack->appendChild(&middle);
    tickStack();
    stack->appendChild(top);
    middle.bFinished = true;
    top->bFinished = true;
    log.clear();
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
    stack.reset();
    EXPECT_EQ(bottom.getParent(), nullptr) << "the stack lets go of screens it does not own";
}

TEST_F(ContextManagerTest, EscapeEndsTheTopScreenOrAsksFirst)
{
    NotingScreen plain(log, "plain");
    stack->appendChild(&plain);
    tickStack(ContextManager::kEscapeKey);
    EXPECT_TRUE(plain.bFinished);

    Context fixed;
    fixed.bEscapable = false;
    fixed.bSkippable = true;
    stack->appendChild(&fixed);
    tickStack(ContextManager::kEscapeKey);
    tickStack(57);
    EXPECT_FALSE(fixed.bFinished) << "Escape and the skip keys leave it alone";
    fixed.bFinished = true;
    tickStack();

    Context asking;
    // Escape on this screen opens a confirmation pop-up instead of ending it; confirmAnswer stays
    // -1 until one is given.
    asking.bConfirmEscape = true;
    stack->appendChild(&asking);
    tickStack(ContextManager::kEscapeKey);
    auto* popup = dynamic_cast<ContextPopup*>(stack->topScreen());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->body, u"Are you sure?");
    EXPECT_EQ(popup->firstButtonText, u"Yes");
    EXPECT_EQ(popup->secondButtonText, u"No");
    EXPECT_EQ(stack->confirmAnswer, -1);
    EXPECT_FALSE(asking.bFinished);

    clickWhileTicking(*popup, 1);  // "No": only the pop-up goes
    // Two ticks pass before the pop-up is gone and asking is back on top, still running.
    tickStack();
    tickStack();
    EXPECT_EQ(stack->topScreen(), &asking);
    EXPECT_FALSE(asking.bFinished);

    tickStack(ContextManager::kEscapeKey);
    clickWhileTicking(*static_cast<ContextPopup*>(stack->topScreen()), 0);  // "Yes"
    // After "Yes", asking ends and confirmAnswer is back at -1 in the same tick.
    tickStack();
    EXPECT_TRUE(asking.bFinished) << "the screen below the question ends";
    EXPECT_EQ(stack->confirmAnswer, -1);
    // plain and fixed are already gone, so closing asking empties the stack.
    tickStack();
    EXPECT_TRUE(stack->bQuit);
}

TEST_F(ContextManagerTest, SkipKeysEndASkippableScreenOnThePress)
{
    Context intro;
    intro.bSkippable = true;
    stack->appendChild(&intro);
    tickStack();
    // Set by hand because tickStack clears the keys before setting its one key.
    input.keys[57] = KivInput::kKeyDown;  // held from before: not a press
    input.previousKeys[57] = KivInput::kKeyDown;
    frameOf(0.01);
    stack->tickFrame(0, 0);
    EXPECT_FALSE(intro.bFinished);
    // previousKeys now holds 57 and keys holds only 42, so 42 is a new press.
    tickStack(42);
    EXPECT_TRUE(intro.bFinished);
}

TEST_F(BlendCameraTest, CuesEaseOneAfterAnotherAndGoOnceTheNextArrives)
{
    ContextBlender scene;
    BlendCamera& camera = *scene.blendCamera();
    // easingType 0 moves linearly, as the halfway check shows: each cue takes 1 s, and second
    // waits 1 s before starting.
    auto* first = new CameraCue(100, 0, -400);
    first->easingType = 0;
    auto* second = new CameraCue(100, 50, -400);
    second->easingType = 0;
    second->delay = 1.0;
    camera.addChild(first);
    camera.addChild(second);

    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.x, 50) << "halfway along the first cue";
    EXPECT_FLOAT_EQ(camera.target.x, 50);
    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.x, 100);
    EXPECT_FLOAT_EQ(camera.position.y, 0) << "the second cue was still waiting";
    // Worked: the second cue starts at 1.0 s, so y is 25 at 1.5 s and 50 at 2.0 s.
    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.y, 25);
    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.y, 50);
    EXPECT_EQ(camera.getFirstChild(), second) << "the first cue went once the second arrived";

    // jumpTo drops all cues, and the next tick puts the camera there looking straight along z.
    camera.jumpTo({-30, 20, -400});
    EXPECT_EQ(camera.getFirstChild(), nullptr);
    camera.postTick(0, 0.1);
    EXPECT_FLOAT_EQ(camera.position.x, -30);
    EXPECT_FLOAT_EQ(camera.lookAt.x - camera.eye.x, 0) << "looking straight along z";
}

TEST_F(BlendCameraTest, AShakeRollsWithAFadingSwing)
{
    ContextBlender scene;
    BlendCamera& camera = *scene.blendCamera();
    camera.shakeDuration = 1.0;
    camera.shakeStrength = 0.1;
    camera.postTick(0, 0);
    EXPECT_FLOAT_EQ(camera.roll, 0.1f);
    camera.postTick(0, 0.25);
    // Worked: at 0.25 s the swing is cos(0.25 × 32) = cos(8) times the remaining 0.75 of the
    // duration times strength 0.1; past the duration the roll is 0.
    EXPECT_FLOAT_EQ(camera.roll, float(std::cos(0.25 * 32) * 0.75 * 0.1));
    camera.postTick(0, 5);
    EXPECT_FLOAT_EQ(camera.roll, 0);
}

TEST_F(FadingOverlayTest, LevelFollowsItsTargetAtOneUnitASecond)
{
    FadingOverlay wipe;
    wipe.wipeTarget = 1;
    for (int i = 0; i < 5; ++i)
        wipe.tick(0, 0.1);
    EXPECT_FLOAT_EQ(wipe.wipeLevel, 0.5f);
    // The ten ticks back need only five to reach 0; the rest must not overshoot.
    wipe.wipeTarget = 0;
    for (int i = 0; i < 10; ++i)
        wipe.tick(0, 0.1);
    EXPECT_EQ(wipe.wipeLevel, 0.0f) << "stops exactly on its target";
}

TEST_F(FadingOverlayTest, DrawsTwoArmsOnlyWhileClosing)
{
    FadingOverlay wipe;
    wipe.render();
    EXPECT_TRUE(test.device.calls.empty()) << "an open wipe builds nothing";

    wipe.wipeLevel = 0.5f;
    wipe.render();
    std::vector<std::string> draws;
    // Only draws and alpha-blend changes are kept, so the comparison ignores other device calls.
    for (const std::string& call : test.device.calls)
        if (call.rfind("draw ", 0) == 0)
            draws.push_back("draw");
        else if (call.rfind("setAlphaBlend", 0) == 0)
            draws.push_back(call);
    // Each arm turns blending off for one draw and on for two more, and two arms are drawn.
    const std::vector<std::string> arm = {"setAlphaBlend off", "draw", "setAlphaBlend on", "draw", "draw"};
    std::vector<std::string> expected = arm;
    expected.insert(expected.end(), arm.begin(), arm.end());
    EXPECT_EQ(draws, expected);

    // At full level the first point of the band reaches past the corners.
    wipe.wipeLevel = 1.0f;
    test.device.calls.clear();
    wipe.render();
    EXPECT_FALSE(test.device.calls.empty());
}

TEST_F(ContextTest, ObjectsFindTheNearestScreenHoldingThem)
{
    Context outer;
    auto* inner = new ContextBlender;
    outer.addChild(inner);
    auto* object = new KivBase;
    inner->addChild(object);
    // findContext returns the nearest Context at or above the object, and a Context finds itself.
    EXPECT_EQ(object->findContext(), inner);
    EXPECT_EQ(inner->findContext(), inner);
    EXPECT_EQ(outer.findContext(), &outer);
    // With no Context above it, findContext ends the process with code 255 and this message.
    EXPECT_EXIT(KivBase().findContext(), testing::ExitedWithCode(255), "Could not find any Context object\\.");
}
