/*
 * Tests for the comets cutscene: the full timeline of pans, comet spawns and dialogue, the random
 * comet heights, the ship's flight and tumble, and the lengths of the narration strings. The
 * height test reseeds the shared generator just before the spawn frame and replays the same
 * generator by hand, so it depends on how many random draws each comet makes. The comets helper
 * re-walks the prop layer on each call, which lets one test see the comets appear and later
 * vanish.
 */
#include "cutscenes/ContextCutsceneComets.h"
#include "cutscenes/CutscenePropComet.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "core/GlobalRandom.h"
#include "media/BlendCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class CometsTest : public CutsceneFixture {
protected:
    // Collects the comets in draw order by walking the prop layer's sibling chain. The tests treat
    // that order as spawn order, so index 0 is the 0.5-scale comet furthest right. The list is
    // rebuilt on every call, so it is empty once all comets have been removed.
    static std::vector<CutscenePropComet*> comets(ContextCutsceneComets& scene)
    {
        std::vector<CutscenePropComet*> all;
        for (KivBase* child = scene.pProps->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
            if (auto* comet = dynamic_cast<CutscenePropComet*>(child))
                all.push_back(comet);
        return all;
    }
};

// The scene clock is offset by 0.001 s: every event, and the end at 87.001, carries that extra
// millisecond. The three pans take 4 s each, to 1600, then 3200, then 4000. At 6.001 four comets
// appear 100 apart, their scales falling by 1/12 each: 0.5, 0.417, 0.333, 0.25. Six bubbles and
// eleven narrations follow.
TEST_F(CometsTest, CrewAndNarratorTalkForAMinuteAndTheSceneEndsAt87001)
{
    startMusic(u"musicTheme");
    ContextCutsceneComets scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    playToFinish(scene, 100.0);
    EXPECT_TRUE(scene.bFinished);
    EXPECT_GE(scene.time, 87.001);
    EXPECT_LT(scene.time, 87.0111);
    // Three pans, four comets with a whoosh, six bubbles and eleven narrations.
    expectTimeline({
        {0.001, "cue", "to 1600.0,0.0 easing 1 over 4.00 s"},
        {4.001, "cue", "to 3200.0,0.0 easing 1 over 4.00 s"},
        {6.001, "prop", "comet at 1900,* scale 0.500"},
        {6.001, "prop", "comet at 1800,* scale 0.417"},
        {6.001, "prop", "comet at 1700,* scale 0.333"},
        {6.001, "prop", "comet at 1600,* scale 0.250"},
        {6.001, "sound", "cometWhoosh"},
        {8.001, "cue", "to 4000.0,0.0 easing 3 over 4.00 s"},
        {13.001, "bubble", "plain at * Whoa! What was THAT?"},
        {13.001, "sound", "speechBeep"},
        {17.001, "narration", "1 Comets. Four of them."},
        {21.001, "narration", "1 Way over the speed limit."},
        {25.001, "bubble", "plain at * Is that even allowed?"},
        {25.001, "sound", "speechBeep"},
        {28.001, "narration", "1 Nope."},
        {30.001, "narration", "1 But comets never listen."},
        {34.001, "bubble", "plain at * Let's follow them!"},
        {34.001, "sound", "speechBeep"},
        {37.001, "narration", "2 Comets don't go anywhere useful."},
        {37.001, "narration", "1 They just fly around in circles."},
        {41.001, "narration", "2 Very big circles."},
        {41.001, "narration", "1 A few thousand years per lap."},
        {46.001, "narration", "2 By the time you got back,"},
        {46.001, "narration", "1 the burgers would be cold."},
        {51.001, "bubble", "plain at * Okay, okay.|No comets."},
        {51.001, "sound", "speechBeep"},
        {55.001, "narration", "1 Good choice."},
        {61.001, "narration", "2 Besides, the Zorbels are out there,"},
        {61.001, "narration", "1 laying eggs all over the place."},
        {66.001, "bubble", "plain at * Ew."},
        {66.001, "sound", "speechBeep"},
        {69.001, "narration", "2 Exactly. So let's get moving."},
        {69.001, "narration", "1 Earth is waiting."},
        {74.001, "narration", "1 And it isn't getting any closer."},
        {78.001, "bubble", "plain at * Fine, fine.|Hold on to something!"},
        {78.001, "sound", "speechBeep"},
        {85.001, "wipe", "1.0"},
        {85.001, "music", "fade out"},
    });
}

