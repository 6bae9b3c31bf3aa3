/*
 * Tests Context, the screen object, with the engine, test device and frameOf of ScreenFixture. Its
 * clock advances by the frame time, scaled by timeScale and capped by maxFrameDuration, until it
 * passes timeLimit. It is the engine's current context only while its contents tick and render,
 * and rendering restores the device view and viewing camera it found. Pointer positions map onto
 * its plane through its camera, and findContext walks up to the nearest enclosing Context.
 * NotingCamera and the probes write into one shared log, so the order of underlay, camera,
 * contents and overlay can be checked.
 */
#include "media/Context.h"

#include "core/KivCore.h"
#include "media/BlendCamera.h"
#include "media/Camera.h"
#include "media/ContextBlender.h"
#include "media/DeviceTransforms.h"

#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ContextTest : public ScreenFixture {};

// A camera that notes when the screen steps it.
class NotingCamera : public Camera {
public:
    // The log is held by reference and must outlive the camera.
    explicit NotingCamera(std::vector<std::string>& log) : log(log) {}
    void tick(double time, double dt) override
    {
        log.push_back("camera tick");
        // The base tick still runs, so the camera is placed as usual while the call is logged.
        Camera::tick(time, dt);
    }
    void postTick(double, double) override { log.push_back("camera postTick"); }

    std::vector<std::string>& log;
};

}  // namespace

TEST_F(ContextTest, ClockRunsScaledAndCappedAndEndsAtTheTimeLimit)
{
    Context screen;
    screen.timeLimit = 2.0;
    int ticks = 0;
    // The clock follows frameOf, not the arguments given to tick. The cap of 1000 ticks keeps a
    // screen that never finishes from hanging the test.
    while (!screen.bFinished && ticks < 1000) {
        frameOf(0.01);
        screen.tick(123, 456);
        ++ticks;
    }
    // With frames of 0.01 the clock passes 2.0 after about 200 ticks. The tick that crosses the
    // limit sets bFinished, so time ends just above 2.0 and was at or below it one dt earlier.
    EXPECT_GT(screen.time, 2.0) << "ends in the tick whose clock passes 2.0";
    EXPECT_LE(screen.time - screen.dt, 2.0);
    EXPECT_NEAR(ticks, 200, 1);

    Context slow;
    slow.timeScale = 0.5;
    engine.maxFrameDuration = 0.1;
    // A frame of 0.5 is capped at maxFrameDuration, 0.1, then scaled by 0.5, so dt = 0.1 * 0.5 =
    // 0.05.
    frameOf(0.5);
    slow.tick(0, 0);
    EXPECT_DOUBLE_EQ(slow.dt, 0.05) << "a long frame counts as the longest allowed, times the scale";
    EXPECT_DOUBLE_EQ(slow.time, 0.05);
}

