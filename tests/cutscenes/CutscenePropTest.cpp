#include "cutscenes/CutscenePropFlareSmall.h"
#include "cutscenes/CutscenePropGalaxy.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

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
        const CutscenePropSpaceship360::Frame frame = CutscenePropSpaceship360::frameFor(c.heading, 16);
        EXPECT_EQ(frame.index, c.index) << c.heading;
        EXPECT_EQ(frame.mirrored, c.mirrored) << c.heading;
    }
    // A one-frame sheet always shows its frame.
    EXPECT_EQ(CutscenePropSpaceship360::frameFor(1.0f, 1).index, 0);
}

TEST_F(CutscenePropTest, ShipTickStoresTheHeadingBackInOneTurnAndShowsItsFrame)
{
    auto* sheet = static_cast<Texture*>(ResourceManager::active()->find(true, u"spaceship360"));
    const int frames = int(sheet->skins.size());
    ASSERT_GE(frames, 2);
    CutscenePropSpaceship360 ship;
    ship.position = Vec3{10.0f, 20.0f, 0.0f};
    ship.setScaleXY(2.0f);
    ship.heading = -kPi / 2.0f;
    ship.tick(0.0, 0.01);
    EXPECT_NEAR(ship.heading, 3.0f * kPi / 2.0f, 1e-5f);
    EXPECT_EQ(ship.body.pSkin, sheet->skins[0]);
    EXPECT_EQ(ship.body.scale.x, -2.0f);  // mirrored
    EXPECT_EQ(ship.body.position.x, 10.0f);

    ship.heading = 5.0f * kPi / 2.0f;
    ship.tick(0.0, 0.01);
    EXPECT_NEAR(ship.heading, kPi / 2.0f, 1e-5f);
    EXPECT_EQ(ship.body.pSkin, sheet->skins[size_t(frames - 1)]);
    // The flame sits 16 per unit of scale behind the ship, squashed to 0.75 in y.
    EXPECT_NEAR(ship.exhaust.position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(ship.exhaust.position.y, 20.0f - 32.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(ship.exhaust.rotation.z, kPi / 2.0f, 1e-5f);
}

TEST_F(CutscenePropTest, ShipThrustScalesTheFlameAndWidensItAboveOne)
{
    CutscenePropSpaceship360 ship;
    ship.thrust.value = ship.thrust.start = ship.thrust.target = 0.0f;
    ship.tick(0.0, 0.01);
    EXPECT_EQ(ship.exhaust.flameScaleX, 0.0f);
    EXPECT_EQ(ship.exhaust.puffDistance, 0.0f);
    EXPECT_EQ(ship.exhaust.puffSpread, 16.0f);

    ship.thrust.value = ship.thrust.start = ship.thrust.target = 1.5f;
    ship.setScaleXY(2.0f);
    ship.tick(0.0, 0.01);
    EXPECT_FLOAT_EQ(ship.exhaust.flameScaleX, 3.0f);
    EXPECT_FLOAT_EQ(ship.exhaust.puffSpread, 96.0f);  // 16 x 2, times 3
    EXPECT_FLOAT_EQ(ship.exhaust.puffDistance, 180.0f);
    EXPECT_FLOAT_EQ(ship.exhaust.flameScaleY, 96.0f / ship.exhaust.pSkin->height);
}

TEST_F(CutscenePropTest, ThrustEasesToItsTargetInAQuarterSecond)
{
    CutscenePropSpaceship360 ship;
    ship.thrust.setTarget(0.0f, 0.0f);
    for (int i = 0; i < 10; ++i)
        ship.tick(0.0, 0.0125);
    EXPECT_NEAR(ship.thrust.value, 0.5f, 1e-5f);
    for (int i = 0; i < 20; ++i)
        ship.tick(0.0, 0.0125);
    EXPECT_EQ(ship.thrust.value, 0.0f);
}

TEST_F(CutscenePropTest, FlareGrowsForHalfASecondShrinksAndEndsAtOne)
{
    CutscenePropFlareSmall flare(Vec3{5.0f, 6.0f, 0.0f});
    EXPECT_EQ(flare.scale.x, 0.0f);
    EXPECT_EQ(flare.pSkin, ResourceManager::active()->find(true, u"flareSmall:2"));
    for (int i = 0; i < 4; ++i)
        flare.tick(0.0, 0.125);
    EXPECT_FLOAT_EQ(flare.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(flare.rotation.z, 2.5f);
    EXPECT_FALSE(flare.bDead);
    for (int i = 0; i < 3; ++i)
        flare.tick(0.0, 0.125);
    EXPECT_FALSE(flare.bDead);
    flare.tick(0.0, 0.125);
    EXPECT_TRUE(flare.bDead);
}

TEST_F(CutscenePropTest, GlintDrawsItsPaceThenItsColour)
{
    randomSeed = 12345;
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
    ASSERT_NE(galaxy.getFirstChild(), nullptr);
    EXPECT_EQ(static_cast<Renderable*>(galaxy.getFirstChild())->pSkin,
              ResourceManager::active()->find(true, u"galaxy:0"));
    randomSeed = 777;
    galaxy.tick(0.01, 0.01);  // schedules only
    EXPECT_EQ(galaxy.getFirstChild()->pNext, nullptr);
    EXPECT_NEAR(galaxy.nextGlintTime, 0.01 + 0.13536224, 1e-6);
    galaxy.tick(0.14, 0.01);  // not yet
    EXPECT_EQ(galaxy.getFirstChild()->pNext, nullptr);
    galaxy.tick(0.15, 0.01);
    auto* glint = static_cast<CutscenePropFlareSmall*>(galaxy.getFirstChild()->pNext);
    ASSERT_NE(glint, nullptr);
    EXPECT_NEAR(glint->position.y, -193.6472f, 1e-3f);
    EXPECT_NEAR(glint->position.x, 88.6267f, 1e-3f);
    EXPECT_NEAR(glint->rate, 0.91686249f, 1e-6f);
    EXPECT_EQ(glint->color, CutscenePropFlareSmall::kGlintColours[7]);
    EXPECT_NEAR(galaxy.nextGlintTime, 0.15 + 0.76206360, 1e-6);
}

}  // namespace
