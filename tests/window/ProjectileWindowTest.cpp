// The shots and pick-ups drawn with the sprites the build packs, on the
// OpenGL device under a real window, as a client shows them: a sheet left in
// the build folder as "projectiles.png" for a look by eye.

#include "media/Quad.h"
#include "media/Sound.h"
#include "net/Client.h"
#include "support/Angles.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"
#include "weapons/BulletDefault.h"
#include "weapons/BulletDefault1.h"
#include "weapons/BulletFork.h"
#include "weapons/BulletFork1.h"
#include "weapons/BulletGatling.h"
#include "weapons/BulletGatling2.h"
#include "weapons/BulletGatling3.h"
#include "weapons/BulletLightning.h"
#include "weapons/BulletNeutron.h"
#include "weapons/BulletNeutron1.h"
#include "weapons/BulletNeutron2.h"
#include "weapons/BulletPlasma.h"
#include "weapons/BulletPurpleBolt.h"
#include "weapons/BulletZigZag.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoin.h"
#include "weapons/CollectibleFood.h"
#include "weapons/CollectibleGift.h"
#include "weapons/TaperBeamGreen.h"
#include "weapons/TaperBeamPlim.h"
#include "weapons/TaperBeamRed.h"
#include "weapons/ThickLaser.h"
#include "world/HitCircle.h"
#include "world/LaserBeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class ProjectileWindowTest : public SpritePictureWindowTest {
protected:
    ProjectileWindowTest()
        : SpritePictureWindowTest(2027, {
              {u"bulletDefault", u"gfx/bulletDefault.tga"},
              {u"bulletFork", u"gfx/bulletFork.tga"},
              {u"bulletNeutron", u"gfx/bulletNeutron.tga"},
              {u"bulletGatling", u"gfx/bulletGatling.tga"},
              {u"thickLaser", u"gfx/thicklaser.tga"},
              {u"bulletPurpleBolt", u"gfx/bulletPurpleBolt.tga"},
              {u"bulletZigZag", u"gfx/bulletZigZag.tga"},
              {u"taperBeamRed", u"gfx/taperBeamRed.tga"},
              {u"taperBeamGreen", u"gfx/taperBeamGreen.tga"},
              {u"taperBeamPlim", u"gfx/taperBeamPlim.tga"},
              {u"laser", u"gfx/laser.tga"},
              {u"flareSmall", u"gfx/flareSmall.tga"},
              {u"lightning", u"gfx/lightning-redone.tga"},
              {u"plasmaSmooth", u"gfx/plasmaSmooth.tga"},
              {u"plasmaNoise", u"gfx/plasmaNoise.tga"},
              {u"coin", u"gfx/coin.tga"},
              {u"food", u"gfx/food.tga"},
              {u"redherring", u"gfx/redherring.tga"},
              {u"giftbox", u"gfx/giftbox.tga"},
              {u"giftbow", u"gfx/giftbow.tga"},
              {u"atom", u"gfx/atom.tga"},
              {u"circleBlur", u"gfx/circleblur.tga"},
          })
    {
    }
    void SetUp() override
    {
        SpritePictureWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::pair<const char16_t*, const char16_t*> sounds[] = {
            {u"lightningMiss", u"sfx/(lightningMiss).ogg"}, {u"lightningHit", u"sfx/lightningHit.ogg"},
            {u"plasmaMiss", u"sfx/(plasmaMiss).ogg"},       {u"plasmaHit", u"sfx/(plasmaHit).ogg"},
            {u"redBeamSound", u"sfx/(redBeam).ogg"},        {u"greenBeamSound", u"sfx/(greenBeam).ogg"},
            {u"plimBeamSound", u"sfx/(plimbeam).ogg"},
        };
        for (const auto& [name, path] : sounds) {
            auto* sound = new Sound(0, 1, path);
            textures.addChild(sound);
            resources.addResource(sound, name);
        }

    }
    template <class T>
    T* place(float x, float y, float angle = 0.0f)
    {
        auto* made = new T;
        made->placeAt(x, y);
        made->rotation.z = angle;
        made->updateXform();
        sheet.addChild(made);
        return made;
    }

    HostWorld host;
};

}  // namespace

