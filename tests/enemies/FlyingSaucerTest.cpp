// Flying saucers: size, toughness and worth by type and planet, bursts of
// zig-zag bolts that grow longer on later planets, the hum the first time
// one comes into view, a kill in the middle of a burst, and types from
// peers checked before they pick from a table.
#include "enemies/FlyingSaucer.h"

#include "CraftWorld.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "enemies/FlyingSaucerConstructCall.h"
#include "weapons/BulletZigZag.h"
#include "world/AttachNode.h"
#include "world/FlareSparks.h"
#include "world/HitCircle.h"
#include "world/PlayerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

FlyingSaucer* launchSaucer(CraftWorld& craft, int32_t type, float x, float y)
{
    return craft.spawn<FlyingSaucer>([&](FlyingSaucer& saucer) {
        saucer.construct(type);
        saucer.attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f);
    });
}

// The server moves the saucer as a motion would.
void moveSaucer(CraftWorld& craft, FlyingSaucer* saucer, float x, float y)
{
    craft.world.asServer([&] { saucer->attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f); });
}

// Every zig-zag bolt the server holds, by UID, with the time it was first seen.
class BoltLog {
public:
    void look(CraftWorld& craft)
    {
        KivBase* shots = craft.world.controller(*craft.world.server)->layer(WorldController::LAYER_ENEMY_SHOT);
        for (ChildIterator walk(shots); !walk.done(); walk.next())
            if (auto* bolt = dynamic_cast<BulletZigZag*>(walk.current()))
                if (firstSeen.emplace(bolt->objectUID, craft.world.core.timer.currentTime).second)
                    times.push_back(craft.world.core.timer.currentTime);
    }
    // The pauses between one bolt and the next.
    std::vector<double> gaps() const
    {
        std::vector<double> between;
        for (size_t i = 1; i < times.size(); ++i)
            between.push_back(times[i] - times[i - 1]);
        return between;
    }
    std::map<int32_t, double> firstSeen;
    std::vector<double> times;
};

}  // namespace

