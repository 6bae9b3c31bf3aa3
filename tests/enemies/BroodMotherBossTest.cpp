// The brood mother: its glide into the screen, hops of equal length in time
// to random places, rings of purple bolts every 2 s with one bolt more at
// every crack, nine cracks before the tenth kill breaks it, and a player who
// joins late seeing the cracks at once.
#include "enemies/BroodMotherBoss.h"

#include "BossFight.h"

#include "enemies/BroodMotherBossAttackCall.h"
#include "enemies/BroodMotherBossConstructCall.h"
#include "enemies/BroodMotherBossOnHitEffectCall.h"
#include "enemies/BroodMotherBossOnKilledCall.h"
#include "enemies/BroodMotherBossSetCrackStageCall.h"
#include "enemies/EnemyAttackCall.h"
#include "enemies/EnemyOnHitEffectCall.h"
#include "enemies/EnemyOnKilledCall.h"
#include "enemies/GroupReleaser.h"
#include "support/Angles.h"
#include "support/ChildrenOfClass.h"
#include "support/PacketBytes.h"
#include "support/RenderableAlpha.h"
#include "weapons/BulletPurpleBolt.h"
#include "weapons/CollectibleGift.h"
#include "world/AttachNode.h"
#include "world/BezierMotion.h"
#include "world/GlassSplat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

std::string compareCracks(KivBase* onServer, KivBase* onClient)
{
    auto* boss = dynamic_cast<BroodMotherBoss*>(onServer);
    if (!boss || boss->crackStage == static_cast<BroodMotherBoss*>(onClient)->crackStage)
        return "";
    return "another crack stage";
}

// The boss made as the boss wave makes it, the cracks compared too.
BroodMotherBoss* bringInBroodMother(EnemyWorld& game)
{
    game.world.comparers.push_back(compareCracks);
    BroodMotherBoss* boss = game.spawn<BroodMotherBoss>([](BroodMotherBoss& made) { made.construct(); });
    EXPECT_TRUE(game.everywhere(boss->objectUID));
    return boss;
}

std::vector<BulletPurpleBolt*> boltsOn(EnemyWorld& game, NetRole& role)
{
    return childrenOfClass<BulletPurpleBolt>(game.world.controller(role)->layer(WorldController::LAYER_ENEMY_SHOT));
}

}  // namespace

// It glides from y = 360 down to y = 120 in 4 s, and then hops: every hop
// ends 1 / 0.35 s after it began, however far it goes, at a place with x
// within +-300 and y within 0 to 200.
TEST(BroodMotherBossTest, GlidesInThenHopsInEqualTimesToTheUpperScreen)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    BroodMotherBoss* boss = bringInBroodMother(game);
    EXPECT_EQ(boss->hitPoints, 500);
    EXPECT_EQ(boss->crackStage, 0);
    EXPECT_EQ(boss->calcPoints(), 50000);
    EXPECT_NEAR(boss->position.x, 0.0f, 0.5f);
    EXPECT_GT(boss->position.y, 300.0f) << "starts above the top edge";
    AttachNode* node = boss->attachNode();
    std::vector<double> starts;
    std::vector<Vec3> ends;
    int32_t running = node->getFirstChild()->objectUID;
    double now = 0.0;
    for (int frame = 0; frame < 1500; ++frame) {
        game.world.frame();
        now += LockstepWorld::kFrame;
        KivBase* first = node->getFirstChild();
        if (!first || first->objectUID == running)
            continue;
        running = first->objectUID;
        starts.push_back(now);
        auto* hop = dynamic_cast<BezierMotion*>(first);
        ASSERT_NE(hop, nullptr);
        Vec3 end;
        ends.push_back(hop->path.evaluate(hop->path.totalLength, end));
        if (starts.size() == 1) {
            EXPECT_NEAR(boss->position.y, 120.0f, 1.0f) << "the glide has ended in the upper screen";
        }
    }
    ASSERT_GE(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 4.0, 0.05) << "the glide lasts 4 s";
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 0.35, 0.05) << i;
    for (const Vec3& end : ends) {
        EXPECT_GE(end.x, -300.0f);
        EXPECT_LT(end.x, 300.0f);
        EXPECT_GE(end.y, 0.0f);
        EXPECT_LT(end.y, 200.0f);
    }
    holdStill(game, boss);
    EXPECT_EQ(game.world.settle(), "");
}

