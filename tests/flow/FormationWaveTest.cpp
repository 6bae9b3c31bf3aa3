// The formation waves of every planet, built by the controller's wave
// selection: the classic invasion (a planet's first wave), the double wave
// (its fourth) and the treble wave (its seventh). Counts, titles, the grid,
// the ways in and the sway, against numbers worked out by hand on the 800 x
// 480 screen (half sizes 400 and 240); refills; every machine alike.

#include "WaveWorld.h"

#include "enemies/Zorbel.h"
#include "flow/FormationGroup.h"
#include "text/Language.h"
#include "world/LinearMotion.h"

#include <gtest/gtest.h>

namespace {

// A bird's skin: the one asked for, unless it drew the golden one.
void expectSkin(const Zorbel& bird, int32_t skin)
{
    if (bird.skinEnum != Zorbel::kSpecialSkin) {
        EXPECT_EQ(bird.skinEnum, skin);
    }
}

class FormationWaveTest : public WaveWorld {
protected:
    // The grid's group: the member the wave's releaser holds.
    EnemyGroup* grid(GroupReleaser& releaser)
    {
        return dynamic_cast<EnemyGroup*>(releaser.heldMembers()->getFirstChild());
    }
    // Its members, in the order they joined.
    template <class T>
    std::vector<T*> membersOf(KivBase& group)
    {
        std::vector<T*> found;
        for (ChildIterator walk(&group); !walk.done(); walk.next())
            found.push_back(dynamic_cast<T*>(walk.current()));
        return found;
    }
    template <class T>
    std::vector<T*> heldBy(EnemyGroup& group)
    {
        return membersOf<T>(*group.heldMembers());
    }

    void expectSway(EnemyGroup& group, float firstX)
    {
        EXPECT_TRUE(group.attachNode()->bLoop);
        std::vector<MotionController*> moves = motionsOf(group);
        ASSERT_EQ(moves.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            auto* move = dynamic_cast<LinearMotion*>(moves[i]);
            ASSERT_NE(move, nullptr);
            EXPECT_EQ(move->target.x, i == 0 ? firstX : -firstX);
            EXPECT_EQ(move->target.y, 0.0f);
            EXPECT_EQ(move->speed, 25.0f);
            EXPECT_FALSE(move->bSpeedIsRate);
        }
    }
};

}  // namespace

// Each wave's birds, and the planet's skins: 24 slots filled once, 8 a row
// twice, 3 a column three times.
TEST_F(FormationWaveTest, CountsTheBirdsOfEachWave)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t birds;
    } cases[] = {{1, 24}, {4, 48}, {7, 72}, {11, 24}, {14, 48}, {117, 72}};
    for (const auto& c : cases) {
        build(c.wave);
        EXPECT_EQ(leafEnemies(), c.birds) << "wave " << c.wave;
        EXPECT_EQ(int32_t(built<Zorbel>().size()), c.birds) << "wave " << c.wave;
    }
}

// The titles: planet 1 has its own lines; elsewhere "Wave %d" on line 1 and
// the wave's name, by planet for the double and treble waves, on line 2.
TEST_F(FormationWaveTest, ShowsTheTitlesOfThePlanet)
{
    startWaiting();
    const struct {
        int32_t wave;
        const char16_t* line1;  // null where the line is left alone
        StringId line2;
        StringId line3;
    } cases[] = {
        {1, nullptr, STR_WAVESOBEGINS, StringId(0)},
        {4, nullptr, StringId(STR_WAVEDOUBLE0 + 1), STR_WAVEDOUBLEB},
        {7, nullptr, StringId(STR_WAVETREBLE0 + 1), STR_WAVETREBLEB},
        {11, u"Wave 11", STR_WAVECLASSICINVASION, StringId(0)},
        {14, u"Wave 14", StringId(STR_WAVEDOUBLE0 + 2), StringId(0)},
        {77, u"Wave 77", StringId(STR_WAVETREBLE0 + 8 % 6), StringId(0)},
    };
    for (const auto& c : cases) {
        build(c.wave);
        world->frames(5);
        if (c.line1) {
            EXPECT_EQ(shownLetters(*client(), 1), c.line1) << c.wave;
        }
        EXPECT_EQ(shownLetters(*client(), 2), english(c.line2)) << c.wave;
        if (c.line3 != StringId(0)) {
            EXPECT_EQ(shownLetters(*client(), 3), english(c.line3)) << c.wave;
        }
        EXPECT_EQ(shownLetters(*server(), 2), u"") << "the server shows nothing";
        world->frames(600);
    }
}

