// The last wave of every planet: the boss's lines, the bosses in the order
// they are built (the big birds left to right, from where they start), the
// mystery ship's danger zone, and every machine alike.

#include "WaveWorld.h"

#include "enemies/BroodMotherBoss.h"
#include "enemies/ClothedZorbelBoss1.h"
#include "enemies/ClothedZorbelBoss2.h"
#include "enemies/ClothedZorbelBoss3.h"
#include "enemies/PlimSurfaceBoss.h"
#include "enemies/Sphereship.h"
#include "enemies/UfoBoss1.h"
#include "enemies/UfoBoss2.h"
#include "enemies/UfoBoss3.h"
#include "enemies/UfoBoss4.h"
#include "enemies/ZorbelBoss1.h"
#include "enemies/ZorbelBoss2.h"
#include "enemies/ZorbelBoss3.h"
#include "flow/BossWaves.h"
#include "media/KivInput.h"
#include "text/Language.h"
#include "world/MessengerLine.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

// The boss wave in a releaser that keeps its bosses held, so that they can
// be looked at where the wave put them.
Enemy* heldBossWave(WaveBuilder& builder)
{
    GroupReleaser* releaser = builder.releaser(1000.0, 0.0, 0.0);
    builder.controller.fillWave(*releaser);
    return releaser;
}

// A boss expected in the wave: its class and, for the big birds, the x it
// flies in at.
struct Boss {
    const std::type_info* type;
    float startX = 0.0f;
};

template <class T>
Boss boss(float startX = 0.0f)
{
    return {&typeid(T), startX};
}

class BossWavesTest : public WaveWorld {
protected:
    // The bosses the wave's releaser holds, in hand-over order: the
    // releaser built after the test's own.
    std::vector<Enemy*> heldBosses(NetRole& role)
    {
        std::vector<GroupReleaser*> releasers = built<GroupReleaser>();
        auto* inner = releasers.size() < 2 ? nullptr : on<GroupReleaser>(role, releasers[1]);
        std::vector<Enemy*> found;
        if (!inner)
            return found;
        for (ChildIterator walk(inner->heldMembers()); !walk.done(); walk.next())
            found.push_back(dynamic_cast<Enemy*>(walk.current()));
        return found;
    }
    std::u16string shown(int32_t messenger) { return lineOf(*client(), messenger).shownText; }
};

}  // namespace

