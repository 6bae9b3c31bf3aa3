// The rocks, the comets and the presents: each draw of the network
// generator replayed in order against what was built (sizes, start points,
// speeds, scales), the values the controller's calls take from the planet or
// the wave, the release timing, and a comet wave without comets.

#include "WaveWorld.h"

#include "enemies/Asteroid.h"
#include "enemies/Comet.h"
#include "enemies/Present.h"
#include "flow/RecurringWaves.h"
#include "support/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Values travel as 16-bit floats: about three significant digits.
constexpr float kRelative = 2e-3f;

float speedOf(const Vec3& velocity)
{
    return std::hypot(velocity.x, velocity.y);
}

void expectNearRelative(float actual, float expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * kRelative + 0.01f) << what;
}

// A start point of an object crossing along the heading: its offset
// across the heading is the drawn r, and it lies on or beyond the border
// 50 pixels outside the 800 x 480 screen.
void expectBorderStart(const Vec3& start, float heading, float r, const std::string& what)
{
    const float across = start.x * -std::sin(heading) + start.y * std::cos(heading);
    EXPECT_NEAR(across, r, 0.5f) << what;
    const bool bInside = start.x > -449.5f && start.x < 449.5f && start.y > -289.5f && start.y < 289.5f;
    EXPECT_FALSE(bInside) << what << " starts at " << start.x << ", " << start.y;
}

class RecurringWavesTest : public WaveWorld {
protected:
    // The wave built on every machine by the content; the server's
    // generator as it stood before, for the replay.
    GroupReleaser* buildReplaying(const WaveContent& content, NetRandom& replay)
    {
        replay = world->server->random;
        build(1, content);
        return generatorsReleaser();
    }
    // The releaser the generator built, after the test's own.
    GroupReleaser* generatorsReleaser()
    {
        std::vector<GroupReleaser*> releasers = built<GroupReleaser>();
        return releasers.size() < 2 ? nullptr : releasers[1];
    }
    // The replay's draws run as the generator's did, on both sides of the
    // lockstep (the generator refuses draws anywhere else).
    void replaying(const std::function<void()>& draws)
    {
        world->asServer([&] {
            NetRole& role = *world->server;
            const bool bServer = role.bExecutesOnServer;
            const bool bClient = role.bExecutesOnClient;
            role.bExecutesOnServer = role.bExecutesOnClient = true;
            draws();
            role.bExecutesOnServer = bServer;
            role.bExecutesOnClient = bClient;
        });
    }
};

}  // namespace

// Per rock: its size from the first draw (up to 0.6 small, up to 0.9
// medium, else large), its start from the second, its speed from the
// third, larger rocks taking a higher share of the range.
TEST_F(RecurringWavesTest, RocksDrawSizeStartAndSpeedInOrder)
{
    startWaiting();
    constexpr float kHeading = 4.0f;
    NetRandom replay;
    GroupReleaser* releaser = buildReplaying(
        [](WaveBuilder& builder) {
            return RecurringWaves::spawnWaveAsteroids(builder, true, 100.0f, 300.0f, 15.0, kHeading);
        },
        replay);
    ASSERT_NE(releaser, nullptr);
    EXPECT_EQ(releaser->releaseCountdown, 0.0);
    EXPECT_EQ(releaser->releaseIntervalMin, 0.25);
    EXPECT_EQ(releaser->releaseIntervalMax, 0.25);
    std::vector<Asteroid*> rocks = built<Asteroid>();
    ASSERT_EQ(rocks.size(), size_t(RecurringWaves::kObjectsPerWave));
    bool bSizeSeen[Asteroid::kSizeClasses] = {};
    replaying([&] {
        for (size_t i = 0; i < rocks.size(); ++i) {
            const std::string what = "rock " + std::to_string(i);
            const float sizeDraw = replay.getF(1.0f);
            const int32_t size = sizeDraw <= 0.6f ? 0 : sizeDraw <= 0.9f ? 1 : 2;
            const float r = 500.0f * replay.getF(2.0f) - 500.0f;
            const float share = replay.getF(0.5f) + 0.5f * float(size);
            EXPECT_EQ(rocks[i]->sizeClass, size) << what;
            EXPECT_EQ(rocks[i]->bLava, 1) << what;
            expectBorderStart(rocks[i]->position, kHeading, r, what);
            expectNearRelative(speedOf(rocks[i]->velocity), 100.0f + 200.0f * share, what + " speed");
            expectNearRelative(std::atan2(rocks[i]->velocity.y, rocks[i]->velocity.x) + 2.0f * kPi, kHeading,
                               what + " heading");
            bSizeSeen[size] = true;
        }
    });
    EXPECT_TRUE(bSizeSeen[0] && bSizeSeen[1] && bSizeSeen[2]);
    EXPECT_TRUE(replay == world->server->random) << "no other draw";
}