// A ring every 2 s from the first server tick: one bolt at stage 0, at
// stage 8 nine bolts 40 degrees apart, all at 256 from the boss, the same
// on the client; each ring zaps once on the client.
TEST(BroodMotherBossTest, RingsGetOneBoltMoreAtEveryCrack)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    BroodMotherBoss* boss = bringInBroodMother(game);
    NetRole& client = *game.world.clients[0];
    std::set<int32_t> seen;
    std::vector<double> ringTimes;
    double now = 0.0;
    auto watch = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            game.world.frame();
            now += LockstepWorld::kFrame;
            bool bNew = false;
            for (BulletPurpleBolt* bolt : boltsOn(game, *game.world.server))
                bNew |= seen.insert(bolt->objectUID).second;
            if (bNew)
                ringTimes.push_back(now);
        }
    };
    watch(450);
    ASSERT_EQ(ringTimes.size(), 2u);
    EXPECT_NEAR(ringTimes[1] - ringTimes[0], 2.0, 0.02);
    EXPECT_EQ(seen.size(), 2u) << "one bolt per ring at stage 0";
    EXPECT_GE(game.soundsOnHost(game.world.hostOf(0), u"zap3"), 2);

    for (int32_t stage = 0; stage < 8; ++stage)
        game.hit(boss, 500 + 1000 * stage);
    game.world.frames(5);
    ASSERT_EQ(boss->crackStage, 8);
    seen.clear();
    for (BulletPurpleBolt* bolt : boltsOn(game, *game.world.server))
        seen.insert(bolt->objectUID);
    std::vector<BulletPurpleBolt*> ring;
    ASSERT_TRUE(game.world.runUntil([&] {
        ring.clear();
        for (BulletPurpleBolt* bolt : boltsOn(game, *game.world.server))
            if (!seen.count(bolt->objectUID))
                ring.push_back(bolt);
        return !ring.empty();
    }, 3.0));
    ASSERT_EQ(ring.size(), 9u);
    std::vector<float> angles;
    for (BulletPurpleBolt* bolt : ring) {
        EXPECT_EQ(bolt->speed, 256.0f);
        const float dx = bolt->position.x - boss->position.x, dy = bolt->position.y - boss->position.y;
        EXPECT_LT(std::sqrt(dx * dx + dy * dy), 10.0f) << "fired from the boss";
        angles.push_back(bolt->heading);
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        float step = std::remainder(angles[i] - angles[i - 1], 2.0f * kPi);
        EXPECT_NEAR(step, 2.0f * kPi / 9.0f, 1e-4f) << i;
    }
    ASSERT_TRUE(game.world.runUntil([&] { return boltsOn(game, client).size() >= ring.size(); }, 3.0));
    for (BulletPurpleBolt* bolt : ring) {
        auto* copy = game.on<BulletPurpleBolt>(client, bolt->objectUID);
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->heading, bolt->heading, 1e-6f) << "the start angle comes from the network generator";
    }
    holdStill(game, boss);
    EXPECT_EQ(game.world.settle(), "");
}

// Each kill up to the ninth cracks the shell a little more: hit points
// 1500, 2500, ... 8500, the cracks 32, 64, ... 255 opaque, a shell crack
// sound, no points. The tenth kill scores, drops the gift, clears the enemy
// shots, splatters the client's screen and shakes its camera.
TEST(BroodMotherBossTest, NineCracksThenTheTenthKillBreaksIt)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    BroodMotherBoss* boss = bringInBroodMother(game);
    const int32_t uid = boss->objectUID;
    NetRole& client = *game.world.clients[0];
    const uint32_t host = game.world.hostOf(0);
    const struct {
        int32_t stage, hitPoints;
        uint32_t alpha;
    } stages[] = {{1, 1500, 32},  {2, 2500, 64},  {3, 3500, 96},  {4, 4500, 128},
                  {5, 5500, 160}, {6, 6500, 192}, {7, 7500, 224}, {8, 8500, 255}};
    int32_t before = 500;
    for (const auto& row : stages) {
        game.hit(boss, before);
        EXPECT_EQ(boss->crackStage, row.stage);
        EXPECT_EQ(boss->hitPoints, row.hitPoints);
        auto* copy = game.on<BroodMotherBoss>(client, uid);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(game.world.runUntil([&] { return copy->crackStage == row.stage; }, 3.0));
        EXPECT_EQ(copy->crackStage, row.stage);
        EXPECT_EQ(copy->hitPoints, row.hitPoints);
        EXPECT_EQ(alphaOf(copy->crackOverlay), row.alpha) << row.stage;
        EXPECT_EQ(game.soundsOnHost(host, u"eggShellCrack"), row.stage);
        EXPECT_EQ(game.world.player(0)->score, 0) << "a crack scores nothing";
        before = row.hitPoints;
    }
    // A hit that does not kill cracks nothing: a crack sound of the hits.
    game.hit(boss, 100);
    game.world.frames(20);
    int cracks = 0;
    for (const char16_t* name : {u"plimCrack1", u"plimCrack2", u"plimCrack3", u"plimCrack4"})
        cracks += game.soundsOnHost(host, name);
    EXPECT_EQ(cracks, 1);
    EXPECT_EQ(boss->hitPoints, 8400);
    ASSERT_TRUE(game.world.runUntil([&] { return !boltsOn(game, *game.world.server).empty(); }, 3.0));
    game.hit(boss, 8400);
    EXPECT_EQ(game.world.player(0)->score, 50000);
    EXPECT_TRUE(boltsOn(game, *game.world.server).empty()) << "every bolt in flight is gone";
    EXPECT_EQ(childrenOfClass<CollectibleGift>(game.layerOf(*game.world.server, WorldController::LAYER_PICKUP)).size(), 1u);
    EXPECT_EQ(game.world.settle(), "");
    EXPECT_TRUE(game.goneEverywhere(uid));
    EXPECT_TRUE(boltsOn(game, client).empty());
    EXPECT_EQ(game.world.controller(client)->shakes, 1);
    EXPECT_EQ(game.world.controller(*game.world.server)->shakes, 0);
    EXPECT_EQ(childrenOfClass<GlassSplat>(game.layerOf(client, WorldController::LAYER_TOP_EFFECTS)).size(), 1u);
    EXPECT_EQ(game.soundsOnHost(host, u"eggShellCrack"), 8) << "the last kill does not crack";
}