// Planet 1: the birds enter low from the left, sweep right along the
// bottom, climb and curve back up into their slot, column by column; the
// grid sways left first. One bird every 0.1 s.
TEST_F(FormationWaveTest, TheClassicInvasionFillsTheGridFromTheLeft)
{
    startWaiting();
    GroupReleaser* releaser = build(1);
    EnemyGroup* formation = grid(*releaser);
    ASSERT_NE(formation, nullptr);
    expectSway(*formation, -100.0f);
    std::vector<GroupReleaser*> inner = membersOf<GroupReleaser>(*formation);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0]->releaseCountdown, 0.0);
    EXPECT_EQ(inner[0]->releaseIntervalMin, 0.1);
    EXPECT_EQ(inner[0]->releaseIntervalMax, 0.1);
    std::vector<Zorbel*> birds = heldBy<Zorbel>(*inner[0]);
    ASSERT_EQ(birds.size(), 24u);
    EXPECT_EQ(birds, built<Zorbel>()) << "held in the order built";
    // Column c, row r is bird 3c + r; slot x = c / 7 x 500 - 250, y = 170 - 75 r.
    const struct {
        size_t bird;
        float slotX, slotY;
    } slots[] = {{0, -250.0f, 170.0f}, {10, -35.7143f, 95.0f}, {23, 250.0f, 20.0f}};
    for (const auto& slot : slots) {
        Zorbel& bird = *birds[slot.bird];
        EXPECT_TRUE(bird.bUpright);
        BezierMotion* way = entryOf(bird);
        ASSERT_NE(way, nullptr);
        EXPECT_TRUE(way->bSpeedIsRate);
        EXPECT_EQ(way->speed, 0.35f);
        EXPECT_EQ(way->endFactor, 1.0f);
        expectPath(*way,
                   {{-440.0f, -228.0f, 10.0f, 0.0f},
                    {0.0f, -228.0f, 200.0f, 0.0f},
                    {360.0f, -60.0f, 0.0f, 200.0f},
                    {slot.slotX, slot.slotY, 0.0f, 100.0f}},
                   "bird " + std::to_string(slot.bird));
    }
}

// Planet 2 mirrors it all: in from the right, the first bird to the
// rightmost column, the grid swaying right first.
TEST_F(FormationWaveTest, OnEvenPlanetsTheClassicInvasionIsMirrored)
{
    startWaiting();
    GroupReleaser* releaser = build(11);
    EnemyGroup* formation = grid(*releaser);
    expectSway(*formation, 100.0f);
    std::vector<Zorbel*> birds = built<Zorbel>();
    ASSERT_EQ(birds.size(), 24u);
    expectPath(*entryOf(*birds[0]),
               {{440.0f, -228.0f, -10.0f, 0.0f},
                {0.0f, -228.0f, -200.0f, 0.0f},
                {-360.0f, -60.0f, 0.0f, 200.0f},
                {250.0f, 170.0f, 0.0f, 100.0f}},
               "first bird");
    expectPath(*entryOf(*birds[23]),
               {{440.0f, -228.0f, -10.0f, 0.0f},
                {0.0f, -228.0f, -200.0f, 0.0f},
                {-360.0f, -60.0f, 0.0f, 200.0f},
                {-250.0f, 20.0f, 0.0f, 100.0f}},
               "last bird");
    for (Zorbel* bird : birds)
        expectSkin(*bird, 3);
}

