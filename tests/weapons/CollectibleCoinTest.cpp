// Coins: flung alike on every machine, falling and bouncing off the walls and
// the floor, worth their type, taken once; and a loot drop inside a body that
// runs on every machine keeps the object ids equal.
#include "weapons/CollectibleCoin.h"

#include "PickupStage.h"

#include "core/ExecutesOnClientScope.h"
#include "core/Packet.h"
#include "media/Texture.h"
#include "weapons/CollectibleAtom.h"
#include "weapons/CollectibleCoinLaunchCall.h"
#include "weapons/CollectibleFood.h"
#include "weapons/CollectibleGift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

CollectibleCoin* dropCoin(ShotWorld& shots, int32_t type, float x, float y)
{
    return drop<CollectibleCoin>(shots, [&](CollectibleCoin& coin) { coin.launch(type, x, y); });
}

}  // namespace

TEST(CollectibleCoinTest, IsFlungTheSameWayOnEveryMachine)
{
    ShotWorld shots(2);
    shots.play(-300.0f, 300.0f);
    CollectibleCoin* coin = dropCoin(shots, 0, 0.0f, 0.0f);
    const int32_t uid = coin->objectUID;
    const Vec3 flung = coin->velocity;
    const float speed = std::hypot(flung.x, flung.y);
    EXPECT_GE(speed, 100.0f);
    EXPECT_LT(speed, 300.0f);
    // Each copy starts from the same throw when its launch arrives (a few
    // ticks of gravity, 2.56 units/s each, after the server's).
    ASSERT_TRUE(shots.world.runUntil([&] {
        for (auto& client : shots.world.clients)
            if (!shots.on<CollectibleCoin>(*client, uid))
                return false;
        return true;
    }, 5.0));
    for (auto& client : shots.world.clients) {
        CollectibleCoin* copy = shots.on<CollectibleCoin>(*client, uid);
        EXPECT_EQ(copy->velocity.x, flung.x);
        EXPECT_NEAR(copy->velocity.y, flung.y, 2.56f * 6.0f);
    }
    EXPECT_EQ(shots.world.settle(), "");  // the network generators included
    EXPECT_EQ(shots.world.controller(*shots.world.server)->statistics.coinsSpawned, 1);
}

// The side edges at x = +-400 are walls: a coin flung at 300 units/s to the
// right turns back within one tick's travel of the edge.
TEST(CollectibleCoinTest, TurnsBackAtTheSideOfTheScreen)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    CollectibleCoin* coin = dropCoin(shots, 1, 0.0f, 150.0f);
    throwIt(shots, coin, 350.0f, 150.0f, 300.0f, 100.0f);
    float farthest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        shots.world.frame();
        farthest = std::max(farthest, coin->position.x);
    }
    EXPECT_LE(farthest, 403.0f);
    EXPECT_GT(farthest, 400.0f);
    EXPECT_FLOAT_EQ(coin->velocity.x, -300.0f);
    EXPECT_EQ(shots.world.settle(), "");
}

// The floor at y = -210 halves the speed: a coin that meets it at 120 units/s
// rebounds at 60 and stays; at 90 it would rebound at 45 and vanishes.
TEST(CollectibleCoinTest, AFloorBounceHalvesTheSpeedAndASlowReboundEndsIt)
{
    struct Case {
        float impactSpeed;
        bool bStays;
    };
    for (const Case c : {Case{120.0f, true}, Case{90.0f, false}}) {
        SCOPED_TRACE(c.impactSpeed);
        ShotWorld shots(1);
        shots.play(-300.0f);
        CollectibleCoin* coin = dropCoin(shots, 0, 0.0f, 0.0f);
        const int32_t uid = coin->objectUID;
        // One tick of gravity (2.56) brings it to the impact speed, below the floor.
        throwIt(shots, coin, 0.0f, -209.5f, 40.0f, -(c.impactSpeed - 2.56f));
        shots.world.frame();
        if (c.bStays) {
            ASSERT_NE(shots.world.server->findObject(uint32_t(uid)), nullptr);
            EXPECT_NEAR(coin->velocity.y, c.impactSpeed / 2.0f, 1e-3f);
            EXPECT_NEAR(coin->velocity.x, 20.0f, 1e-3f);
            // The client's copy takes the rebound from the server's correction.
            EXPECT_TRUE(shots.world.runUntil([&] {
                auto* copy = shots.on<CollectibleCoin>(*shots.world.clients[0], uid);
                return copy && std::fabs(copy->velocity.x - 20.0f) < 0.05f;
            }, 5.0));
            EXPECT_EQ(shots.world.settle(), "");
        } else {
            ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 5.0));
            EXPECT_EQ(shots.world.settle(), "");
        }
    }
}

