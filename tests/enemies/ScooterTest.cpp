// Scooters: the picture for each heading, the smoke over the ships while
// climbing and under the enemies while diving, and the same scooters on every
// machine.
#include "enemies/Scooter.h"

#include "CraftWorld.h"

#include "media/SparkBurst.h"
#include "media/Texture.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "world/AttachNode.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

}  // namespace

// The turn is cut into one sector more than there are pictures: the last
// sector, just short of a full turn, shows picture 0 again.
TEST(ScooterTest, EachHeadingShowsThePictureOfItsSector)
{
    const struct {
        float heading;
        int32_t count;
        int32_t frame;
    } cases[] = {
        {0.0f, 16, 0},   {0.37f, 16, 1},  {0.5544f, 16, 1}, {kPi, 16, 8},   {5.9f, 16, 15},
        {6.0f, 16, 0},   {6.0984f, 16, 0}, {-0.1f, 16, 0},  {7.2832f, 16, 2}, {-1.0f, 16, 14},
        {5.1f, 4, 0},    {4.0f, 4, 3},    {1.3f, 4, 1},     {1.0f, 1, 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Scooter::frameForHeading(test.heading, test.count), test.frame)
            << test.heading << " of " << test.count;
}

// Climbing, each puff goes first into the top effects layer; diving, last
// into the low one. The client shows the picture of the heading; the server
// makes no smoke.
TEST(ScooterTest, SmokeGoesOverTheShipsClimbingAndUnderTheEnemiesDiving)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    Scooter* scooter = craft.spawn<Scooter>([](Scooter& made) {
        made.construct();
        made.attachNode()->setPlacement({100.0f, 100.0f, 0.0f}, kPi / 2.0f, 0.0f);
    });
    const int32_t uid = scooter->objectUID;
    ASSERT_TRUE(craft.everywhere(uid));
    NetRole& client = *craft.world.clients[0];
    KivBase* top = craft.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS);
    KivBase* low = craft.world.controller(client)->layer(WorldController::LAYER_LOW_EFFECTS);
    const struct {
        float heading;
        bool bOnTop;
    } legs[] = {{kPi / 2.0f, true}, {3.0f * kPi / 2.0f, false}, {0.3f, true}, {kPi + 0.3f, false}};
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.heading);
        craft.world.asServer([&] { scooter->attachNode()->setPlacement({100.0f, 100.0f, 0.0f}, leg.heading, 0.0f); });
        craft.world.frames(10);
        const int32_t topBefore = countOfClass<SparkBurst>(top), lowBefore = countOfClass<SparkBurst>(low);
        craft.world.frames(20);
        // A puff every 0.05 s, each living a quarter of a second or more.
        EXPECT_GE(countOfClass<SparkBurst>(leg.bOnTop ? top : low), 3);
        if (leg.bOnTop)
            EXPECT_NE(dynamic_cast<SparkBurst*>(top->getFirstChild()), nullptr);
        else
            EXPECT_NE(dynamic_cast<SparkBurst*>(low->getLastChild()), nullptr);
        // The other layer only loses its older puffs as they fade.
        EXPECT_LE(countOfClass<SparkBurst>(leg.bOnTop ? low : top), leg.bOnTop ? lowBefore : topBefore);
        auto* copy = craft.onClient<Scooter>(uid);
        const auto& pictures = copy->frameSprite->skins;
        EXPECT_EQ(std::find(pictures.begin(), pictures.end(), copy->pSkin) - pictures.begin(),
                  Scooter::frameForHeading(leg.heading, 16));
    }
    EXPECT_EQ(countOfClass<SparkBurst>(craft.world.controller(*craft.world.server)->layer(
                  WorldController::LAYER_TOP_EFFECTS)),
              0);
    craft.hit(scooter, 100);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    for (NetRole* role : craft.world.roles())
        EXPECT_EQ(craft.world.player(0, role)->score, 1000);
    EXPECT_EQ(craft.world.settle(), "");
}

// Scooters a client is told to spawn find their pictures, and agree with the
// server over a bad line.
TEST(ScooterTest, ScootersAgreeOverALossyLine)
{
    CraftWorld craft(2, kLossyLine);
    craft.world.extraClientDraws = 3;
    craft.play(-300.0f, 300.0f, -220.0f);
    std::vector<Scooter*> scooters;
    for (int i = 0; i < 4; ++i) {
        scooters.push_back(craft.spawn<Scooter>([&](Scooter& made) {
            made.construct();
            made.attachNode()->setPlacement({-150.0f + 100.0f * float(i), 150.0f, 0.0f}, 1.6f * float(i), 0.0f);
        }));
        craft.world.frames(5);
    }
    for (Scooter* scooter : scooters) {
        ASSERT_TRUE(craft.everywhere(scooter->objectUID, 30.0));
        EXPECT_EQ(craft.onClient<Scooter>(scooter->objectUID, 1)->hitPoints, 100);
        EXPECT_FLOAT_EQ(craft.onClient<Scooter>(scooter->objectUID, 1)->firstCircle()->radius, 16.0f);
    }
    craft.hit(scooters[2], 100);
    EXPECT_EQ(craft.world.settle(60.0), "");
}
