/*
 * Tests the cutscene props and how each turns time, thrust or random draws into what it shows. The
 * 360-degree spaceship picks and mirrors a sheet frame from its heading and sizes its flame from
 * thrust. Flares, glints and the galaxy draw from the global random generator, and frame-cycling
 * props map a phase to a frame by sawtooth or ping-pong. The burger, sun, star, boss and egg each
 * follow their own timing. Tests that draw random numbers set randomSeed first, so each draw and
 * every value derived from it can be checked exactly. Props are built and ticked directly, and
 * their skins are compared with lookups from ResourceManager::active() or the fixture's sheet
 * helpers.
 */
#include "cutscenes/CutscenePropFlareSmall.h"
#include "cutscenes/CutscenePropGalaxy.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropAsteroidLava.h"
#include "cutscenes/CutscenePropFlyingSaucer.h"
#include "cutscenes/CutscenePropFryingPan.h"
#include "cutscenes/CutscenePropIntroBoss.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropPlimWhite.h"
#include "cutscenes/CutscenePropSpaceBurger.h"
#include "cutscenes/CutscenePropSun.h"
#include "cutscenes/PropSprites.h"

#include "CutsceneFixture.h"
#include "app/GameConfiguration.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "support/Angles.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CutscenePropTest : public CutsceneFixture {};

TEST_F(CutscenePropTest, ShipFrameFollowsTheHeadingAcrossTheMirroredHalfTurn)
{
    struct Case {
        float heading;
        int index;
        bool mirrored;
    };
    // 16 frames: 30 steps of a turn; the frame counts from straight up.
    const Case cases[] = {
        {kPi / 2.0f, 15, true},                           // straight up: the last frame, mirrored
        {kPi, 8, true},                                   // left: step 7 of 30
        {3.0f * kPi / 2.0f, 0, true},                     // straight down: step 15
        {3.0f * kPi / 2.0f + 2.0f * kPi / 31.0f, 0, true},  // still below step 16
        {3.0f * kPi / 2.0f + 2.0f * kPi / 29.0f, 1, false}, // step 16: frame 1 as drawn
        {0.0f, 7, false},                                 // right: step 22
        {kPi / 2.0f - 0.001f, 14, false},                 // just short of up: step 29
    };
    for (const Case& c : cases) {
        // With 16 frames, steps 0 to 15 show frame 15 minus the step, mirrored, and steps 16 to 29
        // show the step minus 15 as drawn; for example, heading 0 is step 22, so frame 7
        // unmirrored.
        const CutscenePropSpaceship360::Frame frame = CutscenePropSpaceship360::frameFor(c.heading, 16);
        EXPECT_EQ(frame.index, c.index) << c.heading;
        EXPECT_EQ(frame.mirrored, c.mirrored) << c.heading;
    }
    // A one-frame sheet always shows its frame.
    EXPECT_EQ(CutscenePropSpaceship360::frameFor(1.0f, 1).index, 0);
}