TEST(FlyingSaucerTest, TheTypeSetsSizeToughnessAndWorth)
{
    const struct {
        int32_t type;
        int32_t planet;
        int32_t hitPoints;
        int32_t points;
        float scale;
    } cases[] = {
        {0, 0, 100, 3000, 0.5f}, {1, 1, 200, 4000, 0.75f}, {2, 1, 300, 5000, 1.0f}, {3, 1, 400, 6000, 1.5f},
        {0, 4, 400, 3000, 0.5f}, {3, 6, 900, 6000, 1.5f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "type " << test.type << " planet " << test.planet);
        CraftWorld craft(1);
        craft.play(-300.0f);
        craft.setPlanet(test.planet);
        const int32_t uid = launchSaucer(craft, test.type, 100.0f, 150.0f)->objectUID;
        ASSERT_TRUE(craft.everywhere(uid));
        craft.world.frames(5);
        for (NetRole* role : craft.world.roles()) {
            auto* saucer = craft.on<FlyingSaucer>(*role, uid);
            EXPECT_EQ(saucer->hitPoints, test.hitPoints);
            EXPECT_EQ(saucer->pointValue, test.points);
            EXPECT_FLOAT_EQ(saucer->scale.x, test.scale);
            EXPECT_FLOAT_EQ(saucer->firstCircle()->radius, 18.0f * test.scale);
            EXPECT_FLOAT_EQ(saucer->position.x, 100.0f);
            EXPECT_FLOAT_EQ(saucer->position.y, 150.0f);
        }
        // A client that joins now builds the saucer from its state.
        LockstepClient& late = craft.world.addClient();
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.world.allJoined(); }, 30.0));
        EXPECT_EQ(craft.on<FlyingSaucer>(late, uid)->pointValue, test.points);
        EXPECT_EQ(craft.on<FlyingSaucer>(late, uid)->hitPoints, test.hitPoints);
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// A burst every second: one bolt on planet 1, two a quarter of a second apart
// from planet 5 on, three from planet 10 on. Each bolt drops straight down
// from the saucer at 256 on every machine, with a zap on the client.
TEST(FlyingSaucerTest, BurstsGrowLongerOnLaterPlanets)
{
    for (const auto& [planet, perBurst] : {std::pair{1, 1}, {5, 2}, {10, 3}}) {
        SCOPED_TRACE(planet);
        CraftWorld craft(1);
        craft.play(-300.0f, 0.0f, -220.0f);
        craft.setPlanet(planet);
        const double spawned = craft.world.core.timer.currentTime;
        const int32_t uid = launchSaucer(craft, 0, 120.0f, 200.0f)->objectUID;
        BoltLog log;
        for (int frame = 0; frame < 500; ++frame) {
            craft.world.frame();
            log.look(craft);
        }
        // From the first bolt on: bursts of perBurst with 0.25 s inside and 1 s between.
        const std::vector<double> gaps = log.gaps();
        ASSERT_GE(gaps.size(), size_t(2 * perBurst));
        for (size_t i = 0; i < gaps.size(); ++i)
            EXPECT_NEAR(gaps[i], int32_t(i + 1) % perBurst == 0 ? 1.0 : 0.25, 0.015) << i;
        // The first comes a second after the saucer's first tick.
        EXPECT_NEAR(log.times[0] - spawned, 1.0, 0.03);
        for (const auto& [bolt, seen] : log.firstSeen) {
            ASSERT_TRUE(craft.everywhere(bolt));
            for (NetRole* role : craft.world.roles()) {
                auto* copy = craft.on<BulletZigZag>(*role, bolt);
                EXPECT_FLOAT_EQ(copy->speed, 256.0f);
                EXPECT_NEAR(copy->headingVector.x, 0.0f, 0.001f);
                EXPECT_NEAR(copy->headingVector.y, -1.0f, 0.001f);
                EXPECT_NEAR(copy->position.x, 120.0f, 0.1f);
            }
        }
        const auto sounds = craft.world.presentation.of(craft.world.hostOf(0), u"sound");
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"zigzagZap"), int32_t(log.times.size()));
        craft.hit(craft.on<FlyingSaucer>(*craft.world.server, uid), 10000);
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// The hum plays once, the first time the saucer is in view, lower for a
// smaller saucer; one that never shows never hums.
TEST(FlyingSaucerTest, HumsOnceWhenItFirstComesIntoView)
{
    for (const auto& [type, factor] : {std::pair{0, 0.5f}, {1, 0.75f}, {2, 1.0f}, {3, 1.0f}}) {
        SCOPED_TRACE(type);
        CraftWorld craft(1);
        craft.play(-300.0f, 0.0f, -220.0f);
        craft.cullAgainstTheScreen();
        FlyingSaucer* saucer = launchSaucer(craft, type, 0.0f, 700.0f);
        const int32_t uid = saucer->objectUID;
        auto hums = [&] {
            std::vector<float> heard;
            for (const auto& [name, pitch] : craft.world.presentation.pitches[craft.world.hostOf(0)])
                if (name == u"saucerEngine")
                    heard.push_back(pitch);
            return heard;
        };
        craft.world.frames(100);
        EXPECT_TRUE(hums().empty());
        moveSaucer(craft, saucer, 0.0f, 150.0f);
        craft.world.frames(50);
        ASSERT_EQ(hums().size(), 1u);
        EXPECT_FLOAT_EQ(hums()[0], factor);
        moveSaucer(craft, saucer, 0.0f, 700.0f);
        craft.world.frames(50);
        moveSaucer(craft, saucer, -100.0f, 100.0f);
        craft.world.frames(50);
        EXPECT_EQ(hums().size(), 1u);
        EXPECT_TRUE(craft.world.presentation.pitches[craft.world.server->hostUID].empty());
        craft.hit(craft.on<FlyingSaucer>(*craft.world.server, uid), 10000);
        ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
        EXPECT_EQ(craft.world.settle(), "");
    }
}

