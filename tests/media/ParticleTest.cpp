#include "media/FadingRenderable.h"
#include "media/GlintParticle.h"
#include "media/Quad.h"
#include "media/SparkBurst.h"
#include "media/SparkParticle.h"
#include "media/StreakParticle.h"
#include "media/Texture.h"

#include "core/GlobalRandom.h"
#include "core/ResourceManager.h"

#include "support/Angles.h"
#include "support/RenderableAlpha.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

class ParticleFixture : public testing::Test {
protected:
    ParticleFixture() { randomSeed = 12345; }

    int drawCount()
    {
        int count = 0;
        for (const std::string& call : test.device.calls)
            count += call.rfind("draw ", 0) == 0;
        test.device.calls.clear();
        return count;
    }

    // A texture whose skins are frames 0 to count - 1, each width pixels wide.
    static void addFrames(Texture& texture, int count)
    {
        while (int(texture.skins.size()) < count)
            texture.skins.push_back(new Quad);
    }

    static float distanceBetween(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

    TestGraphics<> test;
};

class FadingRenderableTest : public ParticleFixture {};
class SparkParticleTest : public ParticleFixture {};
class SparkBurstTest : public ParticleFixture {};
class StreakParticleTest : public ParticleFixture {};
class GlintParticleTest : public ParticleFixture {};

}  // namespace

TEST_F(FadingRenderableTest, WithoutFadesItIsOpaqueUntilItDies)
{
    FadingRenderable sprite;
    sprite.lifetime = 1.0;
    sprite.color = 0x00123456;
    for (int i = 0; i < 4; ++i) {
        sprite.tick(0, 0.25);
        EXPECT_EQ(sprite.color, 0xFF123456u);
        EXPECT_FALSE(sprite.bDead);
    }
    sprite.tick(0, 0.25);
    EXPECT_TRUE(sprite.bDead);
}

// Waits half a second unseen, fades in over 0.5 s, stays, fades out over the
// last second of its two, then goes.
TEST_F(FadingRenderableTest, DelayThenFadesInAndOut)
{
    Texture texture(16, 16, 0);
    FadingRenderable sprite;
    sprite.setSkin(texture.skins[0]);
    sprite.delay = 0.5;
    sprite.lifetime = 2.0;
    sprite.fadeIn = 0.5;
    sprite.fadeOut = 1.0;
    const uint32_t expected[] = {255, 127, 255, 255, 255, 191, 127, 63, 0, 0};
    const bool drawn[] = {false, true, true, true, true, true, true, true, true, true};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        sprite.tick(0, 0.25);
        EXPECT_EQ(alphaOf(sprite), expected[i]);
        test.device.calls.clear();
        sprite.render();
        EXPECT_EQ(drawCount(), drawn[i] ? 1 : 0);
        EXPECT_EQ(sprite.bDead, i == std::size(expected) - 1);
    }
}

// Rate 2 reaches the end after half a second and dies at the next tick; the
// frames play from the first to the last.
TEST_F(SparkParticleTest, FliesToItsEndPlayingItsFramesOnce)
{
    Texture frames(16, 16, 0);
    addFrames(frames, 4);
    SparkParticle spark({10, 20, 0}, kPi / 2, 100, 3, 0xFF00FF00, &frames, 2.0);
    EXPECT_TRUE(spark.bSkipVisibility);
    EXPECT_EQ(spark.scale.x, 3);
    EXPECT_EQ(spark.scale.y, 3);
    EXPECT_NEAR(spark.end.x, 10, 1e-4);
    EXPECT_FLOAT_EQ(spark.end.y, 120);

    spark.tick(0, 0.125);  // t = 0.25: eased 0.4375 of the way, frame 0
    EXPECT_FLOAT_EQ(spark.position.y, 20 + 100 * 0.4375f);
    EXPECT_EQ(spark.pSkin, frames.skins[0]);
    spark.tick(0, 0.125);  // t = 0.5: frame 1
    EXPECT_EQ(spark.pSkin, frames.skins[1]);
    spark.tick(0, 0.25);  // t = 1: at the end, last frame
    EXPECT_FLOAT_EQ(spark.position.y, 120);
    EXPECT_EQ(spark.pSkin, frames.skins[3]);
    EXPECT_FALSE(spark.bDead);
    spark.tick(0, 0.01);
    EXPECT_TRUE(spark.bDead);
}