TEST_F(CutscenePropTest, ShipTickStoresTheHeadingBackInOneTurnAndShowsItsFrame)
{
    // The sheet's skin count is the frame count the ship maps its heading to; at least two are
    // needed so that the first and last frames differ.
    auto* sheet = static_cast<Texture*>(ResourceManager::active()->find(true, u"spaceship360"));
    const int frames = int(sheet->skins.size());
    ASSERT_GE(frames, 2);
    CutscenePropSpaceship360 ship;
    ship.position = Vec3{10.0f, 20.0f, 0.0f};
    // Scale 2 shows up in the body's x scale (negated when mirrored) and in the flame's offset.
    ship.setScaleXY(2.0f);
    ship.heading = -kPi / 2.0f;
    ship.tick(0.0, 0.01);
    // A heading of -pi/2 comes back as 3pi/2, inside one turn: straight down, which is frame 0
    // mirrored according to the table above.
    EXPECT_NEAR(ship.heading, 3.0f * kPi / 2.0f, 1e-5f);
    EXPECT_EQ(ship.body.pSkin, sheet->skins[0]);
    EXPECT_EQ(ship.body.scale.x, -2.0f);  // mirrored
    EXPECT_EQ(ship.body.position.x, 10.0f);

    // 5pi/2 wraps to pi/2, straight up, which uses the sheet's last frame.
    ship.heading = 5.0f * kPi / 2.0f;
    ship.tick(0.0, 0.01);
    EXPECT_NEAR(ship.heading, kPi / 2.0f, 1e-5f);
    EXPECT_EQ(ship.body.pSkin, sheet->skins[size_t(frames - 1)]);
    // The flame sits 16 per unit of scale behind the ship, squashed to 0.75 in y.
    EXPECT_NEAR(ship.exhaust.position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(ship.exhaust.position.y, 20.0f - 32.0f * 0.75f, 1e-4f);
    // The flame is turned to the ship's heading.
    EXPECT_NEAR(ship.exhaust.rotation.z, kPi / 2.0f, 1e-5f);
}

TEST_F(CutscenePropTest, ShipThrustScalesTheFlameAndWidensItAboveOne)
{
    CutscenePropSpaceship360 ship;
    // Setting value, start and target together pins the thrust, so the tick has nothing to ease.
    ship.thrust.value = ship.thrust.start = ship.thrust.target = 0.0f;
    ship.tick(0.0, 0.01);
    EXPECT_EQ(ship.exhaust.flameScaleX, 0.0f);
    EXPECT_EQ(ship.exhaust.puffDistance, 0.0f);
    // At zero thrust the flame has no width or reach, but the puff spread keeps its base 16 at
    // scale 1.
    EXPECT_EQ(ship.exhaust.puffSpread, 16.0f);

    ship.thrust.value = ship.thrust.start = ship.thrust.target = 1.5f;
    ship.setScaleXY(2.0f);
    ship.tick(0.0, 0.01);
    // Thrust 1.5 at scale 2 gives a flame width of 3.
    EXPECT_FLOAT_EQ(ship.exhaust.flameScaleX, 3.0f);
    EXPECT_FLOAT_EQ(ship.exhaust.puffSpread, 96.0f);  // 16 x 2, times 3
    EXPECT_FLOAT_EQ(ship.exhaust.puffDistance, 180.0f);
    // The flame's y scale is the puff spread divided by the flame skin's height, so the drawn
    // flame is that many units long.
    EXPECT_FLOAT_EQ(ship.exhaust.flameScaleY, 96.0f / ship.exhaust.pSkin->height);
}

TEST_F(CutscenePropTest, ThrustEasesToItsTargetInAQuarterSecond)
{
    CutscenePropSpaceship360 ship;
    ship.thrust.setTarget(0.0f, 0.0f);
    for (int i = 0; i < 10; ++i)
        ship.tick(0.0, 0.0125);
    // After 0.125 s, half of the quarter second, the value is 0.5.
    EXPECT_NEAR(ship.thrust.value, 0.5f, 1e-5f);
    for (int i = 0; i < 20; ++i)
        ship.tick(0.0, 0.0125);
    // By 0.375 s it has reached 0 exactly and stays there instead of overshooting.
    EXPECT_EQ(ship.thrust.value, 0.0f);
}

TEST_F(CutscenePropTest, FlareGrowsForHalfASecondShrinksAndEndsAtOne)
{
    CutscenePropFlareSmall flare(Vec3{5.0f, 6.0f, 0.0f});
    EXPECT_EQ(flare.scale.x, 0.0f);
    EXPECT_EQ(flare.pSkin, ResourceManager::active()->find(true, u"flareSmall:2"));
    for (int i = 0; i < 4; ++i)
        flare.tick(0.0, 0.125);
    // Four ticks of 0.125 s make the half second of growth, so the scale has reached 1.
    EXPECT_FLOAT_EQ(flare.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(flare.rotation.z, 2.5f);
    EXPECT_FALSE(flare.bDead);
    for (int i = 0; i < 3; ++i)
        flare.tick(0.0, 0.125);
    EXPECT_FALSE(flare.bDead);
    // The eighth tick, at 1 s, ends it: half a second growing and half a second shrinking.
    flare.tick(0.0, 0.125);
    EXPECT_TRUE(flare.bDead);
}

TEST_F(CutscenePropTest, GlintDrawsItsPaceThenItsColour)
{
    randomSeed = 12345;
    // initGlint returns a new flare that the caller owns and must delete.
    CutscenePropFlareSmall* glint = CutscenePropFlareSmall::initGlint(Vec3{1.0f, 2.0f, 0.0f});
    // Draws 40352 and 19164: a pace of 0.5 + 0.5 x 40352/65536, colour 4.
    EXPECT_FLOAT_EQ(glint->rate, 0.807861328125f);
    EXPECT_EQ(glint->color, 0xFFFF80FFu);
    EXPECT_TRUE(glint->bSkipVisibility);
    EXPECT_EQ(glint->pSkin, ResourceManager::active()->find(true, u"glint:0"));
    delete glint;
}

TEST_F(CutscenePropTest, GalaxyShowsItsPictureAndSchedulesGlintsYBeforeX)
{
    CutscenePropGalaxy galaxy;
    // The picture is the galaxy's first child; glints are added after it, so the picture's pNext
    // is the first glint.
    ASSERT_NE(galaxy.getFirstChild(), nullptr);
    EXPECT_EQ(static_cast<Renderable*>(galaxy.getFirstChild())->pSkin,
              ResourceManager::active()->find(true, u"galaxy:0"));
    randomSeed = 777;
    galaxy.tick(0.01, 0.01);  // schedules only
    EXPECT_EQ(galaxy.getFirstChild()->pNext, nullptr);
    EXPECT_NEAR(galaxy.nextGlintTime, 0.01 + 0.13536224, 1e-6);
    galaxy.tick(0.14, 0.01);  // not yet
    EXPECT_EQ(galaxy.getFirstChild()->pNext, nullptr);
    // 0.15 is past the scheduled 0.14536, so a glint is spawned and the next one is scheduled from
    // 0.15.
    galaxy.tick(0.15, 0.01);
    auto* glint = static_cast<CutscenePropFlareSmall*>(galaxy.getFirstChild()->pNext);
    ASSERT_NE(glint, nullptr);
    // y is drawn before x, so swapping the two draws would change both coordinates.
    EXPECT_NEAR(glint->position.y, -193.6472f, 1e-3f);
    EXPECT_NEAR(glint->position.x, 88.6267f, 1e-3f);
    EXPECT_NEAR(glint->rate, 0.91686249f, 1e-6f);
    EXPECT_EQ(glint->color, CutscenePropFlareSmall::kGlintColours[7]);
    EXPECT_NEAR(galaxy.nextGlintTime, 0.15 + 0.76206360, 1e-6);
}

TEST_F(CutscenePropTest, SheetPhasesPickFramesAsSawtoothOrPingPong)
{
    struct Case {
        int count;
        float phase;
        int sawtooth, pingPong;
    };
    // The cases fit sawtooth as floor(phase times (count - 1)) and ping-pong as the same over a
    // triangle rising to 1 at phase 0.5; for example, 8 frames at 0.25 gives 7 x 0.25 = 1.75,
    // frame 1, and 7 x 0.5 = 3.5, frame 3. A one-frame sheet always gives 0.
    const Case cases[] = {
        {8, 0.0f, 0, 0},       {8, 0.25f, 1, 3},  {8, 0.49f, 3, 6}, {8, 0.5f, 3, 7},
        {8, 0.51f, 3, 6},      {8, 0.999f, 6, 0}, {1, 0.5f, 0, 0},  {1, 0.999f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sawtoothFrame(c.count, c.phase), c.sawtooth) << c.count << " " << c.phase;
        EXPECT_EQ(pingPongFrame(c.count, c.phase), c.pingPong) << c.count << " " << c.phase;
    }
}

TEST_F(CutscenePropTest, FrameCyclingPropsRunAtTheirPaceFromARandomPhase)
{
    randomSeed = 99;  // first draw 361
    CutscenePropFryingPan pan;
    // The starting phase is the first draw divided by 65536, so each prop starts at a random point
    // in its cycle.
    EXPECT_FLOAT_EQ(pan.phase, 361.0f / 65536.0f);
    const int panFrames = int(pan.sheet->skins.size());
    pan.tick(0.0, 0.25);
    EXPECT_EQ(pan.pSkin, pan.sheet->skins[size_t(pingPongFrame(panFrames, 0.25f + 361.0f / 65536.0f))]);
    for (int i = 0; i < 4; ++i)
        pan.tick(0.0, 0.25);  // once a second: the same phase again
    EXPECT_NEAR(pan.phase, 0.25f + 361.0f / 65536.0f, 1e-5f);

    randomSeed = 99;
    CutscenePropFlyingSaucer saucer;
    saucer.tick(0.0, 0.25);  // twice a second: half a cycle
    EXPECT_NEAR(saucer.phase, 0.5f + 361.0f / 65536.0f, 1e-6f);
    EXPECT_EQ(saucer.pSkin,
              saucer.sheet->skins[size_t(sawtoothFrame(int(saucer.sheet->skins.size()), saucer.phase))]);

    randomSeed = 99;  // then 56003: the pace
    // The rock draws its phase first (361, as above) and then its pace, which lands between 0.5
    // and 1.
    CutscenePropAsteroidLava rock(Vec3{10, 20, 0}, Vec3{-100, 50, 0});
    EXPECT_FLOAT_EQ(rock.rate, 0.5f + 0.5f * 56003.0f / 65536.0f);
    EXPECT_EQ(rock.position.x, 10.0f);
    rock.tick(0.0, 0.5);
    // Position moves by velocity times dt: 10 + (-100 x 0.5) = -40 in x, and 20 + 50 x 0.5 = 45 in
    // y.
    EXPECT_FLOAT_EQ(rock.position.x, -40.0f);
    EXPECT_FLOAT_EQ(rock.position.y, 45.0f);
    // The phase advances by rate times dt.
    EXPECT_FLOAT_EQ(rock.phase, 361.0f / 65536.0f + rock.rate * 0.5f);
}

TEST_F(CutscenePropTest, SpaceBurgerShowsItsSecondPictureFirstAndSwapsEveryTwoSeconds)
{
    CutscenePropSpaceBurger burger;
    struct Case {
        double time;
        bool firstShown;
    };
    // Which picture shows depends on absolute time in 2 s periods: the second picture from 0 to 2
    // s, the first from 2 to 4 s, the second again from 4 to 6 s, and the first at 6.5 s.
    const Case cases[] = {{0.0, false}, {1.99, false}, {2.0, true}, {3.99, true}, {4.0, false}, {6.5, true}};
    for (const Case& c : cases) {
        burger.tick(c.time, 0.01);
        EXPECT_EQ(!burger.firstFrame.bHidden, c.firstShown) << c.time;
        EXPECT_EQ(!burger.secondFrame.bHidden, !c.firstShown) << c.time;
    }
    EXPECT_EQ(burger.secondFrame.pSkin, propSkin(u"spaceBurger:1"));
    // Both pictures follow the burger.
    burger.position = Vec3{30, 0, 0};
    // updateXform has to run before the pictures' post-transforms carry the burger's new position.
    burger.updateXform();
    EXPECT_EQ(burger.firstFrame.postXform.m[3][0], burger.xform.m[3][0]);
}

TEST_F(CutscenePropTest, SunCoronaTurnsAndPulsesAndIsDrawnOnlyAtHighDetail)
{
    CutscenePropSun sun;
    sun.setScaleXY(2.0f);
    sun.tick(0.0, 3.2);
    // 0.1 after 3.2 s means the corona turns 1/32 rad per second.
    EXPECT_FLOAT_EQ(sun.coronaSpin, 0.1f);
    // The corona's rotation is its spin plus a fixed pi/4.
    EXPECT_FLOAT_EQ(sun.corona.rotation.z, 0.1f + kPi / 4.0f);
    EXPECT_FLOAT_EQ(sun.corona.scale.x, 2.0f * 1.55f);  // pulse 1.5 + 0.05 cos 0
    // The sun's own body does not turn.
    EXPECT_EQ(sun.rotation.z, 0.0f);

    auto draws = [&] {
        engine.device.calls.clear();
        sun.render();
        int count = 0;
        for (const std::string& call : engine.device.calls)
            count += call.rfind("draw", 0) == 0;
        return count;
    };
    const int high = draws();
    GameConfiguration low;
    low.detailLevel = 0;
    setEffectConfiguration(&low);
    sun.tick(1.0, 0.1);  // still ticked
    EXPECT_FLOAT_EQ(sun.corona.scale.x, 2.0f * (1.5f + 0.05f * std::cos(1.0f)));
    // At detail level 0 the sun issues exactly one draw fewer, the corona's, even though the
    // corona is still ticked.
    EXPECT_EQ(draws(), high - 1);
    // Cleared so that later tests see the default configuration.
    setEffectConfiguration(nullptr);
}

TEST_F(CutscenePropTest, StarMiddleLayerEasesToItsOffsetAndBlushesToMagenta)
{
    for (int variant = 0; variant < 4; ++variant) {
        CutscenePropIntroPlimStar star(variant);
        // Variant n uses skin n + 2 of the star sheet.
        EXPECT_EQ(star.variantLayer.pSkin, propSheet(u"introPlimStar")->skins[size_t(variant + 2)]);
    }
    CutscenePropIntroPlimStar star(1);
    star.tick(0.0, 0.01);
    // Before any move, the middle layer sits at x 46 and is untinted white.
    EXPECT_EQ(star.middleLayer.position.x, 46.0f);
    EXPECT_EQ(star.middleLayer.color, 0xFFFFFFFFu);
    star.moveMiddleTo(Vec3{0, 0, 0});
    star.middleTint.setTarget(1.0f, 0.0f);
    star.tick(0.0, 0.25);  // half way in time, 3/4 of the way (ease out)
    EXPECT_FLOAT_EQ(star.middleLayer.position.x, 46.0f * 0.25f);
    for (int i = 0; i < 8; ++i)
        star.tick(0.0, 0.25);
    // After 2.25 s both eases have ended exactly at their targets.
    EXPECT_EQ(star.middleLayer.position.x, 0.0f);
    EXPECT_EQ(star.middleLayer.color, 0xFFFF00FFu);
}

TEST_F(CutscenePropTest, BossBobsAboutItsAnchorAndBreathes)
{
    randomSeed = 99;
    CutscenePropIntroBoss boss;
    EXPECT_FLOAT_EQ(boss.flapPhase, 361.0f / 65536.0f);
    boss.anchor = Vec3{100, 50, 0};
    boss.size = 2.0f;
    boss.flapPhase = 0.0f;
    boss.tick(0.0, 0.5);  // phase 0.5: cos = -1, the wings at their last frame
    // At this phase y is the anchor's 50 plus 4.
    EXPECT_FLOAT_EQ(boss.position.y, 54.0f);
    EXPECT_FLOAT_EQ(boss.scale.x, 2.0f * (1.0f - 1.0f / 32.0f));
    // Breathing squashes x and stretches y by the same factor, so x times y stays equal to size
    // squared, 4.
    EXPECT_FLOAT_EQ(boss.scale.y, 2.0f / (1.0f - 1.0f / 32.0f));
    EXPECT_EQ(boss.wings.pSkin, boss.wingSheet->skins.back());
    EXPECT_EQ(boss.wings.position.y, boss.position.y);
}

TEST_F(CutscenePropTest, EggWobblesAfterAJoltAndTurnsAtItsEasedSpin)
{
    CutscenePropPlimWhite egg;
    egg.tick(0.0, 0.1);
    // With no wobble the egg is at its base scale of 0.5, and the inner layer is turned a quarter
    // turn clockwise.
    EXPECT_EQ(egg.scale.x, 0.5f);
    EXPECT_EQ(egg.scale.y, 0.5f);
    EXPECT_EQ(egg.scale.z, 0.5f);
    EXPECT_EQ(egg.innerLayer.scale.x, 0.5f);
    EXPECT_FLOAT_EQ(egg.innerLayer.rotation.z, -kPi / 2.0f);

    egg.wobble = 1.0f;
    egg.tick(0.0, 0.4);  // wobble 0.9, cos 0 = 1
    EXPECT_FLOAT_EQ(egg.wobble, 0.9f);
    EXPECT_FLOAT_EQ(egg.scale.x, 0.5f * (1.0f + 0.15f * 0.9f));
    EXPECT_FLOAT_EQ(egg.innerLayer.scale.y, 0.5f / (1.0f + 0.07f * 0.9f));

    // The spin eases to 2 within a second of ticks; after that the rotation advances by spin times
    // dt, 2 x 0.1 = 0.2 per tick.
    egg.eggSpin.setTarget(2.0f, 0.0f);
    const float before = egg.rotation.z;
    for (int i = 0; i < 10; ++i)
        egg.tick(1.0, 0.1);
    EXPECT_EQ(egg.eggSpin.value, 2.0f);
    EXPECT_GT(egg.rotation.z, before);
    const float settled = egg.rotation.z;
    egg.tick(1.0, 0.1);
    EXPECT_FLOAT_EQ(egg.rotation.z - settled, 0.2f);
}

}  // namespace
