// The Zorbel wave: rows of one to four birds, one row per interval, sink
// straight down from 1.1 half heights above the centre to as far below it;
// row i of n has the phase span i / (n - 1), its centre at 0.8 half widths
// times the phase's cosine and 3.2 |sine| + 1 birds 70 pixels apart, each
// turned to the phase plus pi. Numbers worked out by hand on the 800 x 480
// screen (half sizes 400 and 240).

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/ZorbelWaves.h"
#include "support/Angles.h"
#include "text/Language.h"
#include "world/LinearMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class ZorbelWaveTest : public WaveWorld {
protected:
    // What the generator returned, while the wave still holds it.
    static GroupReleaser* rowReleaser(GroupReleaser& wave)
    {
        return dynamic_cast<GroupReleaser*>(wave.heldMembers()->getFirstChild());
    }
    // The rows it holds, in the order they enter.
    static std::vector<EnemyGroup*> rowsOf(GroupReleaser& wave)
    {
        GroupReleaser* rows = rowReleaser(wave);
        return rows ? childrenOf<EnemyGroup>(rows->heldMembers()) : std::vector<EnemyGroup*>{};
    }
    GroupReleaser* buildRows(int32_t rows, float span, float interval, float speed)
    {
        return build(62, [=](WaveBuilder& builder) -> Enemy* {
            return ZorbelWaves::spawnWaveZorbelWave(builder, rows, span, interval, speed);
        });
    }
};

}  // namespace

// Wave 62 has 25 rows over two and a half turns, wave 88 40 rows over one
// turn; the row lengths summed by hand from the sines.
TEST_F(ZorbelWaveTest, CountsTheBirdsOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t birds;
    } cases[] = {{62, 65}, {88, 102}};
    for (const auto& c : cases) {
        build(c.wave);
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
        EXPECT_STREQ(server()->waveGeneratorName, "ZorbelWave");
    }
}

// "Wave 62" on line 1 and the title on line 2, on the clients only.
TEST_F(ZorbelWaveTest, ShowsItsTitle)
{
    startWaiting();
    build(62);
    world->frames(5);
    EXPECT_EQ(shownLetters(*client(), 1), u"Wave 62");
    EXPECT_EQ(shownLetters(*client(), 2), english(STR_WAVEZORBELWAVE));
    EXPECT_EQ(shownLetters(*server(), 2), u"");
}

// Five rows over one turn: the phases 0, pi/2, pi, 3 pi/2 and 2 pi put
// single birds at the sides and four-bird rows in the middle. Each row
// waits above the top edge in screen placement, sinks at its speed to as
// far below and ends there; its birds sit in it, upright, fully attached.
TEST_F(ZorbelWaveTest, BuildsRowsSwingingFromSideToSide)
{
    startWaiting();
    GroupReleaser& wave = *buildRows(5, 2.0f * kPi, 1.0f, 75.0f);
    GroupReleaser* releaser = rowReleaser(wave);
    ASSERT_NE(releaser, nullptr);
    std::vector<EnemyGroup*> rows = rowsOf(wave);
    EXPECT_EQ(releaser->releaseCountdown, 0.0);
    EXPECT_EQ(releaser->releaseIntervalMin, 1.0);
    EXPECT_EQ(releaser->releaseIntervalMax, 1.0);
    const struct {
        float x;
        std::vector<float> offsets;
    } cases[] = {
        {320.0f, {0.0f}},
        {0.0f, {-105.0f, -35.0f, 35.0f, 105.0f}},
        {-320.0f, {0.0f}},
        {0.0f, {-105.0f, -35.0f, 35.0f, 105.0f}},
        {320.0f, {0.0f}},
    };
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string what = "row " + std::to_string(i);
        const float phase = 2.0f * kPi * float(i) / 4.0f;
        AttachNode& node = *rows[i]->attachNode();
        EXPECT_NEAR(node.localPosition.x, cases[i].x, 0.01f) << what;
        EXPECT_EQ(node.localPosition.y, 264.0f) << what;
        EXPECT_EQ(node.localAngle, 0.0f) << what;
        EXPECT_EQ(node.attachFactor, 0.0f) << what;
        EXPECT_TRUE(node.bRemoveOwnerWhenDone) << what;
        EXPECT_TRUE(rows[i]->bEndWhenEmpty) << what;
        EXPECT_TRUE(rows[i]->bOrderBonus) << what;
        std::vector<MotionController*> motions = motionsOf(*rows[i]);
        ASSERT_EQ(motions.size(), 1u) << what;
        auto* sink = dynamic_cast<LinearMotion*>(motions[0]);
        ASSERT_NE(sink, nullptr) << what;
        EXPECT_EQ(sink->speed, 75.0f) << what;
        EXPECT_FALSE(sink->bSpeedIsRate) << what;
        EXPECT_NEAR(sink->target.x, cases[i].x, 0.01f) << what;
        EXPECT_EQ(sink->target.y, -264.0f) << what;
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(rows[i]);
        ASSERT_EQ(birds.size(), cases[i].offsets.size()) << what;
        for (size_t j = 0; j < birds.size(); ++j) {
            ASSERT_NE(birds[j], nullptr) << what;
            AttachNode& place = *birds[j]->attachNode();
            EXPECT_EQ(place.localPosition.x, cases[i].offsets[j]) << what << " bird " << j;
            EXPECT_EQ(place.localPosition.y, 0.0f) << what << " bird " << j;
            EXPECT_NEAR(place.localAngle, phase + kPi, 1e-5f) << what << " bird " << j;
            EXPECT_EQ(place.attachFactor, 1.0f) << what << " bird " << j;
            EXPECT_TRUE(birds[j]->bUpright) << what << " bird " << j;
            EXPECT_TRUE(motionsOf(*birds[j]).empty()) << what << " bird " << j;
        }
    }
}

