// The victory: its narrations and bubbles, the chase, the two volleys, the
// ride past the Earth to the burger, and the end at 123.5 s without a wipe.

#include "cutscenes/ContextCutsceneWin.h"
#include "cutscenes/CutscenePropPlimWhite.h"
#include "cutscenes/CutscenePropSpaceBurger.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"

#include "CutsceneFixture.h"
#include "media/BlendCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WinTest : public CutsceneFixture {
protected:
    static std::vector<KivBase*> props(ContextCutsceneWin& scene)
    {
        std::vector<KivBase*> all;
        for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            all.push_back(c);
        return all;
    }
};

TEST_F(WinTest, TenNarrationsThirteenBubblesAndTheEndWithoutAWipe)
{
    ContextCutsceneWin scene;
    EXPECT_EQ(scene.pMusic, nullptr);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_NEAR(playToFinish(scene, 140.0), 123.5, 0.011);
    EXPECT_TRUE(wipeTargets.empty());
    EXPECT_TRUE(eventsOf("wipe").empty());

    // Fourteen lines of ten narrations; the one at 60 s starts at the top line
    // and leaves the lowest alone.
    expectTold("narration", {
                                {19.0, "2 The last little bit of the star"},
                                {19.0, "1 tried to make a run for it."},
                                {32.0, "1 Instant replay!"},
                                {42.0, "1 And so the star's plan was over."},
                                {52.0, "1 And so our heroes flew home,"},
                                {56.0, "1 leaving the Sun far behind them,"},
                                {60.0, "3 with the whole of Earth waiting"},
                                {60.0, "2 to welcome them home,"},
                                {64.0, "1 and straight on past the Earth."},
                                {105.5, "2 And so the Earth was saved,"},
                                {105.5, "1 one burger at a time."},
                                {110.5, "2 As for eggs..."},
                                {110.5, "1 nobody ordered them ever again."},
                                {117.5, "1 Enjoy your meal!"},
                            });
    // The call from beyond the right edge of the view, which rests at x = 200;
    // then beside the ship, resting at 1600 after the replay, at 4000 by the
    // Earth and at (4725, -50) by the burger, mirrored from the order on.
    expectTold("bubble", {
                             {12.0, "edge at 598,20 Hey, you! Stop right there!"},
                             {47.0, "plain at 1620,20 We did it!"},
                             {49.0, "plain at 1620,20 Now can we eat?"},
                             {68.0, "plain at 4020,20 Hang on, where are we going?"},
                             {71.0, "plain at 4020,20 Where do you think?"},
                             {80.0, "mirrored at 4705,-30 Hi! We'd like to order."},
                             {82.0, "mirrored at 4705,-30 Four burgers,|two with cheese,|one with extra "
                                    "pickles,|one with no pickles at all."},
                             {86.0, "mirrored at 4705,-30 Large fries for everyone,|and a milkshake."},
                             {89.0, "mirrored at 4705,-30 No, wait, make that|two milkshakes:|one strawberry..."},
                             {92.0, "mirrored at 4705,-30 ...and one banana."},
                             {94.0, "mirrored at 4705,-30 No eggs, please!"},
                             {95.75, "mirrored at 4705,-30 Definitely no eggs."},
                             {97.25, "mirrored at 4705,-30 Ketchup?"},
                         });
    std::vector<Told> sounds = told("sound");
    // Every bubble but the first beeps through the framework: drop those.
    std::erase_if(sounds, [](const Told& sound) { return sound.detail == "speechBeep" && sound.time < 98.0; });
    expectTold("music", {{36.0, "musicWinNoLoop"}});
    expectTold("shake", {{25.0, "0.03 for 0.5 s"}, {26.0, "0.08 for 1.0 s"}, {28.0, "0.13 for 1.5 s"},
                         {34.0, "0.13 for 3.0 s"}});
    const std::vector<std::string> expectedSounds = {
        "plimBubble", "plimBubble", "explosionSmall", "explosionMedium",
        "explosionBoss at frequency x1.0", "explosionBoss at frequency x1.0", "explosionBoss at frequency x1.0",
        "explosionBoss at frequency x0.5", "explosionBoss at frequency x0.5", "explosionBoss at frequency x0.5",
        // The voices fade as the camera drifts away.
        "speechBeep", "speechBeep at volume 0.7500", "speechBeep at volume 0.5000",
        "speechBeep at volume 0.2500", "speechBeep at volume 0.1250", "speechBeep at volume 0.0625"};
    const double soundTimes[] = {9.0, 15.0, 25.0, 26.0, 28.0, 28.0, 28.0, 34.0, 34.0,
                                 34.0, 98.5, 99.5, 100.5, 101.5, 102.5, 103.5};
    ASSERT_EQ(sounds.size(), expectedSounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].detail, expectedSounds[i]);
        EXPECT_NEAR(sounds[i].time, soundTimes[i] + 0.005, 0.006) << expectedSounds[i];
    }
    // The camera's last pan leaves it where the end titles start.
    EXPECT_FLOAT_EQ(scene.blendCamera()->position.x, 5600.0f);
}

