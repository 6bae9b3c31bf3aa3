/*
 * Tests for the second intro cutscene: its full event log and end time, the props it opens with,
 * the two eggs and the glass splat, the ship's drift, turn and return, the thrust changes and the
 * flash beside the Sun. The free helpers walk the prop layer in draw order. findProp skips props
 * marked bDead, so a prop that is dying already counts as gone. Every test drives its own scene
 * forward with playUntil and single engine frames.
 */
#include "cutscenes/ContextCutsceneIntro2.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropFlareSmall.h"
#include "cutscenes/CutscenePropSpaceBurger.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"
#include "support/Angles.h"
#include "world/StarfieldLayer.h"
#include "media/BlendCamera.h"
#include "world/GlassSplat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Returns every child of the prop layer in draw order, first to last.
std::vector<KivBase*> props(const ContextCutscene& scene)
{
    std::vector<KivBase*> all;
    for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
        all.push_back(c);
    return all;
}

// Returns the first live prop of the given type, or null if there is none. Props flagged bDead are
// skipped even while they are still in the list.
template <class Prop>
Prop* findProp(const ContextCutscene& scene)
{
    for (KivBase* prop : props(scene))
        if (auto* found = dynamic_cast<Prop*>(prop); found && !found->bDead)
            return found;
    return nullptr;
}

class ContextCutsceneIntro2Test : public CutsceneFixture {};

TEST_F(ContextCutsceneIntro2Test, TellsTheLunchOutingInTenNarrationsAndThreeBubblesAndEndsAtNinetyEight)
{
    ContextCutsceneIntro2 scene;
    EXPECT_NEAR(playToFinish(scene, 120.0), 98.0, 0.015);
    // The opening cue pans the camera linearly from -800 to 800 over 60 s. Bubbles sit 20 left of
    // and 20 above the ship, mirrored. The cues at 66 s and 70 s pan to 200 and back to 800 around
    // the flash.
    expectTimeline({
        {0.1, "cue", "to 800.0,0.0 easing 1 over 60.00 s"},
        {1.1, "narration", "1 Planet Earth. Lunchtime."},
        {5.1, "narration", "2 A brave crew sets out on a very"},
        {5.1, "narration", "1 important mission:"},
        {10.1, "narration", "2 to find the best burger"},
        {10.1, "narration", "1 in the whole Solar System."},
        {20.1, "sound", "eggSplat"},
        {44.0, "narration", "1 Where did those eggs come from?"},
        {52.0, "narration", "2 Never mind. The burger place"},
        {52.0, "narration", "1 was right ahead."},
        // 20 left of and 20 above the ship at (725, -50).
        {60.0, "bubble", "mirrored at 705,-30 Four double burgers,|extra pickles...|and hold the eggs!"},
        {60.0, "sound", "speechBeep"},
        {65.0, "narration", "1 Meanwhile, back home..."},
        {66.0, "cue", "to 200.0,0.0 easing 6 over 3.00 s"},
        {70.0, "cue", "to 800.0,0.0 easing 6 over 3.00 s"},
        {73.0, "narration", "1 A flash, right next to the Sun!"},
        {77.0, "narration", "1 That could only mean trouble."},
        {81.0, "narration", "1 And trouble always spoils lunch."},
        {84.0, "bubble", "mirrored at 705,-30 Can we get that|to go, please?"},
        {84.0, "sound", "speechBeep"},
        {87.0, "narration", "1 No time. Lunch would have to wait."},
        {90.0, "bubble", "mirrored at 705,-30 Hold on tight, everyone!"},
        {90.0, "sound", "speechBeep"},
        {96.0, "wipe", "1.0"},
    });
    EXPECT_EQ(countCalls("narration"), 10);
    EXPECT_EQ(countCalls("bubble"), 3);
}