TEST_F(ContextTest, TheScreenIsCurrentWhileItTicksAndDraws)
{
    struct Probe : KivBase {
        // Records the engine's current context at the moment each object is ticked and drawn.
        void tick(double, double) override { seen.push_back(kivCore->pCurrentContext); }
        void render() override { seen.push_back(kivCore->pCurrentContext); }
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
    // The screen is current only around its children and is cleared again once tick and render
    // return.
    EXPECT_EQ(under.seen, (std::vector<Context*>{nullptr, nullptr})) << "outside the screen's clock and camera";
    EXPECT_EQ(over.seen, (std::vector<Context*>{nullptr, nullptr}));
    EXPECT_EQ(engine.pCurrentContext, nullptr);
}

TEST_F(ContextTest, RenderingLeavesTheDeviceViewAsItFoundIt)
{
    // An outer camera, applied before the screen renders, sets the device view that the screen
    // must restore.
    Camera outer;
    outer.position = {10, 0, -100};
    outer.tick(0, 0);
    outer.apply();
    const Matrix before = DeviceTransforms::view();
    // The call log is emptied so that the first call recorded is the screen's own clear with its
    // clearColor.
    test.device.calls.clear();
    Context screen;
    screen.clearColor = 0xFF102030;
    screen.render();
    EXPECT_EQ(DeviceTransforms::view(), before);
    EXPECT_EQ(DeviceTransforms::viewingCamera(), &outer);
    EXPECT_EQ(test.device.calls.front(), "clear FF102030");
}

TEST_F(ContextTest, TheCursorMapsOntoTheScreensPlane)
{
    Context screen;
    // With the default camera, pixel (400, 240) maps to the plane's origin and pixel (0, 480) to
    // (-400, 240).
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
    EXPECT_NEAR(far.x, 100 + 200, 1e-3);
}

TEST_F(ContextTest, ObjectsFindTheNearestScreenHoldingThem)
{
    Context outer;
    auto* inner = new ContextBlender;
    outer.addChild(inner);
    auto* object = new KivBase;
    inner->addChild(object);
    // findContext returns the nearest Context above the object, or the object itself when it is
    // one; a ContextBlender counts as one.
    EXPECT_EQ(object->findContext(), inner);
    EXPECT_EQ(inner->findContext(), inner);
    EXPECT_EQ(outer.findContext(), &outer);
    // An object with no Context above it ends the game with exit code 255.
    EXPECT_EXIT(KivBase().findContext(), testing::ExitedWithCode(255), "Could not find any Context object\\.");
}

// The camera is placed before the contents move and may follow them after;
// the underlay and overlay run outside the screen, on its clock.
TEST_F(ContextTest, TheCameraFramesTheContentsTick)
{
    std::vector<std::string> log;
    struct Probe : KivBase {
        Probe(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void tick(double time, double dt) override
        {
            log.push_back(name + " " + std::to_string(time) + " " + std::to_string(dt));
        }
        std::vector<std::string>& log;
        std::string name;
    };
    Context screen;
    // The default camera is replaced by one that logs, so the camera's place in the tick order
    // shows.
    delete screen.pCamera;
    screen.pCamera = new NotingCamera(log);
    screen.addChild(new Probe(log, "contents"));
    Probe under(log, "underlay");
    Probe over(log, "overlay");
    screen.pUnderlay = &under;
    screen.pOverlay = &over;
    frameOf(0.25);
    screen.tick(0, 0);
    frameOf(0.5);
    screen.tick(0, 0);
    // Each tick runs underlay, camera tick, contents, camera postTick, then overlay. With frames
    // of 0.25 and then 0.5, the clock reads 0.25 and then 0.75, and dt equals each frame.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "underlay 0.000000 0.000000", "camera tick", "contents 0.250000 0.250000", "camera postTick",
                       "overlay 0.250000 0.250000",
                       // The underlay sees the values of the previous tick.
                       "underlay 0.250000 0.250000", "camera tick", "contents 0.750000 0.500000", "camera postTick",
                       "overlay 0.750000 0.500000"}));
}

TEST_F(ContextTest, ScreensAreRegisteredAndABlenderLooksThroughABlendingCamera)
{
    // Context is registered under its name with KivBase as its base, and createObject builds an
    // object that reports this record.
    EXPECT_EQ(Context::classRecord.name, u"Context");
    EXPECT_EQ(Context::classRecord.pBaseClass, &KivBase::classRecord);
    std::unique_ptr<RuntimeObject> plain(Context::classRecord.createObject());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRuntimeClass(), &Context::classRecord);

    EXPECT_EQ(ContextBlender::classRecord.name, u"ContextBlender");
    EXPECT_EQ(ContextBlender::classRecord.pBaseClass, &Context::classRecord);
    std::unique_ptr<RuntimeObject> made(ContextBlender::classRecord.createObject());
    ASSERT_NE(made, nullptr);
    auto& scene = static_cast<ContextBlender&>(*made);
    // A ContextBlender made through the registry starts with a BlendCamera as its camera.
    auto* camera = dynamic_cast<BlendCamera*>(scene.pCamera);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->basePosition.z, -400) << "it starts where a default camera stands";
}
