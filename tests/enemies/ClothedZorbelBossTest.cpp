// The clothed big birds: a piece of clothing lost at each kill with fresh hit
// points, the dress each level shows, the falling piece, its smoke and its
// rising sound on clients, the ring of ten eggs, the death after the last
// piece, a client that joins late, and what a peer may send.
#include "enemies/ClothedZorbelBoss.h"

#include "EnemyWorld.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/ClothedZorbelBoss1.h"
#include "enemies/ClothedZorbelBoss2.h"
#include "enemies/ClothedZorbelBoss3.h"
#include "enemies/ClothedZorbelBossSetClothingCall.h"
#include "enemies/Egg.h"
#include "enemies/GroupReleaser.h"
#include "media/Quad.h"
#include "world/CurvedStrip.h"
#include "world/EffectDetail.h"
#include "world/FallingClothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

class ClothedZorbelBossTest : public testing::Test {
protected:
    ClothedZorbelBossTest()
    {
        configuration.detailLevel = 1;
        setEffectConfiguration(&configuration);
    }
    ~ClothedZorbelBossTest() override { setEffectConfiguration(nullptr); }

    // The boss wave's way: made alone, registered, its construct call,
    // post-replicated and held by the wave's releaser.
    template <class T>
    static T* bossWave(EnemyWorld& game)
    {
        T* bird = nullptr;
        game.world.asServer([&] {
            auto* releaser = new GroupReleaser;
            game.world.server->registerObject(releaser);
            releaser->construct(0.0, 0.0, 0.0);
            releaser->rpcNetPostReplicate();
            releaser->rpcNetOnInitialState();
            game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
            bird = new T;
            game.world.server->registerObject(bird);
            bird->construct();
            bird->rpcNetPostReplicate();
            bird->rpcNetOnInitialState();
            releaser->holdMember(bird);
        });
        EXPECT_TRUE(game.everywhere(bird->objectUID));
        return bird;
    }

    template <class T>
    static int countOf(EnemyWorld& game, NetRole& role, WorldController::Layer layer)
    {
        int count = 0;
        for (ChildIterator walk(game.world.controller(role)->layer(layer)); !walk.done(); walk.next())
            count += dynamic_cast<T*>(static_cast<KivBase*>(walk.current())) != nullptr;
        return count;
    }

    static std::vector<Egg*> eggsOn(EnemyWorld& game, NetRole& role)
    {
        std::vector<Egg*> eggs;
        for (ChildIterator walk(game.world.controller(role)->layer(WorldController::LAYER_ENEMY_SHOT)); !walk.done();
             walk.next())
            if (auto* egg = dynamic_cast<Egg*>(static_cast<KivBase*>(walk.current())))
                eggs.push_back(egg);
        return eggs;
    }

    // The piece that fell last on a role, or null.
    static FallingClothing* newestPiece(EnemyWorld& game, NetRole& role)
    {
        FallingClothing* newest = nullptr;
        for (ChildIterator walk(game.world.controller(role)->layer(WorldController::LAYER_TOP_EFFECTS)); !walk.done();
             walk.next())
            if (auto* piece = dynamic_cast<FallingClothing*>(static_cast<KivBase*>(walk.current())))
                newest = piece;
        return newest;
    }

    static Skin* frame(const std::u16string& name)
    {
        return static_cast<Skin*>(ResourceManager::active()->find(false, name));
    }

    // The look of a bird as a line: the wings' and feet's pictures and the
    // shown dress parts.
    static std::string dressOf(ClothedZorbelBoss& bird)
    {
        auto* glove = static_cast<Quad*>(frame(u"bossClothesGloves:0"));
        auto wing = [&](Renderable& part) {
            return static_cast<CurvedStrip*>(part.pSkin)->uvRect.uRight == glove->uvRect.uRight &&
                           static_cast<CurvedStrip*>(part.pSkin)->pTexture == glove->pTexture
                       ? "glove"
                       : "wing";
        };
        auto foot = [&](Renderable& part) { return part.pSkin == frame(u"bossClothesBoots:0") ? "boot" : "foot"; };
        std::string line = std::string(wing(bird.leftWing)) + " " + wing(bird.rightWing) + " " + foot(bird.leftFoot) +
                           " " + foot(bird.rightFoot);
        const std::pair<const char*, Renderable*> parts[] = {
            {"scarf", &bird.scarf}, {"cap", &bird.cap},     {"pants", &bird.pants},         {"coat", &bird.coat},
            {"shirt", &bird.shirt}, {"under", &bird.underwear}, {"vest", &bird.undershirt},
        };
        for (const auto& [name, part] : parts)
            if (!part->bHidden)
                line += std::string(" ") + name;
        return line;
    }