// Per comet: its scale, then its place across the bottom; all rise straight
// up from 256 pixels below the screen, spread over twelve seconds.
TEST_F(RecurringWavesTest, CometsDrawScaleThenPlace)
{
    startWaiting();
    NetRandom replay;
    GroupReleaser* releaser = buildReplaying(
        [](WaveBuilder& builder) { return RecurringWaves::spawnWaveComets(builder, 24, 0.5f, 0.9f, 12.0, 180.0f); },
        replay);
    ASSERT_NE(releaser, nullptr);
    EXPECT_EQ(releaser->releaseIntervalMin, 0.5);
    EXPECT_EQ(releaser->releaseIntervalMax, 0.5);
    std::vector<Comet*> comets = built<Comet>();
    ASSERT_EQ(comets.size(), 24u);
    replaying([&] {
        for (size_t i = 0; i < comets.size(); ++i) {
            const std::string what = "comet " + std::to_string(i);
            const float scale = 0.5f + replay.getF(0.4f);
            const float x = 400.0f * (replay.getF(1.8f) - 0.9f);
            expectNearRelative(comets[i]->scale.x, scale, what + " scale");
            expectNearRelative(comets[i]->position.x, x, what + " x");
            EXPECT_EQ(comets[i]->position.y, -496.0f) << what;
            EXPECT_NEAR(comets[i]->velocity.x, 0.0f, 0.1f) << what;
            expectNearRelative(comets[i]->velocity.y, 180.0f, what + " speed");
        }
    });
    EXPECT_TRUE(replay == world->server->random) << "no other draw";
}

// Per present: its scale, its speed, then its start.
TEST_F(RecurringWavesTest, PresentsDrawScaleSpeedThenStart)
{
    startWaiting();
    constexpr float kHeading = 4.5f;
    NetRandom replay;
    buildReplaying(
        [](WaveBuilder& builder) {
            return RecurringWaves::spawnWavePresents(builder, 200.0f, 500.0f, 30.0, kHeading);
        },
        replay);
    std::vector<Present*> presents = built<Present>();
    ASSERT_EQ(presents.size(), size_t(RecurringWaves::kObjectsPerWave));
    replaying([&] {
        for (size_t i = 0; i < presents.size(); ++i) {
            const std::string what = "present " + std::to_string(i);
            const float scale = 0.35f + replay.getF(0.65f);
            const float speed = 200.0f + replay.getF(300.0f);
            const float r = 500.0f * replay.getF(2.0f) - 500.0f;
            expectNearRelative(presents[i]->scale.x, scale, what + " scale");
            expectNearRelative(speedOf(presents[i]->velocity), speed, what + " speed");
            expectBorderStart(presents[i]->position, kHeading, r, what);
        }
    });
    EXPECT_TRUE(replay == world->server->random) << "no other draw";
}

// What the controller's calls take from the planet (rocks, presents) or
// the wave in the planet (lava rocks, comets): speeds, headings, counts and
// scales.
TEST_F(RecurringWavesTest, TheCallsScaleWithThePlanetOrTheWave)
{
    startWaiting();
    struct Case {
        const char* name;
        WaveContent content;
        float minSpeed, maxSpeed;  // the slowest and the fastest allowed
        float headingLow, headingHigh;
        int32_t objects;
    };
    const Case cases[] = {
        {"rocks, planet 1", [](WaveBuilder& b) { return RecurringWaves::asteroidWave(b, 1); }, 75.0f,
         75.0f + 1.5f * (250.0f / 12.0f + 100.0f), 9.0f * kPi / 8.0f, 15.0f * kPi / 8.0f, 60},
        {"rocks, planet 12", [](WaveBuilder& b) { return RecurringWaves::asteroidWave(b, 12); }, 350.0f, 875.0f,
         9.0f * kPi / 8.0f, 15.0f * kPi / 8.0f, 60},
        {"lava, wave 0", [](WaveBuilder& b) { return RecurringWaves::lavaAsteroidWave(b, 0); }, 50.0f, 200.0f, 0.0f,
         2.0f * kPi, 60},
        {"lava, wave 8", [](WaveBuilder& b) { return RecurringWaves::lavaAsteroidWave(b, 8); },
         50.0f + 2400.0f / 9.0f, 50.0f + 2400.0f / 9.0f + 1.5f * (100.0f + 2000.0f / 9.0f), 0.0f, 2.0f * kPi, 60},
        {"comets, wave 0", [](WaveBuilder& b) { return RecurringWaves::cometWave(b, 0); }, 150.0f, 150.0f,
         kPi / 2.0f, kPi / 2.0f, 20},
        {"comets, wave 8", [](WaveBuilder& b) { return RecurringWaves::cometWave(b, 8); }, 150.0f + 1600.0f / 9.0f,
         150.0f + 1600.0f / 9.0f, kPi / 2.0f, kPi / 2.0f, 37},
        {"presents, planet 0", [](WaveBuilder& b) { return RecurringWaves::presentWave(b, 0); }, 150.0f, 150.0f,
         11.0f * kPi / 8.0f, 13.0f * kPi / 8.0f, 60},
        {"presents, planet 9", [](WaveBuilder& b) { return RecurringWaves::presentWave(b, 9); }, 400.0f, 600.0f,
         11.0f * kPi / 8.0f, 13.0f * kPi / 8.0f, 60},
    };
    for (const Case& c : cases) {
        build(1, c.content);
        std::vector<Enemy*> objects;
        for (Enemy* enemy : built<Enemy>())
            if (!dynamic_cast<EnemyGroup*>(enemy))
                objects.push_back(enemy);
        EXPECT_EQ(int32_t(objects.size()), c.objects) << c.name;
        for (Enemy* object : objects) {
            Vec3 velocity;
            if (auto* rock = dynamic_cast<Asteroid*>(object))
                velocity = rock->velocity;
            else if (auto* comet = dynamic_cast<Comet*>(object))
                velocity = comet->velocity;
            else if (auto* present = dynamic_cast<Present*>(object))
                velocity = present->velocity;
            const float speed = speedOf(velocity);
            EXPECT_GE(speed, c.minSpeed * (1.0f - kRelative)) << c.name;
            EXPECT_LE(speed, c.maxSpeed * (1.0f + kRelative)) << c.name;
            float heading = std::atan2(velocity.y, velocity.x);
            if (heading < c.headingLow - 0.01f)
                heading += 2.0f * kPi;
            EXPECT_GE(heading, c.headingLow - 0.01f) << c.name;
            EXPECT_LE(heading, c.headingHigh + 0.01f) << c.name;
        }
        world->frames(2);
    }
}