TEST(CollectibleCoinTest, TypesGiveWorthTintAndSizeAndTheShipTakesIt)
{
    struct Case {
        int32_t type;
        int32_t points;
        uint32_t tint;
        float scale;
    };
    const Case cases[] = {{0, 100, 0xFFCE6504, 0.6f}, {1, 1000, 0xFFC0C0C0, 0.8f}, {2, 10000, 0xFFFAD156, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ShotWorld shots(1);
        shots.play(0.0f, 0.0f, -100.0f);
        CollectibleCoin* coin = dropCoin(shots, c.type, 200.0f, 100.0f);
        const int32_t uid = coin->objectUID;
        shots.world.frames(10);
        for (NetRole* role : shots.world.roles()) {
            CollectibleCoin* copy = shots.on<CollectibleCoin>(*role, uid);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->pointValue, c.points);
            EXPECT_EQ(copy->color, c.tint);
            EXPECT_FLOAT_EQ(copy->scale.x, c.scale);
            EXPECT_FLOAT_EQ(copy->scale.y, c.scale);
        }
        // Thrown onto the ship.
        const Vec3 at = shots.world.ship(0)->position;
        throwIt(shots, coin, at.x, at.y, 0.0f, 0.0f);
        ASSERT_TRUE(shots.world.runUntil([&] { return shots.goneEverywhere(uid); }, 5.0));
        EXPECT_EQ(shots.world.settle(), "");
        for (NetRole* role : shots.world.roles()) {
            EXPECT_EQ(shots.world.player(0, role)->score, c.points);
            EXPECT_EQ(shots.world.controller(*role)->statistics.coinsCollected, 1);
        }
        const std::vector<std::u16string> sounds = shots.world.presentation.of(shots.world.hostOf(0), u"sound");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"coinSound"), 1);
    }
}

// Types come from peers: a launch record or a replicated coin with a type
// outside the table is refused, never used to index it.
TEST(CollectibleCoinTest, ATypeOutsideTheTableFromAPeerIsRefused)
{
    ShotWorld shots(1);
    CollectibleCoinLaunchCall launch;
    CollectibleCoin coin;
    launch.target = &coin;
    for (int32_t type : {-1, 0, 2, 3, 1000}) {
        launch.type = type;
        EXPECT_EQ(launch.acceptsReceived(*shots.world.server), type >= 0 && type <= 2) << type;
    }
    for (int32_t type : {-1, 2, 3}) {
        SCOPED_TRACE(type);
        CollectibleCoin sent;
        sent.type = type;
        sent.velocity = {10.0f, -20.0f, 0.0f};
        Packet packet;
        sent.netReplicate(packet);
        packet.rewindToRead();
        CollectibleCoin read;
        read.netReplicate(packet);
        EXPECT_EQ(packet.hasError(), type != 2);
        EXPECT_EQ(read.type, type == 2 ? 2 : CollectibleCoin::kTypeCount);
        // Post-replication before a launch (the placeholder type) is harmless.
        read.netPostReplicate();
        EXPECT_EQ(read.pointValue, type == 2 ? 10000 : 0);
    }
}

// The animation runs through every frame but the last.
TEST(CollectibleCoinTest, TheLastFrameIsNeverShown)
{
    ShotWorld shots(1);
    shots.play(-300.0f);
    CollectibleCoin* coin = dropCoin(shots, 2, 0.0f, 100.0f);
    const int32_t uid = coin->objectUID;
    shots.world.frames(5);
    CollectibleCoin* copy = shots.on<CollectibleCoin>(*shots.world.clients[0], uid);
    ASSERT_NE(copy, nullptr);
    std::set<Skin*> shown;
    for (int i = 0; i < 150 && shots.on<CollectibleCoin>(*shots.world.clients[0], uid); ++i) {
        shots.world.frame();
        shown.insert(copy->pSkin);
    }
    const std::vector<Skin*>& frames = copy->frames->skins;
    EXPECT_EQ(shown.count(frames.back()), 0u);
    EXPECT_EQ(shown.size(), frames.size() - 1);
}