// Shot down after the first bolt of a three-bolt burst: no more bolts; the
// player scores the saucer's 3000 x 3 on difficulty 1; sparks and a bang on
// the client.
TEST(FlyingSaucerTest, AKillInTheMiddleOfABurstEndsIt)
{
    StandInController::nextDifficulty = 1;
    CraftWorld craft(1);
    StandInController::nextDifficulty = 0;
    craft.play(-300.0f, 0.0f, -220.0f);
    craft.setPlanet(10);
    FlyingSaucer* saucer = launchSaucer(craft, 0, 150.0f, 200.0f);
    const int32_t uid = saucer->objectUID;
    BoltLog log;
    ASSERT_TRUE(craft.world.runUntil([&] {
        log.look(craft);
        return !log.times.empty();
    }, 3.0));
    craft.hit(saucer, 10000);
    NetRole& client = *craft.world.clients[0];
    ASSERT_TRUE(craft.world.runUntil([&] { return !client.findObject(uint32_t(uid)); }, 5.0));
    KivBase* top = craft.world.controller(client)->layer(WorldController::LAYER_TOP_EFFECTS);
    int32_t sparks = 0;
    for (ChildIterator walk(top); !walk.done(); walk.next())
        sparks += dynamic_cast<FlareSparks*>(walk.current()) != nullptr;
    EXPECT_EQ(sparks, 1);
    // Before any loot it dropped can be picked up.
    for (NetRole* role : craft.world.roles())
        EXPECT_EQ(craft.world.player(0, role)->score, 9000);
    for (int frame = 0; frame < 200; ++frame) {
        craft.world.frame();
        log.look(craft);
    }
    EXPECT_EQ(log.times.size(), 1u);
    ASSERT_TRUE(craft.world.runUntil([&] { return craft.goneEverywhere(uid); }, 5.0));
    const auto sounds = craft.world.presentation.of(client.hostUID, u"sound");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"explosionSmall"), 1);
    EXPECT_EQ(craft.world.settle(), "");
}

// Types come from peers: a construct record or a replicated saucer with a
// type outside the table is refused.
TEST(FlyingSaucerTest, ATypeOutsideTheTableFromAPeerIsRefused)
{
    CraftWorld craft(1);
    FlyingSaucer target;
    FlyingSaucerConstructCall construct;
    construct.target = &target;
    for (int32_t type : {-1, 0, 3, 4, 1 << 30}) {
        construct.type = type;
        EXPECT_EQ(construct.acceptsReceived(*craft.world.server), type >= 0 && type <= 3) << type;
        FlyingSaucer sent;
        sent.saucerType = type;
        Packet packet;
        sent.netReplicate(packet);
        packet.rewindToRead();
        FlyingSaucer read;
        read.netReplicate(packet);
        EXPECT_EQ(packet.hasError(), !(type >= 0 && type <= 3)) << type;
        EXPECT_EQ(read.saucerType, packet.hasError() ? 0 : type);
    }
    EXPECT_EQ(craft.world.settle(), "");
}

// Saucers firing over a bad line, with the clients drawing looks as they
// please, one shot down, one handed to a client that joins late: the same
// saucers and bolts everywhere.
TEST(FlyingSaucerTest, SaucersAgreeOverALossyLine)
{
    CraftWorld craft(2, kLossyLine);
    craft.world.extraClientDraws = 3;
    craft.play(-350.0f, 350.0f, -220.0f);
    craft.cullAgainstTheScreen();
    craft.setPlanet(10);
    std::vector<FlyingSaucer*> saucers;
    for (int32_t type = 0; type < FlyingSaucer::kTypes; ++type)
        saucers.push_back(launchSaucer(craft, type, -150.0f + 100.0f * float(type), 200.0f));
    craft.world.frames(250);
    craft.hit(saucers[1], 10000);
    craft.world.addClient();
    craft.world.frames(250);
    for (FlyingSaucer* saucer : saucers)
        if (craft.on<FlyingSaucer>(*craft.world.server, saucer->objectUID))
            craft.hit(saucer, 10000);
    // The bolts fall off the screen, and the world is quiet.
    ASSERT_TRUE(craft.world.runUntil([&] {
        return craft.countIn(*craft.world.server, WorldController::LAYER_ENEMY_SHOT) == 0 &&
               craft.countIn(*craft.world.server, WorldController::LAYER_ENEMY) == 0;
    }, 30.0));
    EXPECT_EQ(craft.world.settle(60.0), "");
}