TEST_F(ProjectileWindowTest, SheetOfShotsAndPickups)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    std::vector<Vec3> spots;
    // Top row: the point bullets and the enemy bolts, flying up.
    const std::function<Projectile*(float, float)> bullets[] = {
        [&](float x, float y) -> Projectile* { return place<BulletDefault>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletDefault1>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletFork>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletFork1>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletNeutron>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletNeutron1>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletNeutron2>(x, y, kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletPurpleBolt>(x, y, -kPi / 2); },
        [&](float x, float y) -> Projectile* { return place<BulletZigZag>(x, y, -kPi / 2); },
    };
    float x = -360.0f;
    for (const auto& make : bullets) {
        make(x, 200.0f);
        spots.push_back({x, 200.0f, 0.0f});
        x += 50.0f;
    }
    // Second row: the gatling streaks and the thick laser, flying right.
    x = -300.0f;
    for (GatlingShotBase* streak : std::initializer_list<GatlingShotBase*>{
             place<BulletGatling>(x, 140.0f), place<BulletGatling2>(x + 120.0f, 140.0f),
             place<BulletGatling3>(x + 240.0f, 140.0f), place<ThickLaser>(x + 420.0f, 140.0f)}) {
        streak->scale.y = streak->thickness;
        streak->updateXform();
        spots.push_back({streak->position.x - 20.0f, 140.0f, 0.0f});
    }
    // The laser rays' beams of the four levels, from below, and the two cone
    // beams locked on a circle.
    for (int32_t level = 0; level < 4; ++level) {
        auto* beam = new LaserBeam(Vec3{-360.0f + 30.0f * float(level), -240.0f, 0.0f}, 300.0f, kPi / 2, level);
        sheet.addChild(beam);
    }
    spots.push_back({-360.0f, -100.0f, 0.0f});
    HitCircle goal;
    goal.centre = {-150.0f, 60.0f, 0.0f};
    goal.radius = 10.0f;
    std::vector<FlareShot*> beams{place<BulletLightning>(-230.0f, -100.0f), place<BulletPlasma>(-130.0f, -100.0f)};
    for (FlareShot* beam : beams) {
        beam->intensity = 1.0f;
        beam->bFiring = true;
        beam->goal.setTarget(&goal);
        beam->tick(0.0, 0.02);
        spots.push_back({beam->position.x, -100.0f, 0.0f});
    }
    // The tapered beams, open, pointing right.
    const float beamYs[] = {60.0f, 20.0f, -20.0f};
    std::vector<TaperBeam*> tapers{place<TaperBeamGreen>(150.0f, beamYs[0]), place<TaperBeamRed>(150.0f, beamYs[1]),
                                   place<TaperBeamPlim>(150.0f, beamYs[2])};
    for (TaperBeam* beam : tapers) {
        beam->maxWidth = kPi / 64.0f;
        beam->progress = 0.5f;
        beam->tick(0.0, 0.0);
        spots.push_back({beam->position.x + 60.0f, beam->position.y, 0.0f});
    }
    // Bottom rows: the coins, the food, the gift boxes and an atom.
    x = 0.0f;
    for (int32_t type = 0; type < CollectibleCoin::kTypeCount; ++type) {
        auto* coin = place<CollectibleCoin>(-60.0f + 30.0f * float(type), -90.0f);
        coin->type = type;
        coin->netPostReplicate();
        spots.push_back(coin->position);
    }
    for (int32_t type = 0; type < CollectibleFood::kTypeCount; ++type) {
        auto* food = place<CollectibleFood>(40.0f + 40.0f * float(type), -90.0f);
        food->type = type;
        food->netPostReplicate();
        spots.push_back(food->position);
    }
    for (int32_t type = 0; type < CollectibleGift::kTypeCount; ++type) {
        auto* gift = place<CollectibleGift>(-60.0f + 45.0f * float(type), -170.0f);
        gift->type = type;
        gift->netPostReplicate();
        gift->tick(0.0, 0.0);
        spots.push_back(gift->position);
    }
    auto* atom = place<CollectibleAtom>(290.0f, -170.0f);
    spots.push_back(atom->position);

    const std::vector<uint32_t> pixels = drawSheet("projectiles.png");
    for (const Vec3& spot : spots)
        EXPECT_GT(litAround(pixels, spot.x, spot.y, 8), 10) << spot.x << ", " << spot.y;
    goal.centre = {};
    for (FlareShot* beam : beams)
        beam->goal.setTarget(nullptr);
}

// What the clients draw as the shots move on: a thick laser growing out of
// its gun (its tail clipped), a gatling streak swallowed by what it struck
// (its head clipped), and a tapered beam opening, open and closing.
TEST_F(ProjectileWindowTest, StreakCutsAndBeamWidths)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    // Thick lasers 32, 64 and 128 units out of a gun at x = -300.
    const float flown[] = {32.0f, 64.0f, 128.0f};
    for (int i = 0; i < 3; ++i) {
        auto* laser = place<ThickLaser>(-300.0f + flown[i], 180.0f - 50.0f * float(i));
        laser->length = flown[i];
        laser->tick(0.0, 0.0);
    }
    // Gatling streaks (64 long) that struck 0, 20 and 40 units behind their heads.
    for (int i = 0; i < 3; ++i) {
        auto* streak = place<BulletGatling3>(100.0f, 180.0f - 50.0f * float(i));
        streak->length = 200.0f;
        streak->cutLength = 200.0f - 20.0f * float(i);
        streak->tick(0.0, 0.0);
    }
    // Red beams from the bottom at a tenth, half and nine tenths of their life.
    const float lives[] = {0.1f, 0.5f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        auto* beam = place<TaperBeamRed>(-250.0f + 250.0f * float(i), -240.0f, kPi / 2);
        beam->heading = kPi / 2;
        beam->maxWidth = kPi / 16.0f;
        beam->progress = lives[i];
        beam->tick(0.0, 0.0);
    }
    const std::vector<uint32_t> pixels = drawSheet("projectiles-motion.png");
    // The laser 32 units out shows nothing behind the gun; 128 out, its tail.
    EXPECT_EQ(litAround(pixels, -320.0f, 180.0f, 6), 0);
    EXPECT_GT(litAround(pixels, -250.0f, 80.0f, 6), 10);
    // The streak that struck 40 units back shows nothing beyond that point.
    EXPECT_EQ(litAround(pixels, 90.0f, 80.0f, 4), 0);
    EXPECT_GT(litAround(pixels, 90.0f, 180.0f, 4), 5);
    // 400 units up the open beam is about 83 units wide, the opening one 55
    // and the closing one 19.
    EXPECT_GT(litAround(pixels, 30.0f, 160.0f, 3), 0);
    EXPECT_EQ(litAround(pixels, -250.0f + 36.0f, 160.0f, 3), 0);
    EXPECT_GT(litAround(pixels, -250.0f + 20.0f, 160.0f, 3), 0);
    EXPECT_EQ(litAround(pixels, 250.0f + 16.0f, 160.0f, 3), 0);
}