// The double wave: a rank per row keeping one filling in play, two
// fillings of 8, the second with the next skin; even rows from the left
// filling from the right end, odd rows from the right.
TEST_F(FormationWaveTest, TheDoubleWaveHasTwoFillingsARow)
{
    startWaiting();
    GroupReleaser* releaser = build(14);
    EnemyGroup* formation = grid(*releaser);
    expectSway(*formation, 100.0f);
    std::vector<FormationGroup*> ranks = membersOf<FormationGroup>(*formation);
    ASSERT_EQ(ranks.size(), 3u);
    const PathExpectation entries[] = {{-440.0f, 310.0f, 0.0f, -300.0f},
                             {440.0f, 176.6667f, 0.0f, -100.0f},
                             {-440.0f, 43.3333f, 0.0f, 100.0f}};
    const float firstSlotX[] = {250.0f, -250.0f, 250.0f};
    for (size_t row = 0; row < 3; ++row) {
        ASSERT_NE(ranks[row], nullptr);
        EXPECT_EQ(ranks[row]->maxActive, 1);
        std::vector<GroupReleaser*> fillings = heldBy<GroupReleaser>(*ranks[row]);
        ASSERT_EQ(fillings.size(), 2u);
        for (size_t filling = 0; filling < 2; ++filling) {
            GroupReleaser& held = *fillings[filling];
            EXPECT_EQ(held.releaseCountdown, 0.5 * double(row));
            EXPECT_EQ(held.releaseIntervalMin, 0.25);
            EXPECT_EQ(held.releaseIntervalMax, 0.25);
            std::vector<Zorbel*> birds = heldBy<Zorbel>(held);
            ASSERT_EQ(birds.size(), 8u);
            for (Zorbel* bird : birds)
                expectSkin(*bird, 3 + int32_t(filling));
            BezierMotion* way = entryOf(*birds[0]);
            EXPECT_EQ(way->speed, 0.5f);
            EXPECT_TRUE(way->bSpeedIsRate);
            expectPath(*way, {entries[row], {firstSlotX[row], 170.0f - 75.0f * float(row), 0.0f, 100.0f}},
                       "row " + std::to_string(row));
            expectPath(*entryOf(*birds[7]), {entries[row], {-firstSlotX[row], 170.0f - 75.0f * float(row), 0.0f, 100.0f}},
                       "row " + std::to_string(row) + ", last bird");
        }
    }
}

// Shooting the first filling of row 1 brings its second filling 0.5 s
// after the last of them died; rows 0 and 2 keep theirs held.
TEST_F(FormationWaveTest, ARowRefillsOnlyOnceItsBirdsAreShot)
{
    startWaiting();
    GroupReleaser* releaser = build(4);
    std::vector<FormationGroup*> ranks = membersOf<FormationGroup>(*grid(*releaser));
    std::vector<GroupReleaser*> second;
    for (FormationGroup* rank : ranks)
        second.push_back(heldBy<GroupReleaser>(*rank).at(1));
    GroupReleaser* rowOneFirst = heldBy<GroupReleaser>(*ranks[1]).at(0);
    std::vector<Zorbel*> rowOne = heldBy<Zorbel>(*rowOneFirst);
    ASSERT_TRUE(world->runUntil([&] { return rowOneFirst->heldMembers()->countChildren() == 0; }, 5.0));
    world->frames(100);
    std::vector<int32_t> uids;
    for (Zorbel* bird : rowOne)
        uids.push_back(bird->objectUID);
    world->asServer([&] {
        for (int32_t uid : uids)
            if (KivBase* bird = world->server->findObject(uint32_t(uid)))
                bird->destroy();
    });
    double waited = 0.0;
    while (second[1]->heldMembers()->countChildren() == 8 && waited < 3.0) {
        world->frame();
        waited += LockstepWorld::kFrame;
    }
    EXPECT_GE(waited, 0.5 - 2 * LockstepWorld::kFrame);
    EXPECT_LE(waited, 0.5 + 3 * LockstepWorld::kFrame);
    EXPECT_EQ(second[0]->getParent(), ranks[0]->heldMembers());
    EXPECT_EQ(second[2]->getParent(), ranks[2]->heldMembers());
    EXPECT_EQ(second[0]->heldMembers()->countChildren(), 8);
}