// Each planet's lines and bosses: one boss on most planets, two big birds
// on planet 6 and four on planet 9, built left to right; planet 1's
// footnote on line 9 rather than line 3.
TEST_F(BossWavesTest, EachPlanetShowsItsLinesAndBuildsItsBosses)
{
    startWaiting();
    KivInput::active()->setInputMode(KivInput::INPUT_MOUSE);
    const struct {
        int32_t planet;
        int32_t line2, line3, line9;
        std::vector<Boss> bosses;
        // Enemies that are not groups: the big birds, or the saucers' arms
        // and the other bosses' parts.
        int32_t enemies;
    } cases[] = {
        {0, STR_BOSSZORBELA, 0, 0, {boss<ZorbelBoss1>(0.0f)}, 1},
        {1, STR_BOSSZAVA, 0, STR_BOSSZAVA2, {boss<UfoBoss1>()}, 3},
        {2, STR_BOSSBROOD, STR_BOSSBROOD2, 0, {boss<BroodMotherBoss>()}, 1},
        {3, STR_BOSSCLOTHESA, STR_BOSSCLOTHESA2, 0, {boss<ClothedZorbelBoss1>()}, 1},
        {4, STR_BOSSZAVB, STR_BOSSZAVB2, 0, {boss<UfoBoss2>()}, 4},
        {5, STR_BOSSMYSTERY1, STR_BOSSMYSTERY, 0, {boss<Sphereship>()}, 1},
        {6, STR_BOSSZORBELB, 0, 0, {boss<ZorbelBoss2>(-200.0f), boss<ZorbelBoss2>(200.0f)}, 2},
        {7, STR_BOSSZAVC, STR_BOSSZAVC2, 0, {boss<UfoBoss3>()}, 5},
        {8, STR_BOSSCLOTHESB, STR_BOSSCLOTHESB2, 0, {boss<ClothedZorbelBoss2>()}, 1},
        {9,
         STR_BOSSZORBELC,
         0,
         0,
         {boss<ZorbelBoss3>(-300.0f), boss<ZorbelBoss3>(-100.0f), boss<ZorbelBoss3>(100.0f),
          boss<ZorbelBoss3>(300.0f)}, 4},
        {10, STR_BOSSZAVD, 0, 0, {boss<UfoBoss4>()}, 6},
        {11, STR_BOSSCLOTHESC, 0, 0, {boss<ClothedZorbelBoss3>()}, 1},
        {12, STR_BOSSPLIM, STR_BOSSPLIM2, 0, {boss<PlimSurfaceBoss>()}, 4},
    };
    for (const auto& c : cases) {
        for (int32_t messenger : {1, 2, 3, 9})
            lineOf(*client(), messenger).showText(u"", 0.0);
        const int32_t wave = c.planet == 0 ? 0 : c.planet * 10;
        build(wave, heldBossWave);
        world->frames(10);
        const std::string at = "planet " + std::to_string(c.planet);
        EXPECT_EQ(shown(1), u"") << at;
        EXPECT_EQ(shown(2), english(c.line2)) << at;
        EXPECT_EQ(shown(3), english(c.line3)) << at;
        EXPECT_EQ(shown(9), english(c.line9)) << at;
        EXPECT_STREQ(server()->waveGeneratorName, BossWaves::bossName(c.planet)) << at;
        for (NetRole* role : world->roles()) {
            std::vector<Enemy*> held = heldBosses(*role);
            ASSERT_EQ(held.size(), c.bosses.size()) << at;
            for (size_t i = 0; i < held.size(); ++i) {
                const Enemy& boss = *held[i];
                EXPECT_TRUE(typeid(boss) == *c.bosses[i].type) << at << " boss " << i;
                if (dynamic_cast<ZorbelBoss*>(held[i]) && !dynamic_cast<ClothedZorbelBoss*>(held[i])) {
                    BezierMotion* entry = entryOf(*held[i]);
                    ASSERT_NE(entry, nullptr) << at;
                    EXPECT_EQ(pathPoints(*entry).front().position.x, c.bosses[i].startX) << at << " boss " << i;
                }
            }
        }
        EXPECT_EQ(leafEnemies(), c.enemies) << at;
        EXPECT_EQ(membershipReportSettled(), "") << at;
    }
}

// The mystery ship's beam: a danger zone of radius 100, 40 % of the
// screen's height below the centre, on the clients.
TEST_F(BossWavesTest, TheMysteryShipMarksTheDangerZone)
{
    startWaiting();
    client()->pHazardLayer->destroyChildren();
    build(50, heldBossWave);
    world->frames(10);
    auto* strip = dynamic_cast<WarningStrip*>(client()->pHazardLayer->getFirstChild());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->position.x, 0.0f);
    EXPECT_EQ(strip->position.y, -192.0f);
    EXPECT_EQ(server()->pHazardLayer->getFirstChild(), nullptr);
}

// The prologue's boss tells a player on a touch screen that the controls
// have changed; with a mouse nothing is said.
TEST_F(BossWavesTest, ThePrologueTellsATouchPlayerOfTheNewControls)
{
    startWaiting();
    KivInput* input = KivInput::active();
    ASSERT_NE(input, nullptr);
    for (int32_t mode : {KivInput::INPUT_TOUCH, KivInput::INPUT_MOUSE}) {
        input->setInputMode(mode);
        lineOf(*client(), 9).showText(u"", 0.0);
        build(0, heldBossWave);
        world->frames(10);
        EXPECT_EQ(lineOf(*client(), 9).shownText,
                  mode == KivInput::INPUT_TOUCH ? english(STR_CONTROLMETHODCHANGE) : u"")
            << "input mode " << mode;
    }
}

// Every machine builds and fights the same bosses; the wave of four big
// birds ends only once all four are gone.
TEST_F(BossWavesTest, EveryMachineBuildsAndPlaysTheSameBosses)
{
    for (int32_t wave : {0, 60, 90})
        EXPECT_EQ(playInLockstep(wave, 4.0, dispatchedWave), "") << "wave " << wave;
}

TEST_F(BossWavesTest, ABadLineAndALateJoinerKeepOneWorld)
{
    EXPECT_EQ(playOverABadLineWithALateJoiner(90, 4.0, dispatchedWave), "");
}