TEST_F(SparkParticleTest, ARateThatNeverEndsEndsAtOnce)
{
    Texture frames(16, 16, 0);
    for (double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SparkParticle spark({0, 0, 0}, 0, 10, 1, 0xFFFFFFFF, &frames, rate);
        spark.tick(0, 0.01);
        EXPECT_TRUE(spark.bDead) << rate;
    }
}

// Every value comes from the global generator in a fixed order: angle,
// distance, rate, scale, then the spark's own roll. From seed 777 the draws
// are 2575 3391 40835 54639 60655, 48210 1908 51553 60436 4923, 22002 62325
// 65385 44488 27879; the numbers below are worked out from them by hand
// (a draw d is the real d / 65536).
TEST_F(SparkBurstTest, DrawsEachSparkFromTheGlobalGenerator)
{
    Texture frames(16, 16, 0);
    randomSeed = 777;
    SparkBurst burst(3, {5, 6, 0}, 50, 500, 0, 2 * kPi, 4, 10, 0xFFFFFFFF, &frames, 1.0, 2.0);

    struct Expected {
        float endX, endY;
        double rate;
        float scale, roll;
    } expected[] = {
        {-66.062234f, -11.908809f, 1.6230926513671875, 9.002349853515625f, 5.8152253f},
        {10.691122f, 68.844030f, 1.7866363525390625, 9.5330810546875f, 0.47198671f},
        {250.16586f, -404.28238f, 1.9976959228515625, 8.072998046875f, 2.6728656f},
    };
    int i = 0;
    for (KivBase* child = burst.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext), ++i) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, 3);
        auto* spark = static_cast<SparkParticle*>(child);
        EXPECT_NEAR(spark->end.x, expected[i].endX, 2e-3);
        EXPECT_NEAR(spark->end.y, expected[i].endY, 2e-3);
        EXPECT_DOUBLE_EQ(spark->rate, expected[i].rate);
        EXPECT_FLOAT_EQ(spark->scale.x, expected[i].scale);
        EXPECT_NEAR(spark->rotation.z, expected[i].roll, 1e-5);
        EXPECT_EQ(spark->frames, &frames);
    }
    EXPECT_EQ(i, 3);
}

// A full turn keeps every distance; in a half-turn cone the sparks at the
// edges travel less, by the cosine of their place in the cone.
TEST_F(SparkBurstTest, ConeEdgesTravelLess)
{
    Texture frames(16, 16, 0);
    SparkBurst round(50, {0, 0, 0}, 100, 100, 0, 2 * kPi, 1, 1, 0xFFFFFFFF, &frames, 1, 1);
    for (KivBase* c = round.getFirstChild(); c; c = static_cast<KivBase*>(c->pNext)) {
        auto* spark = static_cast<SparkParticle*>(c);
        EXPECT_NEAR(distanceBetween(spark->start, spark->end), 100, 1e-3);
    }
    SparkBurst cone(50, {0, 0, 0}, 100, 100, kPi / 2, kPi, 1, 1, 0xFFFFFFFF, &frames, 1, 1);
    for (KivBase* c = cone.getFirstChild(); c; c = static_cast<KivBase*>(c->pNext)) {
        auto* spark = static_cast<SparkParticle*>(c);
        const float angle = std::atan2(spark->end.y, spark->end.x);
        const float placeInCone = (angle - kPi / 2) / (kPi / 2);
        EXPECT_NEAR(distanceBetween(spark->start, spark->end), 100 * std::cos(placeInCone * kPi / 2), 1e-2);
        EXPECT_GE(spark->end.y, -1e-3);
    }
}

TEST_F(SparkBurstTest, GoesWithItsLastSparkAndBoundsItsCount)
{
    Texture frames(16, 16, 0);
    SparkBurst empty(0, {0, 0, 0}, 1, 2, 0, 1, 1, 1, 0xFFFFFFFF, &frames, 1, 1);
    EXPECT_EQ(empty.getFirstChild(), nullptr);
    empty.tick(0, 0.01);
    EXPECT_TRUE(empty.bDead);

    SparkBurst negative(-5, {0, 0, 0}, 1, 2, 0, 1, 1, 1, 0xFFFFFFFF, &frames, 1, 1);
    EXPECT_EQ(negative.countChildren(), 0);

    SparkBurst huge(std::numeric_limits<int32_t>::max(), {0, 0, 0}, 1, 2, 0, 1, 1, 1, 0xFFFFFFFF, &frames, 1, 1);
    EXPECT_EQ(huge.countChildren(), SparkBurst::kMaxSparks);

    // Lives of 0.1 to 0.2 seconds: all gone, and the burst with them, by 0.3 s.
    SparkBurst burst(10, {0, 0, 0}, 1, 2, 0, 1, 1, 1, 0xFFFFFFFF, &frames, 5, 10);
    int ticks = 0;
    while (!burst.bDead && ticks < 100) {
        burst.tick(0, 0.01);
        ++ticks;
    }
    EXPECT_TRUE(burst.bDead);
    EXPECT_EQ(burst.getFirstChild(), nullptr);
    EXPECT_GT(ticks, 10);
    EXPECT_LE(ticks, 22);
}