// A player who joins during stage 5 sees the cracks at 160 at once; a
// client drawing from the global generator as it pleases still agrees.
TEST(BroodMotherBossTest, ALateJoinerSeesTheCracksAtOnce)
{
    EnemyWorld game(1);
    game.world.extraClientDraws = 3;
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    BroodMotherBoss* boss = bringInBroodMother(game);
    for (int32_t stage = 0; stage < 5; ++stage)
        game.hit(boss, 500 + 1000 * stage);
    game.world.frames(250);
    ASSERT_EQ(boss->crackStage, 5);
    game.world.addClient();
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    auto* copy = game.on<BroodMotherBoss>(*game.world.clients[1], boss->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->crackStage, 5);
    EXPECT_EQ(alphaOf(copy->crackOverlay), 160u);
    game.world.frames(300);
    game.hit(boss, 2 * boss->hitPoints);  // two players share the damage
    EXPECT_EQ(boss->crackStage, 6);
    holdStill(game, boss);
    EXPECT_EQ(game.world.settle(), "");
}

// Stages a peer sends pick a table row: outside 0 to 8 they are refused,
// in the call and in the replicated fields; the parts are built once.
TEST(BroodMotherBossTest, CrackStagesFromAPeerAreCheckedBeforeUse)
{
    EnemyWorld game(1);
    game.play(-380.0f);
    BroodMotherBoss* boss = bringInBroodMother(game);
    NetRole& client = *game.world.clients[0];
    auto* copy = game.on<BroodMotherBoss>(client, boss->objectUID);
    for (int32_t stage : {-1, 0, 8, 9, 13, 14, 1 << 30}) {
        BroodMotherBossSetCrackStageCall record;
        record.target = copy;
        record.stage = stage;
        EXPECT_EQ(record.acceptsReceived(client), stage >= 0 && stage <= 8) << stage;
    }
    BroodMotherBossConstructCall again;
    again.target = copy;
    EXPECT_FALSE(again.acceptsReceived(client)) << "the parts are built once";
    for (int32_t stage : {0, 8, 9, -1}) {
        game.world.asRole(client, [&] {
            BroodMotherBoss writer;
            writer.crackStage = stage;
            Packet packet;
            writer.netReplicate(packet);
            packet.rewindToRead();
            BroodMotherBoss reader;
            reader.netReplicate(packet);
            EXPECT_EQ(packet.hasError(), stage < 0 || stage > 8) << stage;
            EXPECT_EQ(reader.crackStage, packet.hasError() ? 0 : stage) << stage;
        });
    }
    EXPECT_EQ(BroodMotherBoss::crackAlpha(13), 255);
}

