// The shape waves: geometry (triangles of six birds), square dancing
// (blocks of columns x rows) and huddle (rings of birds turning on the
// spot), each a rank that keeps a few shapes in play and holds the rest.
// Numbers worked out by hand on the 800 x 480 screen (half sizes 400 and
// 240, a quarter width of 200).

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "flow/FormationGroupWander.h"
#include "flow/GeometryWaves.h"
#include "text/Language.h"
#include "world/AngleWrap.h"
#include "world/SpinMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// The skins of a call's shapes in turn.
constexpr int32_t kShapeSkins[] = {0, 3, 6, 9, 12, 15, 18, 21, 1, 4, 7, 10, 13};

class ShapeWaveWorld : public WaveWorld {
protected:
    // The rank the wave's releaser holds.
    FormationGroup* rank(GroupReleaser& releaser)
    {
        return dynamic_cast<FormationGroup*>(releaser.heldMembers()->getFirstChild());
    }
    // The shapes the rank still holds, in hand-over order.
    template <class T>
    std::vector<T*> heldShapes(GroupReleaser& releaser)
    {
        FormationGroup* shapes = rank(releaser);
        return shapes ? childrenOf<T>(shapes->heldMembers()) : std::vector<T*>{};
    }
    // Every bird of a shape: upright, of the shape's skin (unless golden),
    // flying in at the rate to end in its place in the shape.
    static void expectShapeBird(const Zorbel& bird, int32_t skin, float rate, const std::string& what)
    {
        EXPECT_TRUE(bird.bUpright) << what;
        if (bird.skinEnum != Zorbel::kSpecialSkin) {
            EXPECT_EQ(bird.skinEnum, skin) << what;
        }
        BezierMotion* way = entryOf(bird);
        ASSERT_NE(way, nullptr) << what;
        EXPECT_EQ(way->speed, rate) << what;
        EXPECT_TRUE(way->bSpeedIsRate) << what;
        EXPECT_EQ(way->endFactor, 1.0f) << what;
    }
    // A roaming shape's box and speed, its start of the three across the
    // top, its drawn turn.
    static void expectRoaming(FormationGroupWander& shape, int32_t g, float speed, float maxY)
    {
        const std::string what = "shape " + std::to_string(g);
        EXPECT_EQ(shape.speed, speed) << what;
        EXPECT_FALSE(shape.bSpeedIsRate) << what;
        EXPECT_EQ(shape.handleLength, 200.0f) << what;
        EXPECT_EQ(shape.minX, -320.0f) << what;
        EXPECT_EQ(shape.maxX, 320.0f) << what;
        EXPECT_NEAR(shape.minY, -24.0f, 1e-4f) << what;
        EXPECT_NEAR(shape.maxY, maxY, 1e-4f) << what;
        const AttachNode& node = *shape.attachNode();
        EXPECT_EQ(node.localPosition.x, -300.0f + 300.0f * float(g % 3)) << what;
        EXPECT_EQ(node.localPosition.y, 120.0f) << what;
        EXPECT_EQ(node.attachFactor, 0.0f) << what;
        EXPECT_GE(node.localAngle, 0.0f) << what;
        EXPECT_LT(node.localAngle, kTwoPi) << what;
    }
    // Builds the content as the wave build call does and reports whether the
    // empty wave is gone everywhere at once.
    bool endsAtOnce(const WaveContent& content)
    {
        const int32_t uid = build(13, content)->objectUID;
        EXPECT_EQ(leafEnemies(), 0);
        return goneEverywhere(uid, 2.0);
    }
};

class GeometryWaveTest : public ShapeWaveWorld {};
class SquareDancingWaveTest : public ShapeWaveWorld {};
class HuddleWaveTest : public ShapeWaveWorld {};

}  // namespace

// Each row of the wave table: its shapes, the shapes in play and the birds.
TEST_F(GeometryWaveTest, CountsTheShapesAndBirdsOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        const char* generator;
        int32_t shapes;
        int32_t maxActive;
        int32_t birds;
    } cases[] = {
        {13, "Geometry", 10, 3, 60},        {103, "Geometry", 12, 5, 72},       {28, "SquareDancing", 10, 3, 90},
        {58, "SquareDancing", 10, 3, 120},  {102, "SquareDancing", 10, 3, 120}, {118, "SquareDancing", 10, 3, 200},
        {22, "Huddle", 10, 3, 50},          {38, "Huddle", 11, 3, 66},          {63, "Huddle", 12, 3, 84},
    };
    for (const auto& c : cases) {
        GroupReleaser* releaser = build(c.wave);
        FormationGroup* shapes = rank(*releaser);
        ASSERT_NE(shapes, nullptr) << "wave " << c.wave;
        EXPECT_EQ(std::string(server()->waveGeneratorName), c.generator) << "wave " << c.wave;
        EXPECT_EQ(shapes->maxActive, c.maxActive) << "wave " << c.wave;
        EXPECT_EQ(shapes->heldMembers()->countChildren(), c.shapes) << "wave " << c.wave;
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
        EXPECT_EQ(int32_t(built<Zorbel>().size()), c.birds) << "wave " << c.wave;
    }
}

