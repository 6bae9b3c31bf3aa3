/*
 * Tests BlendCamera, which moves itself along the CameraCue children it holds as postTick advances
 * time. Each cue eases from where the camera stands when the cue begins, waits out its delay
 * first, and skips cues marked dead. Once a cue has arrived, the cue before it is removed. A shake
 * swings the roll with a fading amplitude until its clock reaches its duration.
 */
#include "media/BlendCamera.h"

#include "media/CameraCue.h"
#include "media/ContextBlender.h"

#include "support/ScreenFixture.h"

#include <gtest/gtest.h>


namespace {

class BlendCameraTest : public ScreenFixture {};

}  // namespace

TEST_F(BlendCameraTest, CuesEaseOneAfterAnotherAndGoOnceTheNextArrives)
{
    ContextBlender scene;
    BlendCamera& camera = *scene.blendCamera();
    auto* first = new CameraCue(100, 0, -400);
    // Easing type 0 is linear, so halfway in time is halfway in space.
    first->easingType = 0;
    auto* second = new CameraCue(100, 50, -400);
    second->easingType = 0;
    // The second cue waits one second, so it starts moving only after the first has arrived.
    second->delay = 1.0;
    camera.addChild(first);
    camera.addChild(second);

    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.x, 50) << "halfway along the first cue";
    EXPECT_FLOAT_EQ(camera.target.x, 50);
    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.x, 100);
    EXPECT_FLOAT_EQ(camera.position.y, 0) << "the second cue was still waiting";
    camera.postTick(0, 0.5);
    // At 1.5 s the second cue is half a second into its one-second ease, halfway from y 0 to y 50.
    EXPECT_FLOAT_EQ(camera.position.y, 25);
    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.y, 50);
    EXPECT_EQ(camera.getFirstChild(), second) << "the first cue went once the second arrived";

    // jumpTo drops every cue and puts the camera at the point straight away.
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
    // At time 0 the swing is at full strength: cos(0) times 1 s left times 0.1.
    EXPECT_FLOAT_EQ(camera.roll, 0.1f);
    camera.postTick(0, 0.25);
    EXPECT_NEAR(camera.roll, -0.0109125, 1e-7);  // cos(8) x 0.75 s left x 0.1
    camera.postTick(0, 5);
    // Well past the duration, nothing is left of the swing, so the roll is back to 0.
    EXPECT_FLOAT_EQ(camera.roll, 0);
}

TEST_F(BlendCameraTest, AShakeStopsAtItsDurationAndThenLeavesTheRollAlone)
{
    BlendCamera camera;
    camera.roll = 0.2f;
    camera.postTick(0, 0.1);
    EXPECT_EQ(camera.roll, 0.2f) << "no shake was started";

    camera.shakeDuration = 1.0;
    camera.shakeStrength = 0.1;
    camera.postTick(0, 0.5);
    EXPECT_NEAR(camera.roll, -0.0478830, 1e-7);  // cos(16) x 0.5 s left x 0.1
    camera.postTick(0, 2.0);
    EXPECT_EQ(camera.shakeTime, 1.0) << "the shake's clock stops at its duration";
    EXPECT_EQ(camera.roll, 0.0f);
    camera.roll = 0.3f;
    camera.postTick(0, 0.1);
    EXPECT_EQ(camera.roll, 0.3f) << "a finished shake leaves the roll alone";
    EXPECT_EQ(camera.shakeTime, 1.0);
}

// A cue marked dead is passed over: it neither moves the camera nor counts as
// the cue before the next one.
TEST_F(BlendCameraTest, DeadCuesArePassedOver)
{
    BlendCamera camera;
    auto* arrived = new CameraCue(40, 0, -400);
    arrived->easingType = 0;
    auto* dead = new CameraCue(-500, -500, -400);
    dead->bDead = true;
    auto* next = new CameraCue(40, 80, -400);
    next->easingType = 0;
    camera.addChild(arrived);
    camera.addChild(dead);
    camera.addChild(next);
    // The live cues have no delay, so both ease in the same half second, the second starting from
    // wherever the first has taken the camera.
    camera.postTick(0, 0.5);
    // Halfway to (40, 0) is (20, 0); halfway from there to (40, 80) is (30, 40).
    EXPECT_FLOAT_EQ(camera.position.x, 30);
    EXPECT_FLOAT_EQ(camera.position.y, 40);
    camera.postTick(0, 0.5);
    EXPECT_FLOAT_EQ(camera.position.x, 40);
    EXPECT_FLOAT_EQ(camera.position.y, 80);
    EXPECT_EQ(camera.getFirstChild(), dead) << "the cue before the arrived one went, the dead one stays for its parent";
    EXPECT_EQ(camera.getLastChild(), next);
}