namespace {

// A blast that runs on every machine: on the server it first drops loot (a
// coin, server-only) and then, on every machine, makes an object of its own,
// as a boss's crack makes birds after an earlier kill has dropped its loot.
class LootBlastCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    LootBlastCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override
    {
        packet.doPointer2(target);
        packet.doBool(bDefer);
    }
    void execute() override
    {
        NetRole* role = NetRole::current();
        KivBase* layer = target;
        {
            ExecutesOnClientScope serverOnly;
            if (!serverOnly.bClient) {
                auto dropLoot = [layer] {
                    auto* coin = new CollectibleCoin;
                    NetRole::current()->registerObject(coin);
                    coin->launch(1, 0.0f, 100.0f);
                    coin->rpcNetPostReplicate();
                    coin->rpcNetOnInitialState();
                    layer->rpcAddChild(coin);
                };
                if (bDefer)
                    role->runWhenBodyEnds(dropLoot);
                else
                    dropLoot();
            }
        }
        auto* bird = new KivBase;
        role->registerObject(bird);
        layer->rpcAddChild(bird);
    }
    bool bDefer = true;
};

KIV_REGISTER_GAME_CLASS(LootBlastCall, RPC, RuntimeClass::nameToClassID(u"LootBlastCall"))

}  // namespace

// Loot dropped inside the blast would take its id ahead of the bird that every
// machine makes later in the blast; deferred to the blast's end, it does not.
TEST(CollectibleCoinTest, ALootDropInsideABlastKeepsTheIdsEqual)
{
    for (bool bDefer : {true, false}) {
        SCOPED_TRACE(bDefer);
        ShotWorld shots(2);
        shots.play(-300.0f, 300.0f);
        shots.world.asServer([&] {
            LootBlastCall blast;
            blast.target = shots.world.controller(*shots.world.server)->layer(WorldController::LAYER_PICKUP);
            blast.bDefer = bDefer;
            blast.callRemote();
        });
        // Split, the world stays split; whole, it agrees once the coin is gone.
        const std::string report = shots.world.settle(bDefer ? 30.0 : 3.0);
        EXPECT_EQ(report.empty(), bDefer) << report;
    }
}

// Pick-ups of every kind dropped among two ships over a bad line, the
// clients' looks drawing from the global generator, and a third machine
// joining while they fall: every machine ends the same.
TEST(CollectibleCoinTest, PickupsOfEveryKindAgreeOverALossyLineAndForALateJoiner)
{
    ShotWorld shots(2, kLossyLine);
    shots.world.extraClientDraws = 3;
    shots.play(-60.0f, 60.0f, -120.0f);
    shots.cullAgainstTheScreen();  // gifts and atoms that sink past the bottom leave
    for (int i = 0; i < 4; ++i) {
        const float x = -90.0f + 60.0f * float(i);
        drop<CollectibleCoin>(shots, [&](CollectibleCoin& coin) { coin.launch(i % 3, x, 0.0f); });
        drop<CollectibleFood>(shots, [&](CollectibleFood& food) { food.launch(2 * i, x, 40.0f); });
        drop<CollectibleGift>(shots, [&](CollectibleGift& gift) { gift.launch(i + 2, x, -60.0f); });
        drop<CollectibleAtom>(shots, [&](CollectibleAtom& atom) { atom.launch(x, -80.0f); });
        shots.world.frames(7);
    }
    shots.world.addClient();
    ASSERT_TRUE(shots.world.runUntil([&] { return shots.world.allJoined(); }, 60.0));
    EXPECT_EQ(shots.world.settle(60.0), "");
    const WorldController& server = *shots.world.controller(*shots.world.server);
    EXPECT_EQ(server.statistics.coinsSpawned, 4);
    EXPECT_EQ(server.statistics.powerupsSpawned, 8);
    EXPECT_GT(server.statistics.powerupsCollected + server.statistics.coinsCollected, 0);
}
