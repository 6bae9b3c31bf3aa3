// The enemy bird: toughness, value and skin by the planet, the golden bird,
// flapping and bobbing alike on every machine, hits that jolt and pluck,
// eggs, and its death; what a client draws.
#include "enemies/Zorbel.h"

#include "EnemyWorld.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "enemies/Egg.h"
#include "enemies/EggShip.h"
#include "enemies/GroupReleaser.h"
#include "enemies/ZorbelBalloon.h"
#include "enemies/ZorbelRoamer.h"
#include "enemies/ZorbelSetSkinCall.h"
#include "net/NetRandom.h"
#include "weapons/CollectibleCoin.h"
#include "world/AttachNode.h"
#include "world/EffectDetail.h"
#include "world/Feather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class ZorbelTest : public testing::Test {
protected:
    ZorbelTest()
    {
        configuration.detailLevel = 1;
        setEffectConfiguration(&configuration);
    }
    ~ZorbelTest() override { setEffectConfiguration(nullptr); }

    static Zorbel* launchBird(EnemyWorld& game, float x, float y)
    {
        Zorbel* bird = game.spawn<Zorbel>([&](Zorbel& made) {
            made.construct();
            made.attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f);
        });
        EXPECT_TRUE(game.everywhere(bird->objectUID));
        return bird;
    }

    static void onPlanet(EnemyWorld& game, int32_t planet, int32_t difficulty = 0)
    {
        for (NetRole* role : game.world.roles()) {
            game.world.controller(*role)->planet = planet;
            game.world.controller(*role)->difficulty = difficulty;
        }
    }

    static int sounds(EnemyWorld& game, const std::u16string& prefix)
    {
        int count = 0;
        for (const std::u16string& played : game.world.presentation.of(game.world.hostOf(0), u"sound"))
            count += played.starts_with(prefix);
        return count;
    }

    template <class T>
    static int countOf(EnemyWorld& game, NetRole& role, WorldController::Layer layer)
    {
        int count = 0;
        for (ChildIterator walk(game.world.controller(role)->layer(layer)); !walk.done(); walk.next())
            count += dynamic_cast<T*>(static_cast<KivBase*>(walk.current())) != nullptr;
        return count;
    }

    GameConfiguration configuration;
};

}  // namespace

// Hit points, points and skin follow the planet (a golden bird, one in 200,
// keeps its own skin).
TEST_F(ZorbelTest, ToughnessValueAndSkinFollowThePlanet)
{
    const struct {
        int32_t planet;
        int32_t difficulty;
        int32_t hitPoints;
        int32_t points;
        int32_t skin;
    } cases[] = {
        {0, 0, 100, 1000, 0},   {1, 0, 100, 1000, 0},  {1, 1, 100, 3000, 0},   {1, 2, 100, 9000, 0},
        {2, 0, 200, 1100, 3},   {5, 0, 500, 1400, 12}, {10, 0, 1000, 1900, 0}, {11, 0, 1100, 2000, 0},
        {12, 0, 1200, 2100, 24}, {13, 0, 1300, 2200, 24},
    };
    for (const auto& c : cases) {
        EnemyWorld game(1);
        game.play(0.0f);
        onPlanet(game, c.planet, c.difficulty);
        Zorbel* bird = launchBird(game, 0.0f, 100.0f);
        EXPECT_EQ(bird->hitPoints, c.hitPoints) << "planet " << c.planet;
        int32_t points = 0;
        game.world.asServer([&] { points = bird->calcPoints(); });
        EXPECT_EQ(points, c.points) << "planet " << c.planet << ", difficulty " << c.difficulty;
        const bool bGolden = bird->lootCount[Enemy::LOOT_COIN_BIG] == 3;
        EXPECT_EQ(bird->skinEnum, bGolden ? 24 : c.skin) << "planet " << c.planet;
        EXPECT_EQ(game.world.settle(), "");
        EXPECT_EQ(game.on<Zorbel>(*game.world.clients[0], bird->objectUID)->skinEnum, bird->skinEnum);
    }
}

