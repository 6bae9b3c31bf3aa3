// The enemies drawn with the sprites the build packs, on the OpenGL device
// under a real window, as a client shows them: a sheet left in the build
// folder as "enemies.png" for a look by eye.

#include "enemies/Egg.h"
#include "enemies/EggShip.h"
#include "enemies/Zorbel.h"
#include "enemies/ZorbelBalloon.h"
#include "net/Client.h"
#include "support/Angles.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SpritePictureWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EnemiesWindowTest : public SpritePictureWindowTest {
protected:
    EnemiesWindowTest()
        : SpritePictureWindowTest(2028, {
              {u"zorbelBody", u"gfx/zorbelBody.tga"},
              {u"zorbelWings", u"gfx/zorbelWings.tga"},
              {u"zorbelBlink", u"gfx/zorbelBlink.tga"},
              {u"zorbelBalloon", u"gfx/zorbelBalloon.tga"},
              {u"egg", u"gfx/egg.tga"},
              {u"eggShip", u"gfx/eggship.tga"},
          })
    {
    }

    HostWorld host;
};

}  // namespace

TEST_F(EnemiesWindowTest, SheetOfBirdsBalloonsEggsAndTheEggShip)
{
    Client client(NetRole::GAME_LOCAL, u"QZ7 sheet", 3.79, u"viewer", 0.05);
    RoleScope asClient(client);
    std::vector<Vec3> spots;
    // Top row: the birds of the skins the planets pick, and the golden bird,
    // flying up; the third one blinks.
    const int32_t skins[] = {0, 3, 6, 9, 12, 15, 18, 21, 24};
    float x = -360.0f;
    for (int32_t skin : skins) {
        auto* bird = new Zorbel;
        bird->skinEnum = skin;
        bird->updateSkinEnum();
        bird->heading = kPi / 2;
        bird->placeAt(x, 170.0f);
        bird->flapPhase = 0.25f;
        bird->tick(1.0, 0.0);
        if (skin == 6)
            bird->blinkTimer = 0.0, bird->blinkDuration = 1.0f;
        sheet.addChild(bird);
        spots.push_back(bird->position);
        x += 90.0f;
    }
    // Second row: a bird flying right, one upright, and the six balloon stages.
    auto* right = new Zorbel;
    right->updateSkinEnum();
    right->placeAt(-340.0f, 40.0f);
    right->tick(1.0, 0.0);
    sheet.addChild(right);
    auto* upright = new Zorbel;
    upright->updateSkinEnum();
    upright->bUpright = true;
    upright->heading = kPi;
    upright->placeAt(-250.0f, 40.0f);
    upright->tick(1.0, 0.0);
    sheet.addChild(upright);
    spots.push_back(right->position);
    spots.push_back(upright->position);
    x = -150.0f;
    for (int32_t stage = 0; stage <= ZorbelBalloon::MAXSTAGE; ++stage) {
        auto* balloon = new ZorbelBalloon;
        balloon->stage = stage;
        balloon->netPostReplicate();  // the stage's picture
        balloon->placeAt(x, 60.0f);
        sheet.addChild(balloon);
        spots.push_back({x, 30.0f, 0.0f});
        x += 90.0f;
    }
    // Bottom row: the egg ship flying left and the eggs of both kinds.
    auto* ship = new EggShip;
    ship->placeAt(-250.0f, -130.0f);
    ship->rotation.z = kPi;
    ship->updateXform();
    sheet.addChild(ship);
    spots.push_back(ship->position);
    const struct {
        float x;
        bool bFirst;
        bool bSecond;
        float angle;
    } eggs[] = {{-50.0f, true, false, -kPi / 2}, {30.0f, true, false, 0.0f}, {110.0f, false, true, 0.0f},
                {190.0f, false, true, -kPi / 2}};
    for (const auto& e : eggs) {
        auto* egg = new Egg;
        egg->local_launch(e.x, -130.0f, e.angle, 0.0f, e.bFirst, e.bSecond);
        sheet.addChild(egg);
        spots.push_back(egg->position);
    }

    const std::vector<uint32_t> pixels = drawSheet("enemies.png");
    for (const Vec3& spot : spots)
        EXPECT_GT(litAround(pixels, spot.x, spot.y, 8), 20) << "something drawn at " << spot.x << ", " << spot.y;
    EXPECT_LT(litAround(pixels, 0.0f, -220.0f, 8), 5) << "the background stays black";
}
