// The plim shell drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows it once it has sunk to the top edge
// with its four ray guns on the rim, one firing: left in the build folder as
// "plimSurfaceBoss.png" for a look by eye.

#include "enemies/PlimRaygun.h"
#include "enemies/PlimSurfaceBoss.h"
#include "media/Sound.h"
#include "weapons/TaperBeamPlim.h"
#include "net/Client.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

class PlimSurfaceBossWindowTest : public SpritePictureWindowTest {
protected:
    PlimSurfaceBossWindowTest()
        : SpritePictureWindowTest(2030, {
              {u"plimSurface", u"gfx/plimSurface.tga"},
              {u"plimRaygun", u"gfx/plimRaygun.tga"},
              {u"taperBeamPlim", u"gfx/taperBeamPlim.tga"},
          })
    {
    }
    void SetUp() override
    {
        SpritePictureWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto* beamSound = new Sound(Sound::LOOP, 4, u"sfx/(plimbeam).ogg");
        textures.addChild(beamSound);
        resources.addResource(beamSound, u"plimBeamSound");
    }

    HostWorld host;
};

}  // namespace

// The shell shows its lowest 34 pixels at the top edge; the guns hang from
// the rim with their muzzles down in the screen, and one fires its beam.
TEST_F(PlimSurfaceBossWindowTest, TheShellHangsFromTheTopEdgeWithItsGuns)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 plim", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    // Sunk to the top edge, its guns in the middle of their bands on the rim.
    auto* shell = new PlimSurfaceBoss;
    shell->placeAt(0.0f, 240.0f);
    sheet.addChild(shell);
    std::vector<Vec3> guns;
    for (float x : {-280.0f, -100.0f, 100.0f, 280.0f}) {
        auto* gun = new PlimRaygun;
        gun->rotation.z = 3.0f * std::numbers::pi_v<float> / 2.0f;
        gun->placeAt(x, 240.0f + PlimRaygun::kRimHeight - PlimRaygun::rimDrop(x));
        shell->addChild(gun);
        guns.push_back(gun->position);
    }
    // The second gun fires, its beam fully open.
    auto* beam = new TaperBeamPlim;
    beam->local_launch(nullptr, guns[1].x, guns[1].y - PlimRaygun::kMuzzle, 3.0f * std::numbers::pi_v<float> / 2.0f,
                       std::numbers::pi_v<float> / 16.0f, 0.75);
    beam->progress = 0.5f;
    beam->tick(1.0, 0.0);
    sheet.addChild(beam);
    const std::vector<uint32_t> pixels = drawSheet("plimSurfaceBoss.png");
    EXPECT_GT(litAcross(pixels, 0.0f, 225.0f, 300), 400) << "the shell hangs into the screen at the top";
    EXPECT_LT(litAcross(pixels, 150.0f, 150.0f, 100), 5) << "and no further than its lowest point";
    for (const Vec3& gun : guns)
        EXPECT_GT(litAcross(pixels, gun.x, gun.y - 110.0f, 8), 4) << "the muzzle of the gun at " << gun.x;
    EXPECT_GT(litAcross(pixels, guns[1].x, -100.0f, 30), 10) << "the beam reaches down the screen";
    EXPECT_LT(litAcross(pixels, 300.0f, -200.0f, 8), 2) << "the background stays black where no beam is";
}