// The network generator picks the golden bird: three big coins besides the
// ordinary loot, and the golden skin whatever skin is asked later.
TEST_F(ZorbelTest, TheGoldenBirdCarriesThreeBigCoinsAndKeepsItsSkin)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    // A seed whose first draw makes the golden bird, found as a body that
    // runs on every machine would draw.
    uint32_t seed = 0;
    game.world.asServer([&] {
        NetRole& role = *game.world.server;
        const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
        role.bExecutesOnServer = role.bExecutesOnClient = true;
        for (;; ++seed) {
            NetRandom probe;
            probe.seed(seed);
            if (probe.getI(Zorbel::kSpecialOdds) == 0)
                break;
        }
        role.bExecutesOnServer = bServer;
        role.bExecutesOnClient = bClient;
    });
    onPlanet(game, 3);
    for (NetRole* role : game.world.roles())
        role->random.seed(seed);
    Zorbel* bird = launchBird(game, 0.0f, 100.0f);
    EXPECT_EQ(bird->skinEnum, 24);
    game.world.asServer([&] { bird->setSkin(6); });
    EXPECT_EQ(game.world.settle(), "");
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(game.on<Zorbel>(*role, bird->objectUID)->skinEnum, 24);
    game.hit(bird, 10000);
    int bigCoins = 0;
    for (ChildIterator walk(game.world.controller(*game.world.server)->layer(WorldController::LAYER_PICKUP));
         !walk.done(); walk.next())
        if (auto* coin = dynamic_cast<CollectibleCoin*>(static_cast<KivBase*>(walk.current())))
            bigCoins += coin->type == 2;
    EXPECT_EQ(bigCoins, 3);
    EXPECT_EQ(game.world.settle(), "");
}

// The body bobs 4 units about its node with the flap and squashes without
// changing its area; every machine flaps alike.
TEST_F(ZorbelTest, FlapsAndBobsAboutItsNodeAlikeEverywhere)
{
    EnemyWorld game(1);
    game.play(0.0f);
    Zorbel* bird = launchBird(game, 50.0f, 100.0f);
    Zorbel* copy = game.on<Zorbel>(*game.world.clients[0], bird->objectUID);
    float low = 1000.0f, high = -1000.0f;
    for (int i = 0; i < 100; ++i) {
        game.world.frame();
        low = std::min(low, bird->position.y);
        high = std::max(high, bird->position.y);
        EXPECT_NEAR(bird->scale.x * bird->scale.y, 1.0f, 1e-5f);
        EXPECT_NEAR(bird->rotation.z, -std::numbers::pi_v<float> / 2.0f, 1e-5f) << "heading 0, head up";
    }
    EXPECT_NEAR(low, 96.0f, 0.05f);
    EXPECT_NEAR(high, 104.0f, 0.05f);
    // The copy was made a few frames later: the same first phase, so the
    // phases differ by whole frames.
    float apart = bird->flapPhase - copy->flapPhase;
    apart -= std::round(apart);  // the phase wraps at 1
    const float frames = apart / float(LockstepWorld::kFrame);
    EXPECT_NEAR(frames, std::round(frames), 1e-3f);
    EXPECT_LE(std::fabs(frames), 5.0f);
    EXPECT_EQ(game.world.settle(), "");
}