// "Wave n" on line 1 and the generator's title on line 2, on the clients.
TEST_F(GeometryWaveTest, EachShowsTheWaveNumberAndItsTitle)
{
    startWaiting();
    const struct {
        int32_t wave;
        StringId title;
    } cases[] = {{13, STR_WAVEGEOMETRY}, {28, STR_WAVESQUAREDANCING}, {22, STR_WAVEHUDDLE}};
    for (const auto& c : cases) {
        build(c.wave);
        world->frames(5);
        EXPECT_EQ(shownLetters(*client(), 1), waveLine(c.wave)) << "wave " << c.wave;
        EXPECT_EQ(shownLetters(*client(), 2), english(c.title)) << "wave " << c.wave;
    }
}

// Each triangle roams the box x -320..320, y -24..180 at 100 pixels a
// second, starting at x -300, 0, 300 in turn, 120 up, turned by its own
// angle; its birds in rows of 1, 2 and 3, each flying down from above the
// screen in 2 s.
TEST_F(GeometryWaveTest, BuildsRoamingTrianglesOfSixBirds)
{
    startWaiting();
    std::vector<FormationGroupWander*> triangles = heldShapes<FormationGroupWander>(*build(13));
    ASSERT_EQ(triangles.size(), 10u);
    std::set<float> angles;
    for (size_t g = 0; g < triangles.size(); ++g) {
        ASSERT_NE(triangles[g], nullptr);
        expectRoaming(*triangles[g], int32_t(g), 100.0f, 180.0f);
        angles.insert(triangles[g]->attachNode()->localAngle);
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(triangles[g]);
        ASSERT_EQ(birds.size(), 6u);
        const PathExpectation ways[6][2] = {
            {{0.0f, 360.0f, 0.0f, -200.0f}, {0.0f, 60.0f, 0.0f, 200.0f}},
            {{-200.0f, 264.0f, 0.0f, -200.0f}, {-40.0f, 0.0f, 0.0f, 200.0f}},
            {{200.0f, 264.0f, 0.0f, -200.0f}, {40.0f, 0.0f, 0.0f, 200.0f}},
            {{-440.0f, 264.0f, 0.0f, -200.0f}, {-80.0f, -60.0f, 0.0f, 200.0f}},
            {{0.0f, 264.0f, 0.0f, -200.0f}, {0.0f, -60.0f, 0.0f, 200.0f}},
            {{440.0f, 264.0f, 0.0f, -200.0f}, {80.0f, -60.0f, 0.0f, 200.0f}},
        };
        for (size_t b = 0; b < 6; ++b) {
            const std::string what = "shape " + std::to_string(g) + " bird " + std::to_string(b);
            expectShapeBird(*birds[b], kShapeSkins[g], 0.5f, what);
            BezierMotion* way = entryOf(*birds[b]);
            ASSERT_NE(way, nullptr);
            expectPath(*way, {ways[b][0], ways[b][1]}, what);
        }
    }
    EXPECT_EQ(angles.size(), 10u) << "each triangle its own turn";
}

// The skin of each shape goes up by three and, past 21, back to 1: the
// golden skin is never chosen.
TEST_F(GeometryWaveTest, TheShapeSkinSkipsTheGoldenOne)
{
    const struct {
        int32_t skin;
        int32_t next;
    } steps[] = {{0, 3}, {18, 21}, {21, 1}, {22, 1}, {23, 1}, {1, 4}, {19, 22}};
    for (const auto& step : steps)
        EXPECT_EQ(GeometryWaves::nextShapeSkin(step.skin), step.next) << "after " << step.skin;

    startWaiting();
    std::vector<FormationGroupWander*> triangles = heldShapes<FormationGroupWander>(*build(103));
    ASSERT_EQ(triangles.size(), 12u);
    for (size_t g = 0; g < triangles.size(); ++g)
        for (Zorbel* bird : childrenOf<Zorbel>(triangles[g]))
            if (bird->skinEnum != Zorbel::kSpecialSkin) {
                EXPECT_EQ(bird->skinEnum, kShapeSkins[g]) << "shape " << g;
            }
}