// The treble wave: a file per column, three fillings of 3, the centre
// columns first; the outer columns enter high with no handle, the inner
// ones low with handles that grow inwards. On planet 12 every filling wears
// the golden skin.
TEST_F(FormationWaveTest, TheTrebleWaveFillsEachColumnThreeTimes)
{
    startWaiting();
    GroupReleaser* releaser = build(117);
    EnemyGroup* formation = grid(*releaser);
    expectSway(*formation, 100.0f);
    std::vector<FormationGroup*> files = membersOf<FormationGroup>(*formation);
    ASSERT_EQ(files.size(), 8u);
    const struct {
        size_t column;
        double countdown;
        PathExpectation entry;
        float slotX;
    } columns[] = {
        {0, 1.5, {-440.0f, 200.0f, 0.0f, 0.0f}, -250.0f},
        {2, 0.5, {-440.0f, 66.6667f, 100.0f, -100.0f}, -107.1429f},
        {3, 0.0, {-440.0f, 0.0f, 150.0f, -150.0f}, -35.7143f},
        {5, 0.5, {440.0f, 66.6667f, -100.0f, -100.0f}, 107.1429f},
        {7, 1.5, {440.0f, 200.0f, 0.0f, 0.0f}, 250.0f},
    };
    for (const auto& column : columns) {
        std::vector<GroupReleaser*> fillings = heldBy<GroupReleaser>(*files[column.column]);
        ASSERT_EQ(fillings.size(), 3u);
        for (GroupReleaser* filling : fillings) {
            EXPECT_EQ(filling->releaseCountdown, column.countdown) << column.column;
            std::vector<Zorbel*> birds = heldBy<Zorbel>(*filling);
            ASSERT_EQ(birds.size(), 3u);
            for (size_t row = 0; row < 3; ++row) {
                EXPECT_EQ(birds[row]->skinEnum, 24);
                expectPath(*entryOf(*birds[row]),
                           {column.entry, {column.slotX, 170.0f - 75.0f * float(row), 0.0f, 100.0f}},
                           "column " + std::to_string(column.column) + " row " + std::to_string(row));
            }
        }
    }
}

// The skins of the treble wave's fillings follow the planet's: 15, 16, 17
// on planet 7.
TEST_F(FormationWaveTest, EachFillingTakesTheNextSkin)
{
    startWaiting();
    GroupReleaser* releaser = build(67);
    for (FormationGroup* file : membersOf<FormationGroup>(*grid(*releaser))) {
        int32_t skin = 15;
        for (GroupReleaser* filling : heldBy<GroupReleaser>(*file)) {
            for (Zorbel* bird : heldBy<Zorbel>(*filling))
                expectSkin(*bird, skin);
            ++skin;
        }
    }
}

// Every machine builds the same birds, paths and draws, and plays them
// alike; also over a bad line with a machine that joins late.
TEST_F(FormationWaveTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    for (int32_t wave : {1, 4, 7, 11})
        EXPECT_EQ(playInLockstep(wave, 4.0), "") << "wave " << wave;
}

TEST_F(FormationWaveTest, ABadLineAndALateJoinerKeepOneWorld)
{
    for (int32_t wave : {11, 14, 17})
        EXPECT_EQ(playOverABadLineWithALateJoiner(wave, 3.0), "") << "wave " << wave;
}