TEST_F(ContextCutsceneIntro2Test, OpensLeftOfTheEarthWithTheBurgerFarToTheRight)
{
    ContextCutsceneIntro2 scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    const std::vector<KivBase*> all = props(scene);
    // Five props, listed in draw order: starfield, ship, Sun, Earth, burger.
    ASSERT_EQ(all.size(), 5u);
    auto* backdrop = dynamic_cast<StarfieldLayer*>(all[0]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->pSkin, ResourceManager::active()->find(true, u"starfield:0"));
    EXPECT_FALSE(backdrop->bHyperspace);
    EXPECT_EQ(all[1], scene.pShip);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_EQ(scene.pShip->heading, 0.0f);
    // A thrust rate of 0.5 is set on the ship here, but the thrust test's timings do not derive
    // from it.
    EXPECT_EQ(scene.pShip->thrust.rate, 0.5f);
    auto* sun = dynamic_cast<CutscenePropSun*>(all[2]);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->position.x, 0.0f);
    EXPECT_EQ(sun->scale.x, 1.0f);
    // 100 nearer the camera at -400, its middle projects onto the bottom edge.
    auto* earth = static_cast<Renderable*>(all[3]);
    EXPECT_EQ(earth->pSkin, ResourceManager::active()->find(true, u"earth:0"));
    EXPECT_EQ(earth->position.x, 0.0f);
    EXPECT_EQ(earth->position.y, -180.0f);
    EXPECT_EQ(earth->position.z, -100.0f);
    auto* burger = dynamic_cast<CutscenePropSpaceBurger*>(all[4]);
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(burger->position.x, 900.0f);
    // The camera starts at z -400, the reference point for Earth's depth of -100.
    EXPECT_EQ(scene.blendCamera()->position.x, -800.0f);
    EXPECT_EQ(scene.blendCamera()->position.y, 0.0f);
    EXPECT_EQ(scene.blendCamera()->position.z, -400.0f);
}

TEST_F(ContextCutsceneIntro2Test, EggsGrowOutOfTheDistanceAndTheSecondSplatsWhereItLastWas)
{
    ContextCutsceneIntro2 scene;
    // The eggs are absent at 15.09 s; two frames later both exist, so they spawn at about 15.1 s.
    playUntil(scene, scene.time, 15.09);
    EXPECT_EQ(scene.pEgg1, nullptr);
    EXPECT_EQ(scene.pEgg2, nullptr);
    engine.frame(&scene);
    engine.frame(&scene);
    ASSERT_NE(scene.pEgg1, nullptr);
    ASSERT_NE(scene.pEgg2, nullptr);
    EXPECT_EQ(scene.pEgg1->pSkin, ResourceManager::active()->find(true, u"introEgg:0"));
    // The second egg starts almost invisibly small, near y 240.
    EXPECT_LT(scene.pEgg2->scale.x, 0.01f);
    EXPECT_NEAR(scene.pEgg2->position.y, 240.0f, 1.0f);

    // Halfway: the first egg halfway to (-800, 120) at a quarter of its
    // half size, the second halfway to (-400, 0) at a quarter of its size.
    playUntil(scene, scene.time, 17.6);
    EXPECT_NEAR(scene.pEgg1->position.x, -400.0f, 2.0f);
    EXPECT_NEAR(scene.pEgg1->position.y, 180.0f, 0.5f);
    EXPECT_NEAR(scene.pEgg1->scale.x, 0.125f, 0.002f);
    // The first egg's spin is 2 radians per second of scene time.
    EXPECT_NEAR(scene.pEgg1->rotation.z, 2.0f * float(scene.time), 1e-3f);
    EXPECT_NEAR(scene.pEgg2->position.x, -200.0f, 1.0f);
    EXPECT_NEAR(scene.pEgg2->position.y, 120.0f, 0.5f);
    EXPECT_NEAR(scene.pEgg2->scale.x, 0.25f, 0.003f);
    EXPECT_LT(scene.pEgg2->rotation.z, -5.0f);

    // Stop one frame short of the splat so the second egg's final position can be read.
    playUntil(scene, scene.time, 20.09);
    const Vec3 last = scene.pEgg2->position;
    engine.frame(&scene);
    // The frame that splats clears both egg pointers and puts a GlassSplat where the second egg
    // last was, near its target x of -400.
    EXPECT_EQ(scene.pEgg1, nullptr);
    EXPECT_EQ(scene.pEgg2, nullptr);
    auto* splat = findProp<GlassSplat>(scene);
    ASSERT_NE(splat, nullptr);
    EXPECT_NEAR(splat->position.x, last.x, 0.5f);
    EXPECT_NEAR(splat->position.y, last.y, 0.5f);
    EXPECT_NEAR(last.x, -400.0f, 2.0f);
    // One more frame lets the removed eggs leave the prop layer before the skin check below.
    engine.frame(&scene);
    // Both eggs are gone from the prop layer.
    for (KivBase* prop : props(scene))
        EXPECT_NE(static_cast<Renderable*>(prop)->pSkin, ResourceManager::active()->find(true, u"introEgg:0"));
}