TEST_F(WinTest, SetUpPutsTheEarthOnTheBottomEdgeAfterTheBurger)
{
    ContextCutsceneWin scene;
    const std::vector<KivBase*> all = props(scene);
    // Backdrop, sun, ship, egg, burger, Earth.
    ASSERT_EQ(all.size(), 6u);
    auto* sun = dynamic_cast<CutscenePropSun*>(all[1]);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->position.x, -400.0f);
    EXPECT_EQ(sun->scale.x, 2.0f);
    EXPECT_EQ(all[2], scene.pShip);
    EXPECT_EQ(all[3], scene.pEgg);
    EXPECT_EQ(scene.pShip->position.x, -1600.0f);
    EXPECT_EQ(scene.pEgg->position.x, -1600.0f);
    EXPECT_EQ(scene.pShip->thrust.target, 2.0f);
    auto* burger = dynamic_cast<CutscenePropSpaceBurger*>(all[4]);
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(burger->position.x, 4900.0f);
    auto* earth = static_cast<Renderable*>(all[5]);
    EXPECT_EQ(earth->pSkin, ResourceManager::active()->find(true, u"earth:0"));
    EXPECT_EQ(earth->position.x, 4000.0f);
    EXPECT_EQ(earth->position.y, -180.0f);
    EXPECT_EQ(earth->position.z, -100.0f);
    EXPECT_EQ(scene.blendCamera()->position.x, 1600.0f);
    EXPECT_EQ(scene.blendCamera()->position.z, -400.0f);
}

TEST_F(WinTest, ChaseVolleysAndTheRideToTheBurger)
{
    ContextCutsceneWin scene;
    playUntil(scene, scene.time, 13.0);
    EXPECT_NEAR(scene.pEgg->position.x, 200.0f, 0.5f);
    EXPECT_NEAR(scene.pEgg->eggSpin.target, 0.78539816f, 1e-6f);
    playUntil(scene, scene.time, 16.99);
    EXPECT_EQ(scene.pShip->position.x, -1600.0f);
    // The ship jumps beyond the right edge and crosses the view at constant speed.
    engine.frame(&scene);
    EXPECT_NEAR(scene.pShip->position.x, 800.0f, 1e-3f);
    playUntil(scene, scene.time, 18.0);
    EXPECT_NEAR(scene.pShip->position.x, 0.0f, 0.01f);
    // Each rests within one frame's movement of its window's end point.
    playUntil(scene, scene.time, 27.99);
    EXPECT_NEAR(scene.pShip->position.x, -800.0f, 8.01f);
    EXPECT_LE(scene.pShip->position.x, -791.99f);
    EXPECT_NEAR(scene.pEgg->position.x, -1000.0f, 6.01f);

    // Six effects join the props, all between the sun and the ship.
    const size_t before = props(scene).size();
    engine.frame(&scene);
    const std::vector<KivBase*> after = props(scene);
    ASSERT_EQ(after.size(), before + 6);
    EXPECT_NE(dynamic_cast<CutscenePropSun*>(after[1]), nullptr);
    EXPECT_EQ(after[8], scene.pShip);
    EXPECT_NEAR(scene.pShip->position.x, -600.0f, 1e-3f);
    EXPECT_EQ(scene.pShip->heading, 0.0f);

    // The replay fires from the camera's resting point before the pan starts.
    events.clear();
    playUntil(scene, scene.time, 34.02);
    const std::vector<std::string> at34 = {"shake 0.13 for 3.0 s", "sound explosionBoss at frequency x0.5",
                                           "sound explosionBoss at frequency x0.5",
                                           "sound explosionBoss at frequency x0.5",
                                           "cue to 1600.0,0.0 easing 6 over 8.00 s"};
    std::vector<std::string> fired;
    for (const std::string& event : events)
        if (event.substr(0, 3) == "34.")
            fired.push_back(event.substr(event.find(' ') + 1));
    EXPECT_EQ(fired, at34);

    // Past the Earth: the ship arrives at 67 s and holds until 71 s.
    playUntil(scene, scene.time, 67.0);
    EXPECT_FLOAT_EQ(scene.pShip->position.x, 4000.0f);
    playUntil(scene, scene.time, 70.99);
    EXPECT_FLOAT_EQ(scene.pShip->position.x, 4000.0f);
    playUntil(scene, scene.time, 80.0);
    EXPECT_NEAR(scene.pShip->position.x, 4725.0f, 0.02f);
    EXPECT_NEAR(scene.pShip->position.y, -50.0f, 0.01f);
    EXPECT_EQ(scene.pShip->thrust.target, 0.25f);
}

TEST_F(WinTest, NarrationsFitThreeLinesInEveryLanguageAndTheScreenInEnglish)
{
    expectNarrationsFit({
        STR_CUTSCENEWIN1X2, STR_CUTSCENEWIN1X3, STR_CUTSCENEWIN1X4, STR_CUTSCENEWIN1X7, STR_CUTSCENEWIN1X8,
        STR_CUTSCENEWIN1X9, STR_CUTSCENEWIN1X10, STR_CUTSCENEWIN1X21, STR_CUTSCENEWIN1X22,
        STR_CUTSCENEWIN1X23
    });
}

}  // namespace
