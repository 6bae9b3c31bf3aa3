// The boss's gun arms: the short way round a bend, the easing of the bend
// and the turn of the gun, the gun on the arm's tip, the arm strip's detail,
// the four guns' shots, effects and sounds, and hits that deal nothing.
#include "enemies/Tentacle.h"

#include "EnemyWorld.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "enemies/Egg.h"
#include "enemies/Lasergun0.h"
#include "enemies/Lasergun0FireCall.h"
#include "enemies/Lasergun1.h"
#include "enemies/Lasergun2.h"
#include "enemies/Lasergun2FireCall.h"
#include "enemies/Lasergun4.h"
#include "enemies/TentacleFireCall.h"
#include "support/Angles.h"
#include "support/PacketBytes.h"
#include "weapons/BulletPurpleBolt.h"
#include "weapons/TaperBeamRed.h"
#include "weapons/ThickLaser.h"
#include "world/CurvedStrip.h"
#include "world/EffectDetail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class TentacleTest : public testing::Test {
protected:
    TentacleTest()
    {
        configuration.detailLevel = 1;
        setEffectConfiguration(&configuration);
    }
    ~TentacleTest() override { setEffectConfiguration(nullptr); }

    template <class T = Lasergun0>
    static T* makeGun(EnemyWorld& game, float x, float y, float base, bool bVariant = true)
    {
        T* gun = game.spawn<T>([&](T& made) { made.construct({x, y, 0.0f}, base, bVariant); });
        EXPECT_TRUE(game.everywhere(gun->objectUID));
        return gun;
    }

    static void aim(EnemyWorld& game, Tentacle* gun, float x, float y, float rate)
    {
        game.world.asServer([&] { gun->aim({x, y, 0.0f}, rate); });
    }

    // The copies of a gun on every machine, the server's first.
    static std::vector<Tentacle*> copies(EnemyWorld& game, Tentacle* gun)
    {
        std::vector<Tentacle*> all;
        for (NetRole* role : game.world.roles())
            all.push_back(game.on<Tentacle>(*role, gun->objectUID));
        return all;
    }

    // The enemy shots of class T on a role.
    template <class T>
    static std::vector<T*> shotsOn(EnemyWorld& game, NetRole& role)
    {
        std::vector<T*> shots;
        for (ChildIterator walk(game.world.controller(role)->layer(WorldController::LAYER_ENEMY_SHOT)); !walk.done();
             walk.next())
            if (auto* shot = dynamic_cast<T*>(static_cast<KivBase*>(walk.current())))
                shots.push_back(shot);
        return shots;
    }

    GameConfiguration configuration{};
};

float wrapped(float angle)
{
    return std::remainder(angle, 2.0f * kPi);
}

}  // namespace