TEST_F(ContextCutsceneIntro2Test, ShipDriftsRightForAMinuteThenTurnsAndFliesBack)
{
    ContextCutsceneIntro2 scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    struct Step {
        double until;
        float x;
        float heading;
        float cameraX;
    };
    // sin easing over 60 s from 0.1 s: 725 sin(pi/4) halfway; the camera
    // linear from -800 to 800 over the same minute, then to 200 and back.
    const Step steps[] = {
        {0.05, 0.0f, 0.0f, -800.0f},         {30.1, 512.65f, 0.0f, 0.0f},    {60.15, 725.0f, 0.0f, 800.0f},
        {69.0, 725.0f, 0.0f, 200.0f},        {73.05, 725.0f, 0.0f, 800.0f},  {91.5, 725.0f, kPi / 2.0f, 800.0f},
        {94.5, 512.65f, kPi, 800.0f},        {97.05, 725.0f, kPi, 800.0f},
    };
    // The ship's y stays at -50 throughout. Turning through pi/2 at 91.5 s to pi at 94.5 s points
    // it along -x.
    for (const Step& step : steps) {
        playUntil(scene, scene.time, step.until);
        EXPECT_NEAR(ship.position.x, step.x, 1.5f) << step.until;
        EXPECT_EQ(ship.position.y, -50.0f) << step.until;
        EXPECT_NEAR(ship.heading, step.heading, 0.03f) << step.until;
        EXPECT_NEAR(scene.blendCamera()->position.x, step.cameraX, 2.0f) << step.until;
    }
}

TEST_F(ContextCutsceneIntro2Test, ThrustDropsAtFiftyFiveAndRisesAtNinetyTwoOverTwoSecondsEach)
{
    ContextCutsceneIntro2 scene;
    const float& thrust = scene.pShip->thrust.value;
    // The thrust drops from 1 to 0.25 between 55 s and 57 s and rises back between 92 s and 94 s.
    // The midpoint, 0.625, is reached at 56 s and 93 s.
    playUntil(scene, scene.time, 54.95);
    EXPECT_EQ(thrust, 1.0f);
    playUntil(scene, scene.time, 56.0);
    EXPECT_NEAR(thrust, 0.625f, 0.01f);
    playUntil(scene, scene.time, 57.05);
    EXPECT_EQ(thrust, 0.25f);
    playUntil(scene, scene.time, 93.0);
    EXPECT_NEAR(thrust, 0.625f, 0.01f);
    playUntil(scene, scene.time, 94.05);
    EXPECT_EQ(thrust, 1.0f);
}

TEST_F(ContextCutsceneIntro2Test, FlashNextToTheSunAtSixtyNineLastsASecond)
{
    ContextCutsceneIntro2 scene;
    // The flash appears between 68.95 s and 69.5 s at (-100, 100). By 70.1 s it is gone or marked
    // dead, which findProp treats the same.
    playUntil(scene, scene.time, 68.95);
    EXPECT_EQ(findProp<CutscenePropFlareSmall>(scene), nullptr);
    playUntil(scene, scene.time, 69.5);
    auto* flash = findProp<CutscenePropFlareSmall>(scene);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->position.x, -100.0f);
    EXPECT_EQ(flash->position.y, 100.0f);
    playUntil(scene, scene.time, 70.1);
    EXPECT_EQ(findProp<CutscenePropFlareSmall>(scene), nullptr);
}

}  // namespace
