// The UFO bosses drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows them: the saucers over their arms,
// the arms bent towards the bottom edge and the guns on their tips, left in
// the build folder as "ufoBosses12.png" and "ufoBosses34.png" for a look by
// eye.

#include "core/ChildIterator.h"
#include "enemies/Tentacle.h"
#include "enemies/UfoBoss1.h"
#include "enemies/UfoBoss2.h"
#include "enemies/UfoBoss3.h"
#include "enemies/UfoBoss4.h"
#include "net/Client.h"
#include "support/Angles.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class UfoBossWindowTest : public SpritePictureWindowTest {
protected:
    UfoBossWindowTest()
        : SpritePictureWindowTest(2029, {
              {u"bossUfo", u"gfx/ufoboss.tga"},
              {u"tentacle", u"gfx/tentacle.tga"},
              {u"lasergun", u"gfx/lasergun.tga"},
              {u"debugGroup", u"gfx/system/debuggroup.tga"},
          })
    {
    }

    // A saucer at (x, y) with its arms as its construct body makes them,
    // each bent half way from its base angle towards the bottom edge below
    // the saucer and its gun facing that point.
    static UfoBoss* showBoss(UfoBoss* boss, float x, float y)
    {
        boss->placeAt(x, y);
        const UfoBoss::Tuning& tuning = *boss->tuning();
        for (int32_t index : tuning.madeOrder) {
            const UfoBoss::GunPlace& place = tuning.guns[size_t(index)];
            Tentacle* arm = place.make();
            arm->bArmVariant = place.bLongArm;
            arm->baseAngle = place.baseAngle;
            arm->netPostReplicate();
            const float half = 0.5f * Tentacle::shortTurn(place.baseAngle, -kPi / 2.0f);
            arm->bend.value = arm->bend.start = arm->bend.target = half;
            arm->bend.progress = 1.0f;
            arm->aimTarget = {x + place.x, -240.0f, 0.0f};
            arm->arm.position = {x + place.x, y + place.y, 0.0f};
            boss->addChild(arm);
        }
        boss->tick(1.0, 0.1);
        // The guns face their points once they sit on their tips.
        for (ChildIterator walk(boss); !walk.done(); walk.next()) {
            auto* arm = static_cast<Tentacle*>(walk.current());
            const float toward = std::atan2(-240.0f - arm->position.y, arm->aimTarget.x - arm->position.x);
            arm->aimAngle.value = arm->aimAngle.start = arm->aimAngle.target = toward;
            arm->aimAngle.progress = 1.0f;
            arm->tick(1.0, 0.0);
        }
        return boss;
    }

    // Draws the two saucers side by side into the picture and checks each
    // saucer and each of its guns shows.
    void drawPair(const std::string& file, UfoBoss* left, UfoBoss* right)
    {
        sheet.addChild(showBoss(left, -200.0f, 120.0f));
        sheet.addChild(showBoss(right, 200.0f, 120.0f));
        const std::vector<uint32_t> pixels = drawSheet(file);
        for (UfoBoss* boss : {left, right}) {
            EXPECT_GT(litAround(pixels, boss->position.x, boss->position.y, 20), 200) << "the saucer";
            for (ChildIterator walk(boss); !walk.done(); walk.next()) {
                auto* arm = static_cast<Tentacle*>(walk.current());
                EXPECT_GT(litAround(pixels, arm->position.x, arm->position.y, 6), 10)
                    << "a gun at " << arm->position.x << ", " << arm->position.y;
            }
        }
        EXPECT_LT(litAround(pixels, 0.0f, -220.0f, 8), 5) << "the background stays black";
        sheet.destroyChildren();
    }

    HostWorld host;
};

}  // namespace

TEST_F(UfoBossWindowTest, TheFourSaucersOverTheirArms)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    drawPair("ufoBosses12.png", new UfoBoss1, new UfoBoss2);
    drawPair("ufoBosses34.png", new UfoBoss3, new UfoBoss4);
}