// Three triangles in play; the fourth enters only once every bird of one of
// them has been shot.
TEST_F(GeometryWaveTest, TheNextTriangleEntersOnlyWhenOneIsShotDown)
{
    startWaiting();
    GroupReleaser* releaser = build(13);
    FormationGroup* shapes = rank(*releaser);
    std::vector<FormationGroupWander*> triangles = heldShapes<FormationGroupWander>(*releaser);
    ASSERT_EQ(triangles.size(), 10u);
    world->frames(300);
    for (size_t g = 0; g < 3; ++g)
        EXPECT_EQ(triangles[g]->getParent(), shapes) << "shape " << g;
    EXPECT_EQ(triangles[3]->getParent(), shapes->heldMembers());
    std::vector<Zorbel*> birds = childrenOf<Zorbel>(triangles[1]);
    world->asServer([&] {
        for (size_t b = 0; b + 1 < birds.size(); ++b)
            birds[b]->destroy();
    });
    world->frames(30);
    EXPECT_EQ(triangles[3]->getParent(), shapes->heldMembers()) << "one bird is left";
    world->asServer([&] { birds.back()->destroy(); });
    ASSERT_TRUE(world->runUntil([&] { return triangles[3]->getParent() == shapes; }, 1.0));
    EXPECT_EQ(triangles[4]->getParent(), shapes->heldMembers());
    EXPECT_EQ(membershipReportSettled(), "");
}

// No shapes, or shapes without birds: the wave is over at once.
TEST_F(GeometryWaveTest, EmptyShapeWavesEndAtOnce)
{
    const struct {
        const char* what;
        WaveContent content;
    } cases[] = {
        {"no triangles", [](WaveBuilder& b) -> Enemy* { return GeometryWaves::spawnWaveGeometry(b, 0, 3, 100.0f); }},
        {"fewer than none", [](WaveBuilder& b) -> Enemy* { return GeometryWaves::spawnWaveGeometry(b, -2, 3, 100.0f); }},
        {"no huddles", [](WaveBuilder& b) -> Enemy* { return GeometryWaves::spawnWaveHuddle(b, 0, 5, 50.0f); }},
        {"empty huddles", [](WaveBuilder& b) -> Enemy* { return GeometryWaves::spawnWaveHuddle(b, 2, 0, 50.0f); }},
        {"empty blocks", [](WaveBuilder& b) -> Enemy* { return GeometryWaves::spawnWaveSquareDancing(b, 0, 3, 100.0f); }},
    };
    for (const auto& c : cases) {
        startWaiting();
        EXPECT_TRUE(endsAtOnce(c.content)) << c.what;
    }
}

// Every machine builds and plays the same triangles; also over a bad line
// with a machine that joins late.
TEST_F(GeometryWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(13, 5.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(103, 4.0), "");
}