// Head and tail race outward; the streak stretches to the gap between them,
// and dies once the tail has passed the head.
TEST_F(StreakParticleTest, HeadLeadsTailFollowsAndOvertakes)
{
    Texture texture(10, 4, 0);
    StreakParticle streak(texture.skins[0], {0, 0, 0}, 0, 100, 0xFFFF0000, 1.0);
    EXPECT_EQ(streak.rotation.z, 0);
    EXPECT_TRUE(streak.bSkipVisibility);
    streak.tick(0, 0.5);
    const float head = 75;
    const float tail = 1.25f * 100 * (1 - 0.75f * 0.75f);
    EXPECT_FLOAT_EQ(streak.position.x, head);
    EXPECT_FLOAT_EQ(streak.scale.x, (head - tail) / 10);
    EXPECT_FLOAT_EQ(streak.scale.y, (head - tail) / 20);
    EXPECT_EQ(streak.scale.z, 1);
    EXPECT_FALSE(streak.bDead);
    streak.tick(0, 0.1);  // t = 0.6: still ahead
    EXPECT_FALSE(streak.bDead);
    streak.tick(0, 0.4);  // t = 1: the tail is 117 out, past the head at 100
    EXPECT_TRUE(streak.bDead);
}

TEST_F(StreakParticleTest, ZeroLengthAndZeroWidthStreaksStillEnd)
{
    Texture texture(10, 4, 0);
    Quad flat;  // a skin of no width
    struct Case {
        Skin* skin;
        float distance;
    };
    for (const Case& c : {Case{texture.skins[0], 0.0f}, Case{&flat, 100.0f}}) {
        StreakParticle streak(c.skin, {0, 0, 0}, 1, c.distance, 0xFFFFFFFF, 1.0);
        int ticks = 0;
        while (!streak.bDead && ticks < 1000) {
            streak.tick(0, 0.01);
            ++ticks;
            ASSERT_TRUE(std::isfinite(streak.scale.x));
        }
        EXPECT_LE(ticks, 126);
        EXPECT_EQ(streak.scale.y, 0.25f);
    }
}

TEST_F(GlintParticleTest, SpinsOutwardAndShrinksToNothing)
{
    Texture glint(8, 8, 0);
    ResourceManager resources;
    resources.addResource(glint.skins[0], u"glint:0");
    randomSeed = 99;
    const auto firstSpin = float(((99u * 214013u + 2531011u) >> 16) / 65536.0 * 2 * std::numbers::pi);

    GlintParticle particle({0, 0, 0}, kPi, 40, 0xFFFFFF00, 2.0);
    EXPECT_EQ(particle.pSkin, glint.skins[0]);
    EXPECT_FLOAT_EQ(particle.spin, firstSpin);
    EXPECT_FLOAT_EQ(particle.end.x, -40);

    particle.tick(0, 0.25);  // t = 0.5
    EXPECT_FLOAT_EQ(particle.scale.x, 1.5f - 1.5f * 0.25f);
    EXPECT_FLOAT_EQ(particle.scale.y, particle.scale.x);
    EXPECT_FLOAT_EQ(particle.position.x, -40 * 0.75f);
    EXPECT_FLOAT_EQ(particle.spin, firstSpin + 4 * 0.25f * 2);
    EXPECT_FLOAT_EQ(particle.rotation.z, particle.spin);
    particle.tick(0, 0.25);  // t = 1: gone to nothing
    EXPECT_FLOAT_EQ(particle.scale.x, 0);
    EXPECT_FALSE(particle.bDead);
    particle.tick(0, 0.01);
    EXPECT_TRUE(particle.bDead);
}