    GameConfiguration configuration;
};

// The dress of every level, 0 to 11.
const char* const kDress[12] = {
    "glove glove boot boot scarf cap pants coat",
    "wing glove boot boot scarf cap pants coat",
    "wing wing boot boot scarf cap pants coat",
    "wing wing boot boot cap pants coat",
    "wing wing foot boot cap pants coat",
    "wing wing foot foot cap pants coat",
    "wing wing foot foot pants coat",
    "wing wing foot foot coat under",
    "wing wing foot foot shirt under vest",
    "wing wing foot foot under vest",
    "wing wing foot foot vest",
    "wing wing foot foot",
};

// The falling piece of every level, 1 to 11.
const char16_t* const kFalling[11] = {
    u"bossClothesGloves_0:1", u"bossClothesGloves_0:1", u"bossClothesScarf_0:0",     u"bossClothesBoots_0:0",
    u"bossClothesBoots_0:0",  u"bossClothesCap_0:0",    u"bossClothesPants_0:0",     u"bossClothesCoat_0:0",
    u"bossClothesShirt_0:0",  u"bossClothesUnderwear_0:0", u"bossClothesUndershirt_0:0",
};

}  // namespace

// The three planets' tunings, the dress over a bare body, the toughness and
// the loot all three share.
TEST_F(ClothedZorbelBossTest, ThePlanetsBirdsCarryTheirTuning)
{
    EnemyWorld game(0);
    ClothedZorbelBoss1 first;
    ClothedZorbelBoss2 second;
    ClothedZorbelBoss3 third;
    const struct {
        ClothedZorbelBoss* bird;
        int32_t points, pieces, perLevel;
        double intervalMin, intervalMax;
        float speed, eggMax;
    } cases[] = {
        {&first, 75000, 7, 2000, 4.0, 5.0, 100.0f, 200.0f},
        {&second, 300000, 9, 2500, 3.0, 4.0, 150.0f, 250.0f},
        {&third, 600000, 11, 3000, 2.0, 3.0, 200.0f, 300.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        ClothedZorbelBoss& bird = *c.bird;
        EXPECT_EQ(bird.pointValue, c.points);
        EXPECT_EQ(bird.clothesCount, c.pieces);
        EXPECT_EQ(bird.hitPointsPerLevel, c.perLevel);
        EXPECT_EQ(bird.actionIntervalMin, c.intervalMin);
        EXPECT_EQ(bird.actionIntervalMax, c.intervalMax);
        EXPECT_EQ(bird.actionInitialDelay, 3.0);
        EXPECT_EQ(bird.flightSpeed, c.speed);
        EXPECT_EQ(bird.eggSpeedMin, 100.0f);
        EXPECT_EQ(bird.eggSpeedMax, c.eggMax);
        EXPECT_EQ(bird.bossScale, 1.0f);
        EXPECT_EQ(bird.roamMinY, -50.0f);
        EXPECT_EQ(bird.bossHitPoints, 0);
        EXPECT_EQ(bird.resistanceMask, 2u);
        EXPECT_EQ(bird.weaknessMask, 20u);
        EXPECT_EQ(bird.body.pSkin, frame(u"bossClothesNaked:0"));
        EXPECT_EQ(dressOf(bird), kDress[0]);
        const float probability[Enemy::LOOT_KIND_COUNT] = {1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
        const int32_t count[Enemy::LOOT_KIND_COUNT] = {1, 0, 0, 0, 0, 0, 1, 1, 1, 5, 10};
        for (size_t kind = 0; kind < size_t(Enemy::LOOT_KIND_COUNT); ++kind) {
            EXPECT_EQ(bird.lootProbability[kind], probability[kind]) << kind;
            EXPECT_EQ(bird.lootCount[kind], count[kind]) << kind;
        }
    }
}

// Every level's dress: gloves, scarf, boots and cap go one by one; the
// underwear shows as the pants fall, the shirt and the vest under it as the
// coat falls, then shirt, underwear and vest go.
TEST_F(ClothedZorbelBossTest, EachLevelShowsItsDress)
{
    EnemyWorld game(0);
    ClothedZorbelBoss3 bird;
    for (int32_t level = 0; level <= 11; ++level) {
        bird.clothingLevel = level;
        bird.updateClothes();
        EXPECT_EQ(dressOf(bird), kDress[level]) << "level " << level;
    }
    bird.clothingLevel = 0;
    bird.updateClothes();
    EXPECT_EQ(dressOf(bird), kDress[0]) << "dressed again";
}

// The first clothed bird killed eight times: seven pieces fall, each with
// fresh hit points (1000, 3000 .. 15000), smoke and a sound higher than the
// last, on the client only; no points until the eighth kill, its death.
// Every machine agrees at each level.
TEST_F(ClothedZorbelBossTest, LosesAPieceAtEachKillAndDiesAfterTheLast)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ClothedZorbelBoss1* bird = bossWave<ClothedZorbelBoss1>(game);
    NetRole& server = *game.world.server;
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<ClothedZorbelBoss1>(client, bird->objectUID);
    EXPECT_EQ(bird->hitPoints, 1000);
    EXPECT_EQ(copy->clothingLevel, 0);
    const int32_t hitPoints[8] = {1000, 3000, 5000, 7000, 9000, 11000, 13000, 15000};
    int pieces = 0;
    for (int32_t level = 1; level <= 7; ++level) {
        game.hit(bird, hitPoints[level - 1], 0);
        EXPECT_EQ(bird->clothingLevel, level);
        EXPECT_EQ(bird->hitPoints, hitPoints[level]);
        EXPECT_FALSE(bird->bDead);
        ASSERT_TRUE(game.world.runUntil([&] { return copy->clothingLevel == level; }, 5.0));
        EXPECT_EQ(copy->hitPoints, hitPoints[level]);
        EXPECT_EQ(dressOf(*copy), kDress[level]) << level;
        const int falling = countOf<FallingClothing>(game, client, WorldController::LAYER_TOP_EFFECTS);
        EXPECT_EQ(falling - pieces, 1) << level;
        pieces = falling;
        FallingClothing* piece = newestPiece(game, client);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->pSkin, frame(kFalling[level - 1])) << level;
        // From the part's middle: a glove from halfway along its wing.
        EXPECT_LT(std::hypot(piece->position.x - copy->position.x, piece->position.y - copy->position.y), 100.0f)
            << "falls off the bird";
        EXPECT_EQ(countOf<FallingClothing>(game, server, WorldController::LAYER_TOP_EFFECTS), 0);
        EXPECT_EQ(game.world.player(0)->score, 0) << "no points for a piece";
    }
    const auto& pitches = game.world.presentation.pitches[game.world.hostOf(0)];
    std::vector<float> lost;
    for (const auto& [name, factor] : pitches)
        if (name == u"loseClothing")
            lost.push_back(factor);
    ASSERT_EQ(lost.size(), 7u);
    for (size_t i = 0; i < lost.size(); ++i) {
        // Level L: 1 + L / 22 - 0.25 up to 0.05 above.
        const float low = 1.0f + float(i + 1) / 22.0f - 0.25f;
        EXPECT_GE(lost[i], low - 1e-5f) << i;
        EXPECT_LE(lost[i], low + 0.05f + 1e-5f) << i;
    }
    EXPECT_NEAR(lost[0], 0.82, 0.03) << "the first piece sounds about a fifth lower";
    game.hit(bird, 14999, 0);
    EXPECT_EQ(bird->hitPoints, 1);
    game.hit(bird, 1, 0);
    EXPECT_EQ(bird->clothingLevel, 7);
    EXPECT_TRUE(bird->bDead);
    EXPECT_EQ(game.world.player(0)->score, 75000);
    EXPECT_EQ(dressOf(*bird), kDress[7]) << "dies with the coat still on";
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_EQ(game.on<ClothedZorbelBoss1>(client, bird->objectUID), nullptr);
}