// Wave 102's blocks of 6 x 2 and wave 118's of 4 x 5: columns 40 c / (c -
// 1) apart, rows 40 r / (r - 1) apart, centred; each bird enters from
// above the screen along a diagonal, the upper rows higher up, in about
// 2.86 s; the blocks roam up to y 228 at 150 pixels a second.
TEST_F(SquareDancingWaveTest, BuildsBlocksCentredOnTheirShape)
{
    startWaiting();
    const struct {
        int32_t wave;
        size_t bird;
        PathExpectation entry;
        PathExpectation place;
    } cases[] = {
        // 6 x 2: fc = -1, -0.6, -0.2, 0.2, 0.6, 1; rows at +40 and -40.
        {102, 0, {0.0f, 464.0f, 0.0f, 0.0f}, {-120.0f, 40.0f, 200.0f, 0.0f}},
        {102, 2, {160.0f, 464.0f, 0.0f, 0.0f}, {-24.0f, 40.0f, 40.0f, 0.0f}},
        {102, 5, {400.0f, 464.0f, 0.0f, 0.0f}, {120.0f, 40.0f, -200.0f, 0.0f}},
        {102, 6, {-400.0f, 364.0f, 0.0f, 0.0f}, {-120.0f, -40.0f, 200.0f, 0.0f}},
        {102, 10, {-80.0f, 364.0f, 0.0f, 0.0f}, {72.0f, -40.0f, -120.0f, 0.0f}},
        // 4 x 5: fc = -1, -1/3, 1/3, 1; fr = 1, 0.5, 0, -0.5, -1.
        {118, 0, {0.0f, 764.0f, 0.0f, 0.0f}, {-80.0f, 100.0f, 200.0f, 0.0f}},
        {118, 7, {300.0f, 664.0f, 0.0f, 0.0f}, {80.0f, 50.0f, -200.0f, 0.0f}},
        {118, 10, {66.667f, 564.0f, 0.0f, 0.0f}, {26.667f, 0.0f, -66.667f, 0.0f}},
        {118, 19, {0.0f, 364.0f, 0.0f, 0.0f}, {80.0f, -100.0f, -200.0f, 0.0f}},
    };
    int32_t builtWave = -1;
    std::vector<FormationGroupWander*> blocks;
    for (const auto& c : cases) {
        if (c.wave != builtWave) {
            blocks = heldShapes<FormationGroupWander>(*build(c.wave));
            builtWave = c.wave;
            ASSERT_EQ(blocks.size(), 10u);
            for (size_t g = 0; g < blocks.size(); ++g)
                expectRoaming(*blocks[g], int32_t(g), 150.0f, 228.0f);
        }
        for (size_t g : {size_t(0), size_t(9)}) {
            std::vector<Zorbel*> birds = childrenOf<Zorbel>(blocks[g]);
            ASSERT_LT(c.bird, birds.size());
            const std::string what =
                "wave " + std::to_string(c.wave) + " block " + std::to_string(g) + " bird " + std::to_string(c.bird);
            expectShapeBird(*birds[c.bird], kShapeSkins[g], 0.35f, what);
            expectPath(*entryOf(*birds[c.bird]), {c.entry, c.place}, what);
        }
    }
}