// The comets' sizes shrink as planet 5's waves go on.
TEST_F(RecurringWavesTest, LaterCometsAreSmaller)
{
    startWaiting();
    const struct {
        int32_t waveInPlanet;
        float minScale, maxScale;
    } cases[] = {{0, 0.4f, 1.0f}, {4, 0.4f - 1.1f / 9.0f, 1.0f - 3.0f / 9.0f}, {8, 0.4f - 2.2f / 9.0f, 1.0f / 3.0f}};
    for (const auto& c : cases) {
        build(1, [&](WaveBuilder& b) { return RecurringWaves::cometWave(b, c.waveInPlanet); });
        for (Comet* comet : built<Comet>()) {
            EXPECT_GE(comet->scale.x, c.minScale * (1.0f - kRelative)) << c.waveInPlanet;
            EXPECT_LT(comet->scale.x, c.maxScale * (1.0f + kRelative)) << c.waveInPlanet;
        }
        world->frames(2);
    }
}

// No comet: no interval to divide the duration by, so the releaser's timer
// stays finite (zero), holds nothing and goes at once, and the wave ends.
TEST_F(RecurringWavesTest, ACometWaveWithoutCometsEndsAtOnce)
{
    startWaiting();
    for (int32_t count : {0, -3}) {
        GroupReleaser* outer = build(1, [&](WaveBuilder& b) {
            return RecurringWaves::spawnWaveComets(b, count, 0.4f, 1.0f, 12.0, 150.0f);
        });
        GroupReleaser* releaser = generatorsReleaser();
        ASSERT_NE(releaser, nullptr);
        EXPECT_EQ(releaser->releaseIntervalMin, 0.0) << count;
        EXPECT_EQ(releaser->releaseIntervalMax, 0.0) << count;
        EXPECT_EQ(releaser->heldMembers()->getFirstChild(), nullptr) << count;
        EXPECT_TRUE(goneEverywhere(outer->objectUID, 1.0)) << count;
    }
}

// A rock wave lets one rock go every quarter second from the first frame.
TEST_F(RecurringWavesTest, RocksGoOneEveryQuarterSecond)
{
    startWaiting();
    build(1, [](WaveBuilder& b) { return RecurringWaves::asteroidWave(b, 3); });
    GroupReleaser* releaser = generatorsReleaser();
    ASSERT_NE(releaser, nullptr);
    auto heldCount = [&] {
        int32_t count = 0;
        for (ChildIterator walk(releaser->heldMembers()); !walk.done(); walk.next())
            ++count;
        return count;
    };
    world->frames(int(1.0 / LockstepWorld::kFrame) + 1);
    const int32_t afterOneSecond = heldCount();
    EXPECT_GE(afterOneSecond, RecurringWaves::kObjectsPerWave - 5);
    EXPECT_LE(afterOneSecond, RecurringWaves::kObjectsPerWave - 4);
}