// A ring: ten eggs from one point in random directions at the bird's egg
// speeds, the same on every machine; all in the enemy-shot layer, and all
// gone when the bird finally dies.
TEST_F(ClothedZorbelBossTest, AttacksWithARingOfTenEggs)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ClothedZorbelBoss2* bird = bossWave<ClothedZorbelBoss2>(game);
    NetRole& server = *game.world.server;
    NetRole& client = *game.world.clients[0];
    game.world.asServer([&] { bird->rpcAttack(40.0f, 100.0f, 0.0f, 0); });
    std::vector<Egg*> ring = eggsOn(game, server);
    ASSERT_EQ(ring.size(), 10u);
    std::set<float> directions;
    for (Egg* egg : ring) {
        EXPECT_EQ(egg->position.x, 40.0f);
        EXPECT_EQ(egg->position.y, 100.0f);
        const float speed = std::hypot(egg->velocity.x, egg->velocity.y);
        EXPECT_GE(speed, 100.0f - 1e-3f);
        EXPECT_LE(speed, 250.0f + 1e-3f);
        directions.insert(std::atan2(egg->velocity.y, egg->velocity.x));
        EXPECT_EQ(egg->pSkin, frame(u"egg:3"));
    }
    EXPECT_EQ(directions.size(), 10u);
    ASSERT_TRUE(game.world.runUntil([&] { return eggsOn(game, client).size() == 10; }, 5.0));
    for (Egg* egg : ring) {
        Egg* copy = game.on<Egg>(client, egg->objectUID);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->velocity.x, egg->velocity.x);
        EXPECT_EQ(copy->velocity.y, egg->velocity.y);
    }
    int drops = 0;
    for (const std::u16string& played : game.world.presentation.of(game.world.hostOf(0), u"sound"))
        drops += played == u"eggDrop";
    EXPECT_EQ(drops, 1) << "one sound for the ring";
    // Nine pieces lost keep the ring in flight; the tenth kill clears it.
    for (int32_t kill = 1; kill <= 9; ++kill)
        game.hit(bird, 1000000);
    EXPECT_EQ(bird->clothingLevel, 9);
    EXPECT_FALSE(eggsOn(game, server).empty());
    game.hit(bird, 1000000);
    EXPECT_TRUE(bird->bDead);
    EXPECT_TRUE(eggsOn(game, server).empty());
    EXPECT_EQ(game.world.settle(), "");
    for (Egg* egg : ring)
        EXPECT_EQ(game.on<Egg>(client, egg->objectUID), nullptr);
}

