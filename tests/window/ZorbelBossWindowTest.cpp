// The big birds drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows them: a sheet left in the build
// folder as "zorbelbosses.png" for a look by eye.

#include "enemies/ClothedZorbelBoss1.h"
#include "enemies/ZorbelBoss1.h"
#include "enemies/ZorbelBoss3.h"
#include "net/Client.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ZorbelBossWindowTest : public SpritePictureWindowTest {
protected:
    ZorbelBossWindowTest()
        : SpritePictureWindowTest(2029, {
              {u"zorbelBoss", u"gfx/zorbelboss.tga"},
              {u"zorbelBossHead", u"gfx/zorbelbosshead.tga"},
              {u"zorbelBossWing", u"gfx/zorbelbosswing.tga"},
              {u"bossClothesGloves", u"gfx/bossclothes_gloves.tga"},
              {u"bossClothesScarf", u"gfx/bossclothes_scarf.tga"},
              {u"bossClothesBoots", u"gfx/bossclothes_boots.tga"},
              {u"bossClothesCap", u"gfx/bossclothes_cap.tga"},
              {u"bossClothesPants", u"gfx/bossclothes_pants.tga"},
              {u"bossClothesCoat", u"gfx/bossclothes_coat.tga"},
              {u"bossClothesShirt", u"gfx/bossclothes_shirt.tga"},
              {u"bossClothesUnderwear", u"gfx/bossclothes_underwear.tga"},
              {u"bossClothesUndershirt", u"gfx/bossclothes_undershirt.tga"},
              {u"bossClothesNaked", u"gfx/bossclothes_naked.tga"},
          })
    {
    }

    // A bird placed at (x, y) at a flap phase, shaken as by a hit, posed by
    // one client tick.
    template <class T>
    T* pose(float x, float y, float scale, float phase, float shake)
    {
        auto* bird = new T;
        bird->bossScale = scale;
        bird->basePosition = {x, y, 0.0f};
        bird->flapPhase = phase;
        bird->hitShake = shake;
        bird->tick(1.0, 0.0);
        sheet.addChild(bird);
        return bird;
    }

    HostWorld host;
};

}  // namespace

// Top row: the first planet's bird with its wings up, the same bird hurt
// with its wings down, the small bird of four. Bottom row: the clothed bird
// fully dressed, after the pants, after the coat, and bare.
TEST_F(ZorbelBossWindowTest, SheetOfBigBirdsAndTheirClothes)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    std::vector<Vec3> spots;
    spots.push_back(pose<ZorbelBoss1>(-270.0f, 130.0f, 0.8f, 0.0f, 0.0f)->position);
    spots.push_back(pose<ZorbelBoss1>(0.0f, 130.0f, 0.8f, 0.5f, 1.0f)->position);
    spots.push_back(pose<ZorbelBoss3>(270.0f, 130.0f, 0.7f, 0.25f, 0.0f)->position);
    float x = -300.0f;
    for (int32_t level : {0, 7, 8, 11}) {
        auto* bird = pose<ClothedZorbelBoss1>(x, -110.0f, 0.55f, 0.0f, 0.0f);
        bird->clothingLevel = level;
        bird->updateClothes();
        spots.push_back(bird->position);
        x += 200.0f;
    }

    const std::vector<uint32_t> pixels = drawSheet("zorbelbosses.png");
    for (const Vec3& spot : spots)
        EXPECT_GT(litAround(pixels, spot.x, spot.y, 8), 20) << "something drawn at " << spot.x << ", " << spot.y;
    EXPECT_LT(litAround(pixels, 0.0f, 10.0f, 8), 5) << "the background between the rows stays black";
}