TEST_F(CometsTest, CometHeightsAreEveryFifthDrawSinceEachCometDrawsFourTimes)
{
    ContextCutsceneComets scene;
    // Stopping just before the spawn and reseeding here means the one next frame spawns all four
    // comets from a known seed.
    playUntil(scene, scene.time, 5.995);
    randomSeed = 20260101u;
    engine.frame(&scene);
    const std::vector<CutscenePropComet*> shower = comets(scene);
    ASSERT_EQ(shower.size(), 4u);

    // The generator by hand: a height, then the comet's own four draws.
    uint32_t state = 20260101u;
    // A linear congruential step written out by hand. The top 16 bits of the state divided by
    // 65536 give a value in [0, 1).
    auto draw = [&state] {
        state = state * 214013u + 2531011u;
        return float(state >> 16) / 65536.0f;
    };
    const float scales[] = {0.5f, 5.0f / 12.0f, 1.0f / 3.0f, 0.25f};
    for (size_t i = 0; i < 4; ++i) {
        // Each height maps one draw into [-50, 50). The comet then makes four draws of its own, so
        // the heights come from draws 1, 6, 11 and 16: every fifth draw.
        const float height = draw() * 100.0f - 50.0f;
        for (int own = 0; own < 4; ++own)
            draw();
        EXPECT_NEAR(shower[i]->position.y, height, 1e-4f) << i;
        EXPECT_FLOAT_EQ(shower[i]->scale.x, scales[i]) << i;
        // Every comet flies along +x at 600 per second.
        EXPECT_EQ(shower[i]->direction, 0.0f);
        EXPECT_EQ(shower[i]->speed, 600.0f);
    }
    // 100 pixels apart, the first 100 left of the view's left edge.
    EXPECT_NEAR(shower[0]->position.x - shower[1]->position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(shower[2]->position.x - shower[3]->position.x, 100.0f, 1e-3f);
    const BlendCamera& camera = *scene.blendCamera();
    EXPECT_LT(shower[0]->position.x, camera.target.x - 400.0f);
    EXPECT_GT(shower[0]->position.x, camera.target.x - 400.0f - 120.0f);

    // They overtake the ship and are gone once they have left the view.
    playUntil(scene, scene.time, 16.0);
    // By 16 s every comet has passed out of the view and been removed from the prop layer.
    EXPECT_TRUE(comets(scene).empty());
}

TEST_F(CometsTest, ShipFliesInCruisesWithTheViewTumblesThreeTurnsAndSpeedsOff)
{
    ContextCutsceneComets scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    EXPECT_EQ(scene.pSpeaker, &ship);
    // After one frame the ship is near its start at -800, within one frame's travel.
    engine.frame(&scene);
    EXPECT_NEAR(ship.position.x, -800.0f, 1.0f);
    playUntil(scene, scene.time, 4.0);
    // In the middle of the view from then on, to within a frame's travel.
    EXPECT_NEAR(ship.position.x, 1600.0f, 1.0f);
    for (double at : {6.0, 8.0, 10.0}) {
        playUntil(scene, scene.time, at);
        // The 12-unit margin allows for the ship and the camera target being sampled within the
        // same frame.
        EXPECT_NEAR(ship.position.x, scene.blendCamera()->target.x, 12.0f) << at;
    }
    EXPECT_FLOAT_EQ(ship.thrust.value, 0.25f);
    playUntil(scene, scene.time, 12.5);
    // At 12.5 s the ship has stopped at the third pan's target, 4000. A cosine above 0.999 puts
    // the heading within about 2.5 degrees of a whole number of turns.
    const Vec3 hanging = ship.position;
    EXPECT_NEAR(hanging.x, 4000.0f, 0.01f);
    // Three full turns the other way round bring it back facing right.
    EXPECT_GT(std::cos(ship.heading), 0.999f);
    playUntil(scene, scene.time, 82.0);
    // Exact equality from 12.5 s to 82 s shows that the ship holds perfectly still through all of
    // the dialogue.
    EXPECT_EQ(ship.position.x, hanging.x);
    playUntil(scene, scene.time, 85.0);
    // By 85 s the ship has flown 800 further right at full thrust, facing exactly 0, just as the
    // wipe begins.
    EXPECT_NEAR(ship.position.x, 4800.0f, 2.0f);
    EXPECT_EQ(ship.heading, 0.0f);
    EXPECT_FLOAT_EQ(ship.thrust.value, 1.0f);
}

TEST_F(CometsTest, NarrationsFitTheLinesInEveryLanguage)
{
    // The skipped numbers (1, 4, 7, 11, 14, 17) line up with the six bubbles in timeline order, so
    // only narration strings are checked here.
    expectNarrationsFit({STR_CUTSCENECOMETS2, STR_CUTSCENECOMETS3, STR_CUTSCENECOMETS5, STR_CUTSCENECOMETS6,
                         STR_CUTSCENECOMETS8, STR_CUTSCENECOMETS9, STR_CUTSCENECOMETS10, STR_CUTSCENECOMETS12,
                         STR_CUTSCENECOMETS13, STR_CUTSCENECOMETS15, STR_CUTSCENECOMETS16},
                        3);
}

}  // namespace