// Wave 62's first row (phase 0) is a single bird at 0.8 half widths; its
// second row (phase 5 pi / 48) has two birds.
TEST_F(ZorbelWaveTest, TheFirstRowsOfWaveSixtyTwo)
{
    startWaiting();
    std::vector<EnemyGroup*> rows = rowsOf(*build(62));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0]->attachNode()->localPosition.x, 320.0f);
    EXPECT_EQ(childrenOf<Zorbel>(rows[0]).size(), 1u);
    EXPECT_NEAR(rows[1]->attachNode()->localPosition.x, 320.0f * std::cos(5.0f * kPi / 48.0f), 0.01f);
    EXPECT_EQ(childrenOf<Zorbel>(rows[1]).size(), 2u);
}

// A single row has no spread of phases to divide (it would be 0 / 0): it
// sinks down the middle with four birds. No rows at all is an empty wave
// that ends at once.
TEST_F(ZorbelWaveTest, ASingleRowSinksDownTheMiddleAndNoRowsEndAtOnce)
{
    startWaiting();
    std::vector<EnemyGroup*> rows = rowsOf(*buildRows(1, 2.5f * kPi, 1.0f, 75.0f));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0]->attachNode()->localPosition.x, 0.0f, 0.01f);
    std::vector<Zorbel*> birds = childrenOf<Zorbel>(rows[0]);
    ASSERT_EQ(birds.size(), 4u);
    EXPECT_EQ(birds[0]->attachNode()->localPosition.x, -105.0f);
    EXPECT_NEAR(birds[0]->attachNode()->localAngle, 1.5f * kPi, 1e-5f);

    const int32_t uid = buildRows(0, 2.5f * kPi, 1.0f, 75.0f)->objectUID;
    EXPECT_EQ(leafEnemies(), 0);
    EXPECT_TRUE(goneEverywhere(uid, 1.0));
}

// Rows enter one per interval and sink side by side, 70 pixels apart; a
// row that reaches the bottom ends on every machine together with the
// birds still in it.
TEST_F(ZorbelWaveTest, RowsSinkAndEndBelowTheBottomWithTheirBirds)
{
    startWaiting();
    // Two rows at phases 0 and pi/2: one bird at x 320, then four round 0.
    GroupReleaser& wave = *buildRows(2, 0.5f * kPi, 0.5f, 600.0f);
    GroupReleaser* releaser = rowReleaser(wave);
    std::vector<EnemyGroup*> rows = rowsOf(wave);
    ASSERT_EQ(rows.size(), 2u);
    const int32_t firstRow = rows[0]->objectUID;
    const int32_t secondRow = rows[1]->objectUID;
    std::vector<Zorbel*> birds = childrenOf<Zorbel>(rows[1]);
    ASSERT_EQ(birds.size(), 4u);
    const int32_t lastBird = birds[3]->objectUID;
    ASSERT_TRUE(world->runUntil([&] { return rows[1]->getParent() == releaser; }, 1.0));
    EXPECT_NE(world->server->findObject(uint32_t(firstRow)), nullptr) << "the first row is still falling";
    world->frames(10);
    const float rowY = birds[0]->attachNode()->position.y;
    EXPECT_LT(rowY, 264.0f) << "falling";
    for (size_t j = 1; j < birds.size(); ++j) {
        EXPECT_NEAR(birds[j]->attachNode()->position.x - birds[j - 1]->attachNode()->position.x, 70.0f, 0.01f);
        EXPECT_NEAR(birds[j]->attachNode()->position.y, rowY, 0.01f);
    }
    // 528 pixels at 600 a second.
    EXPECT_TRUE(goneEverywhere(firstRow, 1.0));
    EXPECT_TRUE(goneEverywhere(secondRow, 1.0));
    EXPECT_TRUE(goneEverywhere(lastBird, 0.1)) << "its birds go with it";
    EXPECT_EQ(world->settle(), "");
}

// Every machine builds and plays the same rows; also over a bad line with
// a machine that joins late.
TEST_F(ZorbelWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(62, 5.0), "");
    EXPECT_EQ(playInLockstep(88, 2.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(88, 3.0), "");
}