// Two hits within half a second: two jolts, one pluck. The killing hit:
// no pluck and no jolt, but a cry, smoke and a feather.
TEST_F(ZorbelTest, HitsJoltAndPluckAndTheKillCriesWithSmokeAndAFeather)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    Zorbel* bird = launchBird(game, 0.0f, 100.0f);
    NetRole& client = *game.world.clients[0];
    game.hit(bird, 10);
    EXPECT_EQ(bird->hitJolt.value, 8.0f);
    game.world.frames(20);
    game.hit(bird, 10);
    game.world.frames(5);
    EXPECT_GT(game.on<Zorbel>(client, bird->objectUID)->hitJolt.value, 1.0f) << "jolted on the client too";
    EXPECT_EQ(sounds(game, u"zorbPluck"), 1);
    game.world.frames(60);
    game.hit(bird, 10);
    game.world.frames(5);
    EXPECT_EQ(sounds(game, u"zorbPluck"), 2);
    game.world.frames(100);
    game.hit(bird, 1000);
    EXPECT_EQ(bird->hitJolt.value, 0.0f) << "no jolt for the killing hit";
    game.world.frames(5);
    EXPECT_EQ(sounds(game, u"zorbPluck"), 2);
    EXPECT_EQ(sounds(game, u"zorbDie"), 1);
    EXPECT_EQ(countOf<Feather>(game, client, WorldController::LAYER_TOP_EFFECTS), 1);
    EXPECT_EQ(countOf<Feather>(game, *game.world.server, WorldController::LAYER_TOP_EFFECTS), 0);
    EXPECT_GE(game.countIn(client, WorldController::LAYER_TOP_EFFECTS), 2) << "the smoke too";
    EXPECT_EQ(game.world.player(0)->score, 1000);
    EXPECT_EQ(game.world.settle(), "");
}

// At detail 0 a bird neither blinks nor leaves a feather.
TEST_F(ZorbelTest, AtLowDetailNoBlinkAndNoFeather)
{
    for (int32_t detail : {1, 0}) {
        configuration.detailLevel = detail;
        EnemyWorld game(1);
        game.play(-300.0f);
        Zorbel* bird = launchBird(game, 0.0f, 100.0f);
        Zorbel* copy = game.on<Zorbel>(*game.world.clients[0], bird->objectUID);
        copy->blinkDuration = 1.0f;
        copy->blinkTimer = 0.5;
        game.sheet.draws();
        game.world.asRole(*game.world.clients[0], [&] { copy->render(); });
        EXPECT_EQ(game.sheet.draws(), detail == 1 ? 3 : 2) << "wings, body and, at detail 1, the closed eyes";
        game.hit(bird, 1000);
        game.world.frames(5);
        EXPECT_EQ(countOf<Feather>(game, *game.world.clients[0], WorldController::LAYER_TOP_EFFECTS), detail);
        EXPECT_EQ(game.world.settle(), "");
    }
}

// An egg straight down from 10 units below the bird, on every machine under
// the same id, 50 to 100 units a second at the start of the game.
TEST_F(ZorbelTest, LaysEggsStraightDownOnEveryMachine)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    Zorbel* bird = launchBird(game, 100.0f, 100.0f);
    for (int i = 0; i < 5; ++i) {
        game.world.asServer([&] { bird->rpcAttack(bird->position.x, bird->position.y, 0.0f, 0); });
        game.world.frames(3);
    }
    int eggs = 0;
    for (ChildIterator walk(game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY_SHOT));
         !walk.done(); walk.next()) {
        auto* egg = static_cast<Egg*>(static_cast<KivBase*>(walk.current()));
        ++eggs;
        EXPECT_NEAR(egg->velocity.x, 0.0f, 1e-3f);
        EXPECT_LE(egg->velocity.y, -50.0f);
        EXPECT_GT(egg->velocity.y, -100.0f);
        EXPECT_NEAR(egg->position.x, 100.0f, 0.01f);
    }
    EXPECT_EQ(eggs, 5);
    EXPECT_EQ(sounds(game, u"eggDrop"), 5);
    EXPECT_EQ(game.world.settle(), "");
}

// Left to itself a bird lays its eggs on the server's schedule: the first
// within 3 to 30 s.
TEST_F(ZorbelTest, LaysItsFirstEggWithinThirtySeconds)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    game.cullAgainstTheScreen();
    launchBird(game, 100.0f, 100.0f);
    KivBase* shots = game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY_SHOT);
    game.world.frames(290);
    EXPECT_EQ(shots->countChildren(), 0) << "not within 3 s";
    EXPECT_TRUE(game.world.runUntil([&] { return shots->countChildren() > 0; }, 28.0));
    EXPECT_EQ(game.world.settle(), "");
}