// The boss's own records of the enemy's calls read the enemy's layout.
TEST(BroodMotherBossTest, OwnRecordsOfTheEnemyCallsReadTheEnemyLayout)
{
    EnemyWorld game(0);
    BroodMotherBoss boss;
    boss.objectUID = 7;
    MapResolver resolver;
    resolver.objects = {{7u, &boss}};
    EnemyAttackCall sent;
    sent.target = &boss;
    sent.x = 12.5f;
    sent.y = -40.0f;
    sent.code = 3;
    Packet written;
    sent.serializeArgs(written);
    std::unique_ptr<Packet> reading = packetOf(usedBytes(written));
    reading->setObjectResolver(&resolver);
    BroodMotherBossAttackCall own;
    own.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(own.target, &boss);
    EXPECT_EQ(own.x, 12.5f);
    EXPECT_EQ(own.code, 3);

    EnemyOnKilledCall killed;
    killed.target = &boss;
    killed.killer = &boss;
    Packet killWritten;
    killed.serializeArgs(killWritten);
    reading = packetOf(usedBytes(killWritten));
    reading->setObjectResolver(&resolver);
    BroodMotherBossOnKilledCall killOwn;
    killOwn.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(killOwn.killer, &boss);

    EnemyOnHitEffectCall hitSent;
    hitSent.target = &boss;
    hitSent.bKilled = true;
    Packet hitWritten;
    hitSent.serializeArgs(hitWritten);
    reading = packetOf(usedBytes(hitWritten));
    reading->setObjectResolver(&resolver);
    BroodMotherBossOnHitEffectCall hitOwn;
    hitOwn.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_TRUE(hitOwn.bKilled);
    boss.objectUID = -1;
}

// The boss wave on a bad line (30 % loss, 200 +- 100 ms), with the client
// drawing from the global generator as it pleases and a second client
// joining midway: the brood mother released from the wave's releaser, a
// blast that kills a loot-carrying bird and cracks the boss in one body,
// then the fight to its end; every machine ends with the same world.
TEST(BroodMotherBossTest, AFightOnABadLineEndsTheSameEverywhere)
{
    EnemyWorld game(1, kLossyLine);
    game.world.extraClientDraws = 3;
    game.world.comparers.push_back(compareCracks);
    game.play(-380.0f);
    game.cullAgainstTheScreen();
    nextTuning = {};
    nextTuning.probability[Enemy::LOOT_COIN_BIG] = 1.0f;
    nextTuning.count[Enemy::LOOT_COIN_BIG] = 3;
    TestEnemy* carrier = game.spawnTestEnemy(-300.0f, 200.0f, 5);
    nextTuning = {};
    GroupReleaser* releaser = nullptr;
    BroodMotherBoss* boss = nullptr;
    game.world.asServer([&] {
        releaser = new GroupReleaser;
        game.world.server->registerObject(releaser);
        releaser->construct(0.0, 0.1, 0.3);
        releaser->rpcNetPostReplicate();
        releaser->rpcNetOnInitialState();
        game.world.controller(*game.world.server)->layer(WorldController::LAYER_ENEMY)->rpcAddChild(releaser);
        boss = new BroodMotherBoss;
        game.world.server->registerObject(boss);
        boss->construct();
        boss->rpcNetPostReplicate();
        boss->rpcNetOnInitialState();
        releaser->holdMember(boss);
    });
    ASSERT_TRUE(game.world.runUntil([&] { return releaser->countChildren() == 1; }, 10.0));
    game.world.frames(300);
    for (int32_t stage = 0; stage < 3; ++stage)
        game.hit(boss, 500 + 1000 * stage);
    game.world.addClient();
    game.world.controls(1).pointerX = 380.0f;
    game.world.controls(1).pointerY = -220.0f;
    ASSERT_TRUE(game.world.runUntil([&] { return game.world.allJoined(); }, 60.0));
    ASSERT_TRUE(game.everywhere(carrier->objectUID));
    // Two players share the damage: a hit deals two thirds of its amount.
    // Down to 4 or 5 hit points, and a blast of 10 (6 each) cracks it.
    while (boss->hitPoints > 5)
        game.hit(boss, boss->hitPoints - 4);
    const int32_t stage = boss->crackStage;
    game.blast(10);
    EXPECT_EQ(boss->crackStage, stage + 1);
    EXPECT_EQ(boss->hitPoints, 500 + 1000 * (stage + 1));
    EXPECT_TRUE(carrier->bDead);
    game.world.frames(200);
    holdStill(game, boss);
    EXPECT_EQ(game.world.settle(60.0), "");
    while (boss->crackStage < 8)
        game.hit(boss, 2 * boss->hitPoints);
    game.hit(boss, 2 * boss->hitPoints);
    EXPECT_EQ(game.world.settle(60.0), "");
    for (NetRole* role : game.world.roles())
        EXPECT_EQ(game.countIn(*role, WorldController::LAYER_ENEMY), 0) << "the wave is over everywhere";
}
