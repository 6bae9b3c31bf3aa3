// Presents: the coins a box spills by its size, the drift with its spin and
// ribbon, removal once off the screen and moving away, and the same boxes on
// every machine.
#include "enemies/Present.h"

#include "CraftWorld.h"

#include "core/ChildIterator.h"
#include "enemies/PresentConstructCall.h"
#include "media/SparkBurst.h"
#include "support/Angles.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

Present* launchPresent(CraftWorld& craft, float x, float y, float speed, float angle, float size)
{
    return craft.spawn<Present>([&](Present& box) { box.construct(x, y, speed, angle, size); });
}

}  // namespace

// trunc(4 x clamp((scale - 0.25) / 0.75, 0, 1) + 1) coins.
TEST(PresentTest, ABiggerBoxSpillsMoreCoins)
{
    const struct {
        float scale;
        int32_t coins;
    } cases[] = {{0.1f, 1}, {0.25f, 1}, {0.5f, 2}, {0.75f, 3}, {0.9f, 4}, {1.0f, 5}, {1.2f, 5}, {-1.0f, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 1}, {std::numeric_limits<float>::infinity(), 5}};
    for (const auto& test : cases)
        EXPECT_EQ(Present::coinsForScale(test.scale), test.coins) << test.scale;
}

// Shot down: 1000 points, the coins of its size (all of them: the chance is
// one), smoke in the box's colour and sleigh bells on the client.
TEST(PresentTest, AKillSpillsTheCoinsOfItsSizeInASmokeOfItsColour)
{
    for (const auto& [size, coins] : {std::pair{0.5f, 2}, {1.2f, 5}}) {
        SCOPED_TRACE(size);
        CraftWorld craft(1);
        craft.play(-300.0f, 0.0f, -220.0f);
        Present* box = launchPresent(craft, 100.0f, 150.0f, 0.0f, 0.0f, size);
        const int32_t uid = box->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        for (NetRole* role : craft.world.roles()) {
            auto* copy = craft.on<Present>(*role, uid);
            EXPECT_EQ(copy->hitPoints, 100);
            // 16-bit sizes on the clients; the circle sits 10 up the tilted box.
            const HitCircle* circle = copy->firstCircle();
            EXPECT_NEAR(circle->radius, 48.0f * size, 0.1f);
            EXPECT_NEAR(std::hypot(circle->centre.x - 100.0f, circle->centre.y - 150.0f), 10.0f * size, 0.01f);
        }
        const uint32_t colour = craft.onClient<Present>(uid)->color;
        const int32_t before = craft.world.controller(*craft.world.server)->statistics.coinsSpawned;
        craft.hit(box, 100);
        NetRole& client = *craft.world.clients[0];
        ASSERT_TRUE(craft.world.runUntil([&] { return !client.findObject(uint32_t(uid)); }, 5.0));
        EXPECT_EQ(craft.world.controller(*craft.world.server)->statistics.coinsSpawned - before, coins);
        KivBase* top = craft.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS);
        int32_t bursts = 0;
        for (ChildIterator walk(top); !walk.done(); walk.next()) {
            if (auto* burst = dynamic_cast<SparkBurst*>(walk.current())) {
                bursts++;
                EXPECT_EQ(burst->countChildren(), 5);
                EXPECT_EQ(static_cast<Renderable*>(burst->getFirstChild())->color, colour);
            }
        }
        EXPECT_EQ(bursts, 1);
        int32_t bells = 0;
        for (const auto& [name, factor] : craft.world.presentation.pitches[client.hostUID]) {
            if (name != u"sleighBells")
                continue;
            bells++;
            EXPECT_GE(factor, 1.0f);
            EXPECT_LT(factor, 1.5f);
        }
        EXPECT_EQ(bells, 1);
        for (NetRole* role : craft.world.roles())
            EXPECT_EQ(craft.world.player(0, role)->score, 1000);
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// A box drifts in from outside the screen, spins on the client with its
// ribbon over it, and leaves as soon as it is out of sight on the far side.
TEST(PresentTest, DriftsAcrossSpinningWithItsRibbonAndLeaves)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    craft.cullAgainstTheScreen();
    const int32_t uid = launchPresent(craft, -600.0f, 100.0f, 200.0f, 0.0f, 0.5f)->objectUID;
    ASSERT_TRUE(craft.everywhere(uid));
    Present* copy = craft.onClient<Present>(uid);
    const float startRoll = copy->rotation.z;
    const float serverRoll = craft.on<Present>(*craft.world.server, uid)->rotation.z;
    EXPECT_GE(serverRoll, -kPi / 4.0f);
    EXPECT_LE(serverRoll, kPi / 4.0f);
    craft.world.frames(100);
    EXPECT_NEAR(std::fabs(copy->rotation.z - startRoll), std::fabs(copy->spinRate), 0.05f);
    EXPECT_GE(std::fabs(copy->spinRate), 0.25f);
    EXPECT_LT(std::fabs(copy->spinRate), 0.5f);
    EXPECT_EQ(craft.on<Present>(*craft.world.server, uid)->rotation.z, serverRoll);
    EXPECT_EQ(copy->ribbon.position.x, copy->position.x);
    EXPECT_EQ(copy->ribbon.position.y, copy->position.y);
    EXPECT_EQ(copy->ribbon.rotation.z, copy->rotation.z);
    EXPECT_EQ(copy->ribbon.scale.x, 0.5f);
    float lastX = -600.0f;
    for (int frame = 0; auto* box = craft.on<Present>(*craft.world.server, uid); ++frame) {
        lastX = box->position.x;
        craft.world.frame();
        ASSERT_LT(frame, 1000);
    }
    // The 96-pixel box at half size reaches 34 from its middle.
    EXPECT_GT(lastX, 400.0f + 33.9f - 2.01f);
    EXPECT_LT(lastX, 400.0f + 34.0f + 2.01f);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(craft.world.settle(), "");
}

TEST(PresentTest, AConstructRecordWithoutASizeIsRefused)
{
    CraftWorld craft(1);
    Present target;
    PresentConstructCall record;
    record.target = &target;
    for (float size : {0.0f, -0.5f, 0.5f, 2.0f}) {
        record.size = size;
        EXPECT_EQ(record.acceptsReceived(*craft.world.server), size > 0.0f) << size;
    }
    EXPECT_EQ(craft.world.settle(), "");
}

TEST(PresentTest, PresentsAgreeOverALossyLine)
{
    CraftWorld craft(2, kLossyLine);
    craft.world.extraClientDraws = 3;
    craft.play(-300.0f, 300.0f, -220.0f);
    craft.cullAgainstTheScreen();
    std::vector<int32_t> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(launchPresent(craft, 500.0f, -100.0f + 50.0f * float(i), 120.0f + 20.0f * float(i), kPi,
                                      0.3f + 0.15f * float(i))
                            ->objectUID);
        craft.world.frames(9);
    }
    // Every other box is shot down once every machine holds it.
    EXPECT_TRUE(craft.eachSeenEverywhereUntilGone(boxes, 60.0, [&](int32_t uid) {
        if (uid % 2 == 1)
            craft.hit(craft.on<Present>(*craft.world.server, uid), 500);
    }));
    EXPECT_EQ(craft.world.settle(60.0), "");
}