// Skins a peer sends pick a sprite frame: outside 0 to 24 they are refused.
TEST_F(ZorbelTest, SkinsFromAPeerAreCheckedBeforeUse)
{
    EnemyWorld game(1);
    game.play(-300.0f);
    Zorbel* bird = launchBird(game, 0.0f, 100.0f);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<Zorbel>(client, bird->objectUID);
    for (int32_t skin : {-1, 0, 24, 25, 1 << 30}) {
        ZorbelSetSkinCall record;
        record.target = copy;
        record.skin = skin;
        EXPECT_EQ(record.acceptsReceived(client), skin >= 0 && skin <= 24) << skin;
    }
    for (int32_t skin : {12, 24, 25, -1}) {
        game.world.asRole(client, [&] {
            Zorbel writer;
            writer.skinEnum = skin;
            Packet packet;
            writer.netReplicate(packet);
            packet.rewindToRead();
            Zorbel reader;
            reader.netReplicate(packet);
            EXPECT_EQ(packet.hasError(), skin < 0 || skin > 24) << skin;
            EXPECT_EQ(reader.skinEnum, packet.hasError() ? 0 : skin) << skin;
        });
    }
}

// A wave on a bad line (30 % loss, 200 +- 100 ms), with the client
// drawing from the global generator as it pleases and a second client
// joining midway: birds, a balloon and an egg ship released from a
// releaser, laying eggs and firing, shot one by one and blasted; every
// machine ends with the same world.
TEST_F(ZorbelTest, AWaveOnABadLineEndsTheSameEverywhere)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    // The planet and progress stay at the start of the game: the stand-in
    // controller does not bring them to a client that joins late.
    std::vector<Enemy*> wave;
    GroupReleaser* releaser = nullptr;
    game.world.asServer([&] {
        releaser = new GroupReleaser;
        game.world.server->registerObject(releaser);
        releaser->construct(0.0, 0.1, 0.3);
        releaser->rpcNetPostReplicate();
        releaser->rpcNetOnInitialState();
        game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
        auto hand = [&](Enemy* enemy, float x, float y) {
            enemy->attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 1.0f);
            enemy->rpcNetPostReplicate();
            enemy->rpcNetOnInitialState();
            releaser->holdMember(enemy);
            wave.push_back(enemy);
        };
        for (int i = 0; i < 6; ++i) {
            auto* bird = i % 2 ? new ZorbelRoamer : new Zorbel;
            game.world.server->registerObject(bird);
            bird->construct();
            hand(bird, -250.0f + 100.0f * float(i), 150.0f);
        }
        auto* balloon = new ZorbelBalloon;
        game.world.server->registerObject(balloon);
        balloon->construct(3);
        hand(balloon, 0.0f, 50.0f);
        auto* ship = new EggShip;
        game.world.server->registerObject(ship);
        ship->construct();
        hand(ship, 200.0f, 50.0f);
    });
    ASSERT_TRUE(game.world.runUntil([&] { return releaser->countChildren() == 8; }, 10.0));
    std::vector<int32_t> uids;
    for (Enemy* enemy : wave)
        uids.push_back(enemy->objectUID);
    // The roamers chase the ship and may meet it: only enemies still there
    // are told to lay or are shot.
    auto alive = [&](size_t i) { return game.world.server->findObject(uint32_t(uids[i])) != nullptr; };
    for (size_t i = 0; i < 6; ++i)
        if (alive(i))
            game.world.asServer([&] { wave[i]->rpcAttack(wave[i]->position.x, wave[i]->position.y, 0.0f, 0); });
    game.world.frames(300);
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    for (size_t i : {size_t(0), size_t(2), size_t(4), size_t(6)}) {  // the balloon last: overwhelmed
        if (alive(i))
            game.hit(wave[i], 100000);
        game.world.frames(20);
    }
    game.blast(100000);
    EXPECT_EQ(game.world.settle(60.0), "");
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_ENEMY), 0) << "the wave is over everywhere";
}
