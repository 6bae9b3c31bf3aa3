// Food: worth, food value and picture by type; collecting feeds the player's
// food count toward an extra missile, and the biggest kind brings a bonus.
#include "weapons/CollectibleFood.h"

#include "PickupStage.h"

#include "core/ResourceManager.h"
#include "weapons/CollectibleFoodLaunchCall.h"

#include <gtest/gtest.h>

namespace {

// Launches food of the given type at (x, y) and returns the server's object.
CollectibleFood* dropFood(ShotWorld& shots, int32_t type, float x, float y)
{
    return drop<CollectibleFood>(shots, [&](CollectibleFood& food) { food.launch(type, x, y); });
}

// The food thrown onto player 0's ship, taken everywhere.
void feed(ShotWorld& shots, CollectibleFood* food)
{
    const int32_t uid = food->objectUID;
    const Vec3 at = shots.world.ship(0)->position;
    throwIt(shots, food, at.x, at.y, 0.0f, 0.0f);
    // The wait succeeds only once the food has been removed on every machine, within five seconds.
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(shots.world.settle(), "");
}

}  // namespace

TEST(CollectibleFoodTest, TypesGiveFoodPointsAndPicture)
{
    struct Case {
        int32_t type;
        int32_t food;
        int32_t points;
        const char16_t* sprite;
    };
    // Type 1 is worth 10 food for 1000 points. From type 2 on, points double with each type, while
    // food grows only from type 5.
    const Case cases[] = {
        {0, 1, 100, u"food:0"},  {1, 10, 1000, u"food:1"}, {2, 1, 200, u"food:2"},
        {3, 1, 400, u"food:3"},  {4, 1, 800, u"food:4"},   {5, 2, 1600, u"food:5"},
        {6, 3, 3200, u"food:6"}, {7, 4, 6400, u"food:7"},  {8, 5, 12800, u"food:8"},
    };
    ShotWorld shots(1);
    shots.play(-300.0f);
    // The spawn statistic sums food values rather than items: after types 0 and 1 it must read 1 +
    // 10 = 11.
    int32_t spawned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int32_t uid = dropFood(shots, c.type, 200.0f, 100.0f)->objectUID;
        spawned += c.food;
        shots.world.frames(10);
        for (NetRole* role : shots.world.roles()) {
            CollectibleFood* copy = shots.on<CollectibleFood>(*role, uid);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->foodValue, c.food);
            EXPECT_EQ(copy->pointValue, c.points);
            EXPECT_EQ(copy->pSkin, shots.sheet.resources.find(true, c.sprite));
            EXPECT_EQ(shots.world.controller(*role)->statistics.foodSpawned, spawned);
        }
    }
}

TEST(CollectibleFoodTest, CollectingFeedsTheCountTowardAMissile)
{
    struct Case {
        int32_t type;
        int32_t countBefore;
        int32_t countAfter;
        int32_t missilesAfter;
        std::vector<std::u16string> notices;
    };
    // A count reaching 50 gives one missile and resets the count. In the first row 45 + 10 = 55
    // ends at 0, not 5, and 49 + 1 = 50 ends at 0 as well. Type 8 adds its 5 with a "Super size
    // me!" notice.
    const Case cases[] = {
        {1, 45, 0, 1, {u"Extra missile!"}},
        {1, 10, 20, 0, {}},
        {8, 0, 5, 0, {u"Super size me!"}},
        {3, 49, 0, 1, {u"Extra missile!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ShotWorld shots(1);
        shots.play(0.0f, 0.0f, -100.0f);
        shots.world.asServer([&] {
            shots.world.player(0)->setFoodCount(c.countBefore);
            // Missiles are zeroed first so missilesAfter can be compared as an absolute number.
            shots.world.player(0)->setMissiles(0);
        });
        shots.world.frames(10);
        const size_t noticesBefore = noticesOn(shots, 0).size();
        CollectibleFood* food = dropFood(shots, c.type, 200.0f, 100.0f);
        // The points are read before feeding because the object is gone afterwards.
        const int32_t points = food->pointValue;
        feed(shots, food);
        for (NetRole* role : shots.world.roles()) {
            PlayerInfo* player = shots.world.player(0, role);
            EXPECT_EQ(player->foodCount, c.countAfter);
            EXPECT_EQ(player->missiles, c.missilesAfter);
            // The score is checked as at least the food's points, since the largest kind can add a
            // bonus on top.
            EXPECT_GE(player->score, points);
            // The collected statistic adds the food value too: 5 for type 8, 10 for type 1 and 1
            // for the rest used here.
            EXPECT_EQ(shots.world.controller(*role)->statistics.foodCollected, c.type == 8 ? 5 : c.type == 1 ? 10 : 1);
        }
        std::vector<std::u16string> notices = noticesOn(shots, 0);
        notices.erase(notices.begin(), notices.begin() + long(noticesBefore));
        EXPECT_EQ(notices, c.notices);
        const std::vector<std::u16string> sounds = shots.world.presentation.of(shots.world.hostOf(0), u"sound");
        // Types up to 4 play one of eat1 to eat3; larger types play eat4 or eat5.
        const bool bAte = std::find_if(sounds.begin(), sounds.end(), [&](const std::u16string& s) {
                              return c.type <= 4 ? (s == u"eat1" || s == u"eat2" || s == u"eat3")
                                                 : (s == u"eat4" || s == u"eat5");
                          }) != sounds.end();
        EXPECT_TRUE(bAte);
    }
}

TEST(CollectibleFoodTest, ATypeOutsideTheTableFromAPeerIsRefused)
{
    ShotWorld shots(1);
    CollectibleFood food;
    CollectibleFoodLaunchCall launch;
    launch.target = &food;
    for (int32_t type : {-1, 0, 8, 9}) {
        launch.type = type;
        // Only types 0 to 8 are accepted from a peer; -1 and 9 are refused.
        EXPECT_EQ(launch.acceptsReceived(*shots.world.server), type >= 0 && type <= 8) << type;
    }
}
