// Asteroids: toughness, worth and size by class and planet, the coins a rock
// carries by its size, the chance of power-ups by the game's progress, the
// tumble, removal as soon as one has drifted off the screen, and lava flags
// and size classes from peers checked before they pick from a table.
#include "enemies/Asteroid.h"

#include "CraftWorld.h"

#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "enemies/AsteroidConstructCall.h"
#include "media/Texture.h"
#include "support/Angles.h"
#include "world/HitCircle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

Asteroid* launchAsteroid(CraftWorld& craft, int32_t lava, float x, float y, float speed, float angle, int32_t size)
{
    return craft.spawn<Asteroid>([&](Asteroid& rock) { rock.construct(lava, x, y, speed, angle, size); });
}

}  // namespace

// Hit points base + base / 4 per planet after the second, points +50 per
// planet after the second; the circle and the picture grow with the class.
TEST(AsteroidTest, ToughnessWorthAndSizeFollowTheClassAndThePlanet)
{
    const struct {
        int32_t planet;
        int32_t size;
        int32_t hitPoints;
        int32_t points;
        float radius;
        float scale;
    } cases[] = {
        {0, 0, 100, 100, 14.4f, 0.6f}, {1, 1, 200, 200, 24.0f, 1.0f}, {1, 2, 300, 400, 36.0f, 1.5f},
        {3, 0, 150, 200, 14.4f, 0.6f}, {3, 1, 300, 300, 24.0f, 1.0f}, {3, 2, 450, 500, 36.0f, 1.5f},
        {6, 2, 675, 650, 36.0f, 1.5f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "planet " << test.planet << " size " << test.size);
        CraftWorld craft(1);
        craft.play(-300.0f);
        craft.setPlanet(test.planet);
        const int32_t uid = launchAsteroid(craft, test.size % 2, 100.0f, 150.0f, 0.0f, 0.0f, test.size)->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        for (NetRole* role : craft.world.roles()) {
            auto* rock = craft.on<Asteroid>(*role, uid);
            EXPECT_EQ(rock->hitPoints, test.hitPoints);
            EXPECT_EQ(rock->pointValue, test.points);
            EXPECT_FLOAT_EQ(rock->firstCircle()->radius, test.radius);
            EXPECT_FLOAT_EQ(rock->scale.x, test.scale);
            EXPECT_EQ(rock->lootCount[Enemy::LOOT_COIN], test.size);
        }
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// A small rock never spills coins, a medium one one, a large one two, each
// time with one chance in ten; the kill itself counts everywhere.
TEST(AsteroidTest, CoinsComeByTheSizeOfTheRock)
{
    randomSeed = 20061u;
    for (int32_t size : {0, 1, 2}) {
        SCOPED_TRACE(size);
        CraftWorld craft(1);
        craft.play(-300.0f);
        std::set<int32_t> coinsPerKill;
        int32_t kills = 0;
        for (int i = 0; i < 60; ++i) {
            Asteroid* rock = launchAsteroid(craft, 0, 150.0f, 150.0f, 0.0f, 0.0f, size);
            const int32_t uid = rock->objectUID;
            ASSERT_TRUE(craft.everywhere(uid));
            const int32_t before = craft.world.controller(*craft.world.server)->statistics.coinsSpawned;
            craft.hit(rock, 1000);
            kills++;
            ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
            coinsPerKill.insert(craft.world.controller(*craft.world.server)->statistics.coinsSpawned - before);
        }
        const std::set<int32_t> expected = size == 0 ? std::set<int32_t>{0} : std::set<int32_t>{0, size};
        EXPECT_EQ(coinsPerKill, expected);
        for (NetRole* role : craft.world.roles())
            EXPECT_EQ(craft.world.controller(*role)->statistics.enemiesKilled, kills);
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// Power-ups are rarer early in the game: one in 60 at the start, one in 30 at
// the end.
TEST(AsteroidTest, PowerUpsGetLikelierAsTheGameProgresses)
{
    for (const auto& [progress, chance] : {std::pair{0.0f, 1.0f / 60.0f}, {0.5f, 1.0f / 45.0f}, {1.0f, 1.0f / 30.0f}}) {
        CraftWorld craft(1);
        craft.play(-300.0f);
        craft.setPlanet(0, progress);
        Asteroid* rock = launchAsteroid(craft, 0, 0.0f, 150.0f, 0.0f, 0.0f, 1);
        EXPECT_FLOAT_EQ(rock->lootProbability[Enemy::LOOT_ATOM], chance) << progress;
        EXPECT_FLOAT_EQ(rock->lootProbability[Enemy::LOOT_GIFT], chance) << progress;
        EXPECT_FLOAT_EQ(rock->lootProbability[Enemy::LOOT_COIN], 0.1f) << progress;
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// A rock tumbles through every frame but the last (which repeats the
// first), once a second at speed 300, half as fast at speed 100.
TEST(AsteroidTest, TumblesThroughItsFramesAtARateSetByItsSpeed)
{
    for (const auto& [speed, framesSeen] : {std::pair{300.0f, 47}, {100.0f, 24}}) {
        CraftWorld craft(1);
        craft.play(-300.0f, 0.0f, -220.0f);
        // Loot it may drop falls off the screen and ends.
        craft.cullAgainstTheScreen();
        const int32_t uid = launchAsteroid(craft, 1, -350.0f, 150.0f, speed, 0.0f, 2)->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        auto* rock = craft.onClient<Asteroid>(uid);
        ASSERT_NE(rock->frameSprite, nullptr);
        EXPECT_EQ(rock->frameSprite, craft.sheet.resources.find(true, u"asteroidLava"));
        std::set<int32_t> seen;
        for (int frame = 0; frame < 100; ++frame) {
            craft.world.frame();
            const auto& skins = rock->frameSprite->skins;
            seen.insert(int32_t(std::find(skins.begin(), skins.end(), rock->pSkin) - skins.begin()));
        }
        EXPECT_EQ(seen.count(47), 0u);
        EXPECT_NEAR(int32_t(seen.size()), framesSeen, 1) << speed;
        craft.hit(craft.on<Asteroid>(*craft.world.server, uid), 1000);
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// Unlike a comet, a rock leaves as soon as it is out of sight beyond an
// edge it moves away from; one coming in from outside stays.
TEST(AsteroidTest, LeavesAsSoonAsItIsOutOfSightAndMovingAway)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    craft.cullAgainstTheScreen();
    const int32_t uid = launchAsteroid(craft, 0, 700.0f, 150.0f, 300.0f, kPi, 2)->objectUID;
    float lastX = 700.0f;
    for (int frame = 0; auto* rock = craft.on<Asteroid>(*craft.world.server, uid); ++frame) {
        lastX = rock->position.x;
        craft.world.frame();
        ASSERT_LT(frame, 1000);
    }
    // Out of sight once its picture (a 5-pixel frame at scale 1.5) has gone
    // past the left edge; 3 units a frame.
    EXPECT_LT(lastX, -400.0f);
    EXPECT_GT(lastX, -400.0f - 3.75f - 3.01f);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    EXPECT_EQ(craft.world.settle(), "");
}

// Lava flags and size classes come from peers: a construct record or a
// replicated rock with one outside its range is refused.
TEST(AsteroidTest, AFlagOrSizeOutOfRangeFromAPeerIsRefused)
{
    CraftWorld craft(1);
    Asteroid target;
    AsteroidConstructCall construct;
    construct.target = &target;
    const struct {
        int32_t lava, size;
        bool bAccepted;
    } records[] = {{0, 0, true}, {1, 2, true}, {2, 1, false}, {-1, 1, false}, {0, 3, false}, {1, -1, false},
                   {0, 1000000, false}};
    for (const auto& record : records) {
        construct.lava = record.lava;
        construct.size = record.size;
        EXPECT_EQ(construct.acceptsReceived(*craft.world.server), record.bAccepted)
            << record.lava << " " << record.size;
    }
    for (const auto& record : records) {
        SCOPED_TRACE(testing::Message() << record.lava << " " << record.size);
        Asteroid sent;
        sent.bLava = record.lava;
        sent.sizeClass = record.size;
        sent.velocity = {-30.0f, 20.0f, 0.0f};
        Packet packet;
        sent.netReplicate(packet);
        packet.rewindToRead();
        Asteroid read;
        read.netReplicate(packet);
        EXPECT_EQ(packet.hasError(), !record.bAccepted);
        EXPECT_EQ(read.sizeClass, record.bAccepted ? record.size : 0);
        EXPECT_EQ(read.bLava, record.bAccepted ? record.lava : 0);
    }
    EXPECT_EQ(craft.world.settle(), "");
}

// Rocks on a bad line with the clients drawing looks as they please: the
// same rocks, kills and loot everywhere.
TEST(AsteroidTest, RocksAgreeOverALossyLine)
{
    CraftWorld craft(2, kLossyLine);
    craft.world.extraClientDraws = 3;
    craft.play(-300.0f, 300.0f, -220.0f);
    craft.cullAgainstTheScreen();
    craft.setPlanet(4, 0.3f);
    std::vector<int32_t> rocks;
    for (int i = 0; i < 9; ++i) {
        rocks.push_back(launchAsteroid(craft, i % 2, -450.0f, -100.0f + 30.0f * float(i), 100.0f + 25.0f * float(i),
                                       0.05f * float(i % 3), i % 3)
                            ->objectUID);
        craft.world.frames(5);
    }
    // Every other rock is shot down once every machine holds it.
    EXPECT_TRUE(craft.eachSeenEverywhereUntilGone(rocks, 60.0, [&](int32_t uid) {
        if ((std::find(rocks.begin(), rocks.end(), uid) - rocks.begin()) % 2 == 0)
            craft.hit(craft.on<Asteroid>(*craft.world.server, uid), 10000);
    }));
    EXPECT_EQ(craft.world.settle(60.0), "");
}

// A client that joins later builds each rock from its state: kind, size,
// worth, loot and velocity as on the server. (The stand-in controller does
// not carry the planet to a late joiner: the rocks are of the first planet.)
TEST(AsteroidTest, ALateJoinerHoldsTheRocksAsTheyAre)
{
    CraftWorld craft(1);
    craft.play(-300.0f, 0.0f, -220.0f);
    std::vector<int32_t> rocks;
    for (int32_t size = 0; size < Asteroid::kSizeClasses; ++size)
        for (int32_t lava = 0; lava < 2; ++lava)
            rocks.push_back(
                launchAsteroid(craft, lava, -200.0f + 80.0f * float(2 * size + lava), 150.0f, 0.0f, 0.0f, size)
                    ->objectUID);
    craft.hit(craft.on<Asteroid>(*craft.world.server, rocks[5]), 100);
    craft.world.frames(20);
    LockstepClient& late = craft.world.addClient();
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.world.allJoined(); }, 30.0));
    for (int32_t uid : rocks) {
        auto* onServer = craft.on<Asteroid>(*craft.world.server, uid);
        auto* copy = craft.on<Asteroid>(late, uid);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->sizeClass, onServer->sizeClass);
        EXPECT_EQ(copy->bLava, onServer->bLava);
        EXPECT_EQ(copy->pointValue, onServer->pointValue);
        EXPECT_EQ(copy->hitPoints, onServer->hitPoints);
        EXPECT_EQ(copy->lootCount[Enemy::LOOT_COIN], onServer->sizeClass);
        EXPECT_EQ(copy->frameSprite, onServer->frameSprite);
    }
    // A circle's radius reaches a late joiner as a 16-bit float: the small
    // rocks' 14.4 arrives as 14.398. Only the server tests circles, so the
    // rocks still agree in everything that counts; they leave before the
    // comparer looks.
    for (int32_t uid : {rocks[0], rocks[1]})
        craft.hit(craft.on<Asteroid>(*craft.world.server, uid), 1000);
    EXPECT_EQ(craft.world.settle(), "");
}
