// The brood mother, the sphere ship and the bugle drawn with the sprites the
// build packs, on the OpenGL device under a real window, as a client shows
// them: pictures left in the build folder ("broodmother.png",
// "sphereship.png", "bugle.png") for a look by eye.

#include "enemies/BroodMotherBoss.h"
#include "enemies/Bugle.h"
#include "enemies/Sphereship.h"
#include "net/Client.h"
#include "support/Angles.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"
#include "weapons/BulletPurpleBolt.h"
#include "world/EffectSpawners.h"
#include "world/LaserBeam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BossPictureTest : public SpritePictureWindowTest {
protected:
    BossPictureTest()
        : SpritePictureWindowTest(2029, {
              {u"bossBroodMother", u"gfx/broodMother.tga"},
              {u"sphereship", u"gfx/sphereship.tga"},
              {u"bugle", u"gfx/bugle.tga"},
              {u"bulletPurpleBolt", u"gfx/bulletPurpleBolt.tga"},
              {u"flareSmall", u"gfx/flareSmall.tga"},
              {u"laserGreen", u"gfx/laserGreen.tga"},
          })
    {
    }

    HostWorld host;
};

class BroodMotherBossWindowTest : public BossPictureTest {};
class SphereshipWindowTest : public BossPictureTest {};
class BugleWindowTest : public BossPictureTest {};

}  // namespace

// Left: the brood mother untouched; right: at her fifth crack, firing a
// ring of six purple bolts. The cracks darken her shell.
TEST_F(BroodMotherBossWindowTest, CracksShowOverTheShell)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    BroodMotherBoss* whole = nullptr;
    BroodMotherBoss* cracked = nullptr;
    for (float x : {-200.0f, 200.0f}) {
        auto* boss = new BroodMotherBoss;
        boss->crackStage = x > 0.0f ? 5 : 0;
        boss->netPostReplicate();  // the cracks of the stage
        boss->placeAt(x, 20.0f);
        boss->crackOverlay.position = boss->position;
        boss->crackOverlay.updateXform();
        sheet.addChild(boss);
        (x > 0.0f ? cracked : whole) = boss;
    }
    for (int i = 0; i < 6; ++i) {
        auto* bolt = new BulletPurpleBolt;
        const float angle = float(i) / 6.0f * 2.0f * kPi + 0.3f;
        bolt->local_launch(200.0f + 150.0f * std::cos(angle), 20.0f + 150.0f * std::sin(angle), angle, 0.0f);
        sheet.addChild(bolt);
    }
    EXPECT_EQ(cracked->crackOverlay.color >> 24, 160u);
    const std::vector<uint32_t> pixels = drawSheet("broodmother.png");
    EXPECT_GT(litAround(pixels, whole->position.x, whole->position.y, 40), 3000);
    EXPECT_GT(litAround(pixels, cracked->position.x, cracked->position.y, 40), 3000);
    EXPECT_NE(brightnessAround(pixels, whole->position.x, whole->position.y, 60),
              brightnessAround(pixels, cracked->position.x, cracked->position.y, 60))
        << "the cracks change the shell";
    EXPECT_LT(litAround(pixels, 0.0f, -220.0f, 8), 5) << "the background stays black";
}

// The sphere ship at rest and rolled a quarter turn.
TEST_F(SphereshipWindowTest, RollsAsABall)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    for (float x : {-150.0f, 150.0f}) {
        auto* ship = new Sphereship;
        ship->placeAt(x, 0.0f);
        ship->rotation.z = x > 0.0f ? kPi / 2.0f : 0.0f;
        ship->updateXform();
        sheet.addChild(ship);
    }
    const std::vector<uint32_t> pixels = drawSheet("sphereship.png");
    for (float x : {-150.0f, 150.0f})
        EXPECT_GT(litAround(pixels, x, 0.0f, 40), 3000) << x;
    EXPECT_LT(litAround(pixels, 0.0f, 0.0f, 8), 5) << "between them stays black";
}

// Top: a bugle facing right, zapping across the screen from its horn with
// its warning flash above it; bottom: one facing left, drawn mirrored.
TEST_F(BugleWindowTest, FacesEitherWayAndZaps)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    Bugle* right = new Bugle;
    right->facing = 1;
    right->placeAt(-300.0f, 100.0f);
    right->netPostReplicate();
    sheet.addChild(right);
    Bugle* left = new Bugle;
    left->facing = -1;
    left->heading = kPi;
    left->placeAt(300.0f, -100.0f);
    left->netPostReplicate();
    sheet.addChild(left);
    const Vec3 muzzle = right->muzzle();
    sheet.addChild(new LaserBeam(muzzle, 800.0f, 0.0f));
    sheet.addChild(spawnFlare({right->position.x, right->position.y + 58.0f, 0.0f}, 0xFFFFFFFFu, 3, 2.5, 1.0f));
    const std::vector<uint32_t> pixels = drawSheet("bugle.png");
    EXPECT_GT(litAround(pixels, -300.0f, 100.0f, 24), 300);
    EXPECT_GT(litAround(pixels, 300.0f, -100.0f, 24), 300);
    EXPECT_GT(litAround(pixels, 100.0f, muzzle.y, 6), 20) << "the zap crosses the screen";
    EXPECT_LT(litAround(pixels, 100.0f, -100.0f, 6), 5) << "no zap from the left-facing one";
}