// The turn from the arm's base direction to a direction, the short way.
TEST_F(TentacleTest, TurnsTheShortWayRound)
{
    const struct {
        float base;
        float to;
        float turn;
    } cases[] = {
        {5.0f * kPi / 4.0f, 3.0f * kPi / 2.0f, kPi / 4.0f},   // straight down from the lower-left arm
        {5.0f * kPi / 4.0f, 0.0f, 3.0f * kPi / 4.0f},         // straight right: not -5 pi / 4
        {5.0f * kPi / 4.0f, kPi, -kPi / 4.0f},
        {kPi / 4.0f, -kPi / 4.0f, -kPi / 2.0f},               // a direction below 0 wraps first
        {7.0f * kPi / 4.0f, kPi / 4.0f, kPi / 2.0f},          // across 0
        {kPi / 2.0f, kPi / 2.0f, 0.0f},
        {0.0f, 3.0f * kPi / 2.0f, -kPi / 2.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Tentacle::shortTurn(c.base, c.to), c.turn, 1e-5f) << c.base << " to " << c.to;
}

// Unbent, the gun sits 10 short of the arm's far end (128 long in the test
// sprites) along the base angle; one hit circle of 16 sits 16 behind the muzzle; no hit points.
TEST_F(TentacleTest, TheGunRidesOnTheTipOfTheUnbentArm)
{
    EnemyWorld game(1);
    game.play(0.0f);
    const int32_t spawnedBefore = game.world.controller(*game.world.server)->statistics.enemiesSpawned;
    Tentacle* right = makeGun(game, 100.0f, 50.0f, 0.0f);
    Tentacle* up = makeGun(game, -100.0f, 50.0f, kPi / 2.0f);
    game.world.frames(5);
    for (Tentacle* copy : copies(game, right)) {
        EXPECT_NEAR(copy->position.x, 218.0f, 0.05f);
        EXPECT_NEAR(copy->position.y, 50.0f, 0.05f);
        EXPECT_EQ(copy->hitPoints, 0);
        ASSERT_NE(copy->firstCircle(), nullptr);
        EXPECT_EQ(copy->firstCircle()->radius, 16.0f);
    }
    for (Tentacle* copy : copies(game, up)) {
        EXPECT_NEAR(copy->position.x, -100.0f, 0.1f);
        EXPECT_NEAR(copy->position.y, 168.0f, 0.1f);
    }
    EXPECT_EQ(game.world.controller(*game.world.server)->statistics.enemiesSpawned, spawnedBefore + 2);
    EXPECT_EQ(game.world.settle(), "");
}

// The lower-left arm aimed straight below its root bends by +pi/4 over 1/rate
// seconds with the sine easing (half way at half the time); re-aimed to the
// right at rate 3 it bends by +3pi/4 within a third of a second; the gun
// faces the aim point on every machine.
TEST_F(TentacleTest, TheBendEasesToTheAimAndTheGunFacesIt)
{
    EnemyWorld game(1);
    game.play(0.0f);
    Tentacle* gun = makeGun(game, 0.0f, 0.0f, 5.0f * kPi / 4.0f);
    aim(game, gun, 0.0f, -200.0f, 0.25f);
    game.world.frames(200);
    EXPECT_NEAR(gun->bend.value, kPi / 8.0f, 0.02f) << "half way after 2 s";
    game.world.frames(205);
    for (Tentacle* copy : copies(game, gun)) {
        EXPECT_NEAR(copy->bend.value, kPi / 4.0f, 2e-3f);
        const float facing = std::atan2(-200.0f - copy->position.y, 0.0f - copy->position.x);
        EXPECT_NEAR(wrapped(copy->rotation.z - facing), 0.0f, 2e-3f);
    }
    aim(game, gun, 1000.0f, 0.0f, 3.0f);
    game.world.frames(20);
    EXPECT_LT(gun->bend.value, 3.0f * kPi / 4.0f - 0.05f) << "still swinging";
    game.world.frames(20);
    for (Tentacle* copy : copies(game, gun)) {
        EXPECT_NEAR(copy->bend.value, 3.0f * kPi / 4.0f, 2e-3f);
        const float facing = std::atan2(0.0f - copy->position.y, 1000.0f - copy->position.x);
        EXPECT_NEAR(wrapped(copy->rotation.z - facing), 0.0f, 2e-3f);
    }
    EXPECT_EQ(game.world.settle(), "");
}

// The arm strip has 16 segments at high detail and 8 at low, and wears the
// long arm or the short one by the variant.
TEST_F(TentacleTest, TheArmStripFollowsTheDetailAndTheVariant)
{
    const struct {
        int32_t detail;
        int32_t segments;
    } cases[] = {{1, 16}, {0, 8}};
    for (const auto& c : cases) {
        configuration.detailLevel = c.detail;
        EnemyWorld game(1);
        game.play(0.0f);
        Tentacle* gun = makeGun(game, 0.0f, 0.0f, 0.0f, false);
        for (Tentacle* copy : copies(game, gun)) {
            ASSERT_NE(copy->strip(), nullptr);
            EXPECT_EQ(copy->strip()->segments, c.segments) << "detail " << c.detail;
            EXPECT_EQ(copy->strip()->width, 128.0f);
            EXPECT_FALSE(copy->bArmVariant);
        }
        EXPECT_EQ(game.world.settle(), "");
    }
}

// Each gun class fires its own shot from its distance along the angle, on
// every machine; the red beam names the gun as its emitter; clients get the
// muzzle effects and the sounds.
TEST_F(TentacleTest, EachGunFiresItsOwnShot)
{
    EnemyWorld game(1);
    game.play(0.0f);
    Tentacle* laser = makeGun<Lasergun0>(game, -200.0f, 100.0f, 0.0f);
    Tentacle* beam = makeGun<Lasergun1>(game, -100.0f, 100.0f, 0.0f);
    Tentacle* eggs = makeGun<Lasergun2>(game, 0.0f, 100.0f, 0.0f, false);
    Tentacle* bolts = makeGun<Lasergun4>(game, 100.0f, 100.0f, 0.0f, false);
    game.world.frames(5);
    NetRole& server = *game.world.server;
    NetRole& client = *game.world.clients[0];
    const size_t effectsBefore = size_t(game.countIn(client, WorldController::LAYER_TOP_EFFECTS));
    game.world.asServer([&] {
        laser->fire(10.0f, 20.0f, 0.0f, 0.0f);
        beam->fire(10.0f, 20.0f, 0.0f, kPi / 2.0f);
        eggs->fire(10.0f, 20.0f, 0.0f, kPi);
        bolts->fire(10.0f, 20.0f, 0.0f, -kPi / 2.0f);
    });
    ASSERT_EQ(shotsOn<ThickLaser>(game, server).size(), 1u);
    ASSERT_EQ(shotsOn<TaperBeamRed>(game, server).size(), 1u);
    ASSERT_EQ(shotsOn<Egg>(game, server).size(), 1u);
    ASSERT_EQ(shotsOn<BulletPurpleBolt>(game, server).size(), 1u);
    // The angles travel as 16-bit floats: within a tenth of the exact point.
    EXPECT_NEAR(shotsOn<ThickLaser>(game, server)[0]->position.x, 85.0f, 0.1f);
    EXPECT_NEAR(shotsOn<ThickLaser>(game, server)[0]->position.y, 20.0f, 0.1f);
    EXPECT_NEAR(shotsOn<TaperBeamRed>(game, server)[0]->position.x, 10.0f, 0.1f);
    EXPECT_NEAR(shotsOn<TaperBeamRed>(game, server)[0]->position.y, 104.0f, 0.1f);
    EXPECT_EQ(shotsOn<TaperBeamRed>(game, server)[0]->emitter.pTarget, beam);
    EXPECT_NEAR(shotsOn<Egg>(game, server)[0]->position.x, -10.0f, 0.1f);
    EXPECT_NEAR(shotsOn<Egg>(game, server)[0]->position.y, 20.0f, 0.1f);
    EXPECT_NEAR(shotsOn<BulletPurpleBolt>(game, server)[0]->position.x, 10.0f, 0.1f);
    EXPECT_NEAR(shotsOn<BulletPurpleBolt>(game, server)[0]->position.y, -40.0f, 0.1f);
    ASSERT_TRUE(game.world.runUntil([&] { return shotsOn<BulletPurpleBolt>(game, client).size() == 1u; }, 5.0));
    EXPECT_EQ(shotsOn<TaperBeamRed>(game, client)[0]->emitter.pTarget,
              game.on<Tentacle>(client, beam->objectUID));
    EXPECT_EQ(shotsOn<ThickLaser>(game, client).size(), 1u);
    EXPECT_EQ(shotsOn<Egg>(game, client).size(), 1u);
    // A particle burst for the laser, flashes for the beam and the bolt; none for the egg.
    EXPECT_GE(size_t(game.countIn(client, WorldController::LAYER_TOP_EFFECTS)), effectsBefore + 3);
    EXPECT_EQ(game.countIn(server, WorldController::LAYER_TOP_EFFECTS), 0);
    EXPECT_EQ(game.sounds(u"zap2"), 1);
    EXPECT_EQ(game.sounds(u"tubePop"), 1);
    EXPECT_EQ(game.sounds(u"zap3"), 1);
    EXPECT_EQ(game.world.settle(), "");
}

// At low detail the laser gun makes no particle burst; the shot and the
// sound are the same.
TEST_F(TentacleTest, LowDetailDropsTheLaserBurst)
{
    configuration.detailLevel = 0;
    EnemyWorld game(1);
    game.play(0.0f);
    Tentacle* laser = makeGun<Lasergun0>(game, 0.0f, 100.0f, 0.0f);
    game.world.frames(5);
    NetRole& client = *game.world.clients[0];
    const int32_t effectsBefore = game.countIn(client, WorldController::LAYER_TOP_EFFECTS);
    game.world.asServer([&] { laser->fire(0.0f, 0.0f, 0.0f, 0.0f); });
    ASSERT_TRUE(game.world.runUntil([&] { return shotsOn<ThickLaser>(game, client).size() == 1u; }, 5.0));
    game.world.frames(2);
    EXPECT_EQ(game.countIn(client, WorldController::LAYER_TOP_EFFECTS), effectsBefore);
    EXPECT_EQ(game.sounds(u"zap2"), 1);
    EXPECT_EQ(game.world.settle(), "");
}

// Shots at a gun part deal nothing: it keeps 0 hit points, stays, and its
// hitter scores nothing.
TEST_F(TentacleTest, HitsDealNothing)
{
    EnemyWorld game(1);
    game.play(0.0f);
    Tentacle* gun = makeGun<Lasergun4>(game, 0.0f, 100.0f, 0.0f);
    const int32_t killedBefore = game.world.controller(*game.world.server)->statistics.enemiesKilled;
    game.hit(gun, 5000);
    game.world.frames(20);
    EXPECT_EQ(game.world.player(0)->score, 0);
    EXPECT_FALSE(gun->bDead);
    EXPECT_TRUE(game.everywhere(gun->objectUID));
    EXPECT_EQ(gun->hitPoints, 0);
    EXPECT_EQ(game.world.controller(*game.world.server)->statistics.enemiesKilled, killedBefore);
    EXPECT_EQ(game.world.settle(), "");
}

// A gun class's own fire record reads the tentacle's layout byte for byte,
// and only for its own class.
TEST_F(TentacleTest, OwnFireRecordsReadTheTentacleLayout)
{
    EnemyWorld game(0);
    Lasergun0 laser;
    laser.objectUID = 7;
    MapResolver resolver;
    resolver.objects = {{7u, &laser}};
    TentacleFireCall sent;
    sent.target = &laser;
    sent.from = {12.5f, -40.0f, 3.0f};
    sent.angle = 0.5f;
    Packet written;
    sent.serializeArgs(written);
    const Bytes bytes = usedBytes(written);
    Packet targetOnly;
    KivBase* target = &laser;
    targetOnly.doPointer2(target);
    EXPECT_EQ(bytes.size(), usedBytes(targetOnly).size() + 6u) << "then x, y and the angle as 16-bit floats";

    std::unique_ptr<Packet> reading = packetOf(bytes);
    reading->setObjectResolver(&resolver);
    Lasergun0FireCall own;
    own.serializeArgs(*reading);
    EXPECT_FALSE(reading->hasError());
    EXPECT_EQ(own.target, &laser);
    EXPECT_EQ(own.from.x, 12.5f);
    EXPECT_EQ(own.from.y, -40.0f);
    EXPECT_EQ(own.from.z, 0.0f) << "z is not sent";
    EXPECT_EQ(own.angle, 0.5f);

    reading = packetOf(bytes);
    reading->setObjectResolver(&resolver);
    Lasergun2FireCall other;
    other.serializeArgs(*reading);
    EXPECT_TRUE(reading->hasError());
    EXPECT_EQ(other.target, nullptr);
    laser.objectUID = -1;
}