// On a bad line (30 % loss, 200 +- 100 ms), a client that joins after five
// pieces fell sees the bird as it is, and follows the next pieces and its
// death with everyone else; the other client draws from the global
// generator as it pleases.
TEST_F(ClothedZorbelBossTest, AClientThatJoinsLateSeesTheDress)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.play(-350.0f);
    game.cullAgainstTheScreen();
    ClothedZorbelBoss3* bird = bossWave<ClothedZorbelBoss3>(game);
    for (int32_t kill = 1; kill <= 5; ++kill) {
        game.hit(bird, 1000000);
        game.world.frames(30);
    }
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    NetRole& late = *game.world.clients[1];
    ASSERT_TRUE(game.everywhere(bird->objectUID));
    auto* copy = game.on<ClothedZorbelBoss3>(late, bird->objectUID);
    EXPECT_EQ(copy->clothingLevel, 5);
    EXPECT_EQ(copy->hitPoints, bird->hitPoints);
    EXPECT_EQ(dressOf(*copy), kDress[5]);
    for (int32_t kill = 6; kill <= 11; ++kill) {
        const int before = countOf<FallingClothing>(game, late, WorldController::LAYER_TOP_EFFECTS);
        game.hit(bird, 1000000);
        ASSERT_TRUE(game.world.runUntil([&] { return copy->clothingLevel == kill; }, 10.0));
        EXPECT_EQ(dressOf(*copy), kDress[kill]);
        EXPECT_EQ(countOf<FallingClothing>(game, late, WorldController::LAYER_TOP_EFFECTS) - before, 1) << kill;
        ASSERT_NE(newestPiece(game, late), nullptr);
        EXPECT_EQ(newestPiece(game, late)->pSkin, frame(kFalling[kill - 1])) << kill;
        game.world.frames(30);
    }
    game.hit(bird, 1000000);
    EXPECT_TRUE(bird->bDead);
    EXPECT_EQ(game.world.settle(60.0), "");
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(countOf<ClothedZorbelBoss3>(game, *role, WorldController::LAYER_ENEMY), 0);
}

// A clothing level from a peer picks the dress: outside 0 to 11 it is
// refused, in a call and in a replicated bird.
TEST_F(ClothedZorbelBossTest, LevelsFromAPeerAreCheckedBeforeUse)
{
    EnemyWorld game(1);
    game.play(-350.0f);
    ClothedZorbelBoss1* bird = bossWave<ClothedZorbelBoss1>(game);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<ClothedZorbelBoss1>(client, bird->objectUID);
    for (int32_t level : {-1, 0, 1, 11, 12, 1 << 30}) {
        ClothedZorbelBossSetClothingCall record;
        record.target = copy;
        record.level = level;
        EXPECT_EQ(record.acceptsReceived(client), level >= 0 && level <= 11) << level;
    }
    for (int32_t level : {0, 7, 11, 12, -1}) {
        game.world.asRole(client, [&] {
            ClothedZorbelBoss writer;
            writer.clothingLevel = level;
            Packet packet;
            writer.netReplicate(packet);
            packet.rewindToRead();
            ClothedZorbelBoss reader;
            reader.netReplicate(packet);
            EXPECT_EQ(packet.hasError(), level < 0 || level > 11) << level;
            EXPECT_EQ(reader.clothingLevel, packet.hasError() ? 0 : level) << level;
        });
    }
    for (int32_t kill = 0; kill <= 7; ++kill)
        game.hit(bird, 1000000);
    EXPECT_TRUE(bird->bDead);
    EXPECT_EQ(game.world.settle(), "");
}