// A single column or row would spread its birds over no width: it stands
// on the block's centre line instead; a single bird sits in the middle.
TEST_F(SquareDancingWaveTest, ASingleRowOrColumnStandsOnTheCentreLine)
{
    startWaiting();
    const struct {
        int32_t columns;
        int32_t rows;
        std::vector<PathExpectation> entries;
        std::vector<PathExpectation> places;
    } cases[] = {
        {1, 3,
         {{200.0f, 564.0f, 0.0f, 0.0f}, {0.0f, 464.0f, 0.0f, 0.0f}, {-200.0f, 364.0f, 0.0f, 0.0f}},
         {{0.0f, 60.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -60.0f, 0.0f, 0.0f}}},
        {3, 1,
         {{-200.0f, 364.0f, 0.0f, 0.0f}, {0.0f, 364.0f, 0.0f, 0.0f}, {200.0f, 364.0f, 0.0f, 0.0f}},
         {{-60.0f, 0.0f, 200.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {60.0f, 0.0f, -200.0f, 0.0f}}},
        {1, 1, {{0.0f, 364.0f, 0.0f, 0.0f}}, {{0.0f, 0.0f, 0.0f, 0.0f}}},
    };
    for (const auto& c : cases) {
        const int32_t columns = c.columns, rows = c.rows;
        std::vector<FormationGroupWander*> blocks =
            heldShapes<FormationGroupWander>(*build(28, [columns, rows](WaveBuilder& b) -> Enemy* {
                return GeometryWaves::spawnWaveSquareDancing(b, columns, rows, 100.0f);
            }));
        ASSERT_EQ(blocks.size(), 10u);
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(blocks[0]);
        ASSERT_EQ(birds.size(), c.entries.size());
        for (size_t b = 0; b < birds.size(); ++b)
            expectPath(*entryOf(*birds[b]), {c.entries[b], c.places[b]},
                       std::to_string(columns) + " x " + std::to_string(rows) + " bird " + std::to_string(b));
    }
}

// Every machine builds and plays the same blocks; the busiest wave also
// over a bad line with a machine that joins late.
TEST_F(SquareDancingWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(28, 5.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(118, 4.0), "");
}

// Wave 22: huddles of five birds on a ring of 50 around a point in x
// -300..300, y -60..180, turning at half a radian a second from angle 0.
// With five birds half is 2: the entry points run x = 220, 0, -220, then
// -73.3, 73.3, 264 up; the places stand every 72 degrees from angle 0,
// each arriving heading outwards.
TEST_F(HuddleWaveTest, BuildsTurningRingsOfBirds)
{
    startWaiting();
    std::vector<EnemyGroup*> huddles = heldShapes<EnemyGroup>(*build(22));
    ASSERT_EQ(huddles.size(), 10u);
    std::set<std::pair<float, float>> centres;
    for (size_t g = 0; g < huddles.size(); ++g) {
        ASSERT_NE(huddles[g], nullptr);
        const AttachNode& node = *huddles[g]->attachNode();
        EXPECT_GE(node.localPosition.x, -300.0f);
        EXPECT_LT(node.localPosition.x, 300.0f);
        EXPECT_GE(node.localPosition.y, -60.0f);
        EXPECT_LT(node.localPosition.y, 180.0f);
        EXPECT_EQ(node.localAngle, 0.0f);
        EXPECT_EQ(node.attachFactor, 0.0f);
        centres.insert({node.localPosition.x, node.localPosition.y});
        std::vector<MotionController*> motions = motionsOf(*huddles[g]);
        ASSERT_EQ(motions.size(), 1u);
        auto* turn = dynamic_cast<SpinMotion*>(motions[0]);
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(turn->spinRate, 0.5f);
        EXPECT_EQ(turn->angle, 0.0f);
    }
    EXPECT_EQ(centres.size(), 10u) << "each huddle its own place";

    const PathExpectation ways[5][2] = {
        {{220.0f, 264.0f, 220.0f, -200.0f}, {50.0f, 0.0f, -200.0f, 0.0f}},
        {{0.0f, 264.0f, 0.0f, -200.0f}, {15.451f, 47.553f, -61.803f, -190.211f}},
        {{-220.0f, 264.0f, -220.0f, -200.0f}, {-40.451f, 29.389f, 161.803f, -117.557f}},
        {{-73.333f, 264.0f, -73.333f, -200.0f}, {-40.451f, -29.389f, 161.803f, 117.557f}},
        {{73.333f, 264.0f, 73.333f, -200.0f}, {15.451f, -47.553f, -61.803f, 190.211f}},
    };
    for (size_t g : {size_t(0), size_t(8)}) {
        std::vector<Zorbel*> birds = childrenOf<Zorbel>(huddles[g]);
        ASSERT_EQ(birds.size(), 5u);
        for (size_t b = 0; b < 5; ++b) {
            const std::string what = "huddle " + std::to_string(g) + " bird " + std::to_string(b);
            expectShapeBird(*birds[b], kShapeSkins[g], 0.35f, what);
            expectPath(*entryOf(*birds[b]), {ways[b][0], ways[b][1]}, what);
        }
    }
}

// A ring of one: its bird stands on the ring at angle 0 and, the second
// half being all of it, enters from the left.
TEST_F(HuddleWaveTest, ARingOfOneStandsAtAngleZero)
{
    startWaiting();
    std::vector<EnemyGroup*> huddles = heldShapes<EnemyGroup>(*build(22, [](WaveBuilder& b) -> Enemy* {
        return GeometryWaves::spawnWaveHuddle(b, 1, 1, 50.0f);
    }));
    ASSERT_EQ(huddles.size(), 1u);
    std::vector<Zorbel*> birds = childrenOf<Zorbel>(huddles[0]);
    ASSERT_EQ(birds.size(), 1u);
    expectPath(*entryOf(*birds[0]), {{-220.0f, 264.0f, -220.0f, -200.0f}, {50.0f, 0.0f, -200.0f, 0.0f}}, "bird");
}

// Three huddles in play at once, every bird of each flying in together;
// the rest held.
TEST_F(HuddleWaveTest, ThreeHuddlesFlyInAtOnce)
{
    startWaiting();
    GroupReleaser* releaser = build(38);
    FormationGroup* shapes = rank(*releaser);
    std::vector<EnemyGroup*> huddles = heldShapes<EnemyGroup>(*releaser);
    ASSERT_EQ(huddles.size(), 11u);
    world->frames(50);
    EXPECT_EQ(shapes->countChildren(), 3);
    EXPECT_EQ(shapes->heldMembers()->countChildren(), 8);
    for (size_t g = 0; g < 3; ++g)
        for (Zorbel* bird : childrenOf<Zorbel>(huddles[g])) {
            EXPECT_FALSE(bird->bUntouchable) << "huddle " << g;
            EXPECT_GT(bird->attachNode()->attachFactor, 0.0f) << "huddle " << g << ": on its way in";
        }
    EXPECT_EQ(membershipReportSettled(), "");
}

// Every machine builds and plays the same huddles; also over a bad line
// with a machine that joins late.
TEST_F(HuddleWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    EXPECT_EQ(playInLockstep(22, 5.0), "");
    EXPECT_EQ(playOverABadLineWithALateJoiner(63, 4.0), "");
}
