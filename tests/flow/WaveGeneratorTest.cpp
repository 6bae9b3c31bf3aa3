// The controller's choice of a wave's content as its wave state makes it:
// the boss on a planet's last wave, comets on planet 5, lava rocks on
// planet 10, presents before the boss, else the ordinary waves; the lines,
// the starfield's speed and the music that go with each; the enemies each
// of these rows builds; and the real wave built by the game's own flow
// when no test stands in for it.

#include "WaveWorld.h"

#include "enemies/ZorbelBoss1.h"
#include "flow/ContextStarfield.h"
#include "text/Language.h"
#include "world/MessengerLine.h"
#include "world/WarningStrip.h"

#include <gtest/gtest.h>

namespace {

// What a messenger line shows: a text by index, a ready text, or nothing.
struct MessengerText {
    int32_t textIndex = 0;
    const char16_t* text = u"";
    std::u16string shown() const { return textIndex != 0 ? english(textIndex) : std::u16string(text); }
};

class WaveGeneratorTest : public WaveWorld {
protected:
    // The wave dispatched on every machine, with the client's lines cleared
    // first so that lines the dispatch leaves alone read empty.
    GroupReleaser* dispatch(int32_t wave)
    {
        for (int32_t messenger : {1, 2, 3, 8, 9})
            lineOf(*client(), messenger).showText(u"", 0.0);
        world->extraClientDraws = 3;
        GroupReleaser* releaser = build(wave, dispatchedWave);
        // Counted as built: a rock that starts beyond the screen and flies
        // away from it goes at once.
        builtEnemies = leafEnemies();
        world->frames(5);
        return releaser;
    }
    std::u16string shown(int32_t messenger) { return lineOf(*client(), messenger).shownText; }
    int32_t builtEnemies = 0;
};

}  // namespace

// Each row's lines, generator, starfield drift and leaf enemies (enemies
// that are not groups). Planet 12 names the planets flown past instead of
// the generators' titles; wave 16 is closed and builds nothing.
TEST_F(WaveGeneratorTest, EachRowShowsItsLinesAndBuildsItsEnemies)
{
    startWaiting();
    const struct {
        int32_t wave;
        MessengerText line1, line2, line3;
        const char* generator;
        float drift;
        int32_t enemies;
    } cases[] = {
        {1, {}, {STR_WAVESOBEGINS}, {}, "ClassicInvasion", 25.0f, 24},
        {6, {}, {STR_WAVEASTEROIDS}, {STR_WAVEASTEROIDSB}, "asteroids", 150.0f, 60},
        {9, {0, u"Wave 9"}, {STR_WAVEBONUS}, {}, "presents", 225.0f, 60},
        {16, {STR_WAVECLOSEDA}, {STR_WAVECLOSED}, {STR_WAVECLOSEDB}, "closed", 150.0f, 0},
        {26, {0, u"Wave 26"}, {STR_WAVEASTEROIDS}, {}, "asteroids", 150.0f, 60},
        {41, {}, {0, u"Warp 9.1"}, {}, "comets", 350.0f, 20},
        {45, {}, {0, u"Warp 9.5"}, {}, "comets", 350.0f, 28},
        {49, {}, {0, u"Warp 9.9"}, {STR_WAVEWARPB}, "comets", 350.0f, 37},
        {91, {0, u"Wave 91"}, {STR_WAVEINCOMING}, {}, "asteroids", 25.0f, 60},
        {95, {0, u"Wave 95"}, {STR_WAVEINCOMING}, {STR_WAVEINCOMING2A}, "asteroids", 125.0f, 60},
        {99, {0, u"Wave 99"}, {STR_WAVEINCOMING}, {STR_WAVEINCOMING2B}, "asteroids", 225.0f, 60},
        {111, {STR_WAVEPASSINGTHROUGH}, {STR_WAVEPLANET0}, {}, "ClassicInvasion", 25.0f, 24},
        {116, {STR_WAVEPASSINGTHROUGH}, {STR_WAVEPLANET5}, {}, "asteroids", 150.0f, 60},
        {117, {STR_WAVEPASSINGTHROUGH}, {STR_WAVEPLANET6}, {STR_WAVEWOOHOO}, "Treble", 175.0f, 72},
        {119, {STR_WAVEPASSINGTHROUGH}, {STR_WAVEPLANETMERCURY}, {}, "presents", 225.0f, 60},
    };
    for (const auto& c : cases) {
        dispatch(c.wave);
        EXPECT_EQ(shown(1), c.line1.shown()) << "wave " << c.wave;
        EXPECT_EQ(shown(2), c.line2.shown()) << "wave " << c.wave;
        EXPECT_EQ(shown(3), c.line3.shown()) << "wave " << c.wave;
        EXPECT_STREQ(server()->waveGeneratorName, c.generator) << "wave " << c.wave;
        EXPECT_STREQ(client()->waveGeneratorName, c.generator) << "wave " << c.wave;
        EXPECT_EQ(client()->pStarfield->velocity.target.y, c.drift) << "wave " << c.wave;
        EXPECT_EQ(builtEnemies, c.enemies) << "wave " << c.wave;
        world->frames(30);
    }
}

// A boss wave stops the stars and plays the boss music, planet 12's boss
// its own; the other waves leave the planet's music alone.
TEST_F(WaveGeneratorTest, BossWavesChooseTheMusic)
{
    startWaiting();
    const struct {
        int32_t wave;
        int32_t music;
    } cases[] = {{0, GameController::MUSIC_BOSSFIGHT},   {10, GameController::MUSIC_BOSSFIGHT},
                 {50, GameController::MUSIC_BOSSFIGHT},  {110, GameController::MUSIC_BOSSFIGHT},
                 {120, GameController::MUSIC_PLIM},      {119, GameController::MUSIC_GAME3}};
    for (const auto& c : cases) {
        world->asServer([&] { server()->setMusic(GameController::MUSIC_GAME3); });
        dispatch(c.wave);
        EXPECT_EQ(server()->music, c.music) << "wave " << c.wave;
        EXPECT_EQ(client()->music, c.music) << "wave " << c.wave;
        if (c.music != GameController::MUSIC_GAME3) {
            EXPECT_EQ(client()->pStarfield->velocity.target.y, 0.0f) << "wave " << c.wave;
        }
        world->frames(30);
    }
}

// Planet 5's first comet wave marks the danger zone along the bottom: a
// ring of 0.8 half widths, 0.9 half heights below the centre.
TEST_F(WaveGeneratorTest, TheFirstCometWaveMarksTheDangerZone)
{
    startWaiting();
    client()->pHazardLayer->destroyChildren();
    dispatch(41);
    auto* strip = dynamic_cast<WarningStrip*>(client()->pHazardLayer->getFirstChild());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->position.x, 0.0f);
    EXPECT_EQ(strip->position.y, -216.0f);
    client()->pHazardLayer->destroyChildren();
    dispatch(42);
    EXPECT_EQ(client()->pHazardLayer->getFirstChild(), nullptr) << "only the first comet wave";
}

// The closed wave builds nothing: its releaser goes at once and the wave
// is over without a single enemy.
TEST_F(WaveGeneratorTest, TheClosedWaveClearsWithoutEnemies)
{
    startWaiting();
    const int32_t uid = dispatch(16)->objectUID;
    for (Enemy* built : built<Enemy>())
        EXPECT_NE(dynamic_cast<GroupReleaser*>(built), nullptr) << "the releasers alone";
    EXPECT_TRUE(goneEverywhere(uid, 2.0));
}

// With no stand-in the game's own flow builds the wave: the prologue's big
// bird, held by a releaser in the wave layer that lets it go three seconds
// after the wave is built; every machine alike.
TEST_F(WaveGeneratorTest, TheFlowBuildsTheRealWaveWithoutAStandIn)
{
    gameFlowServices().buildWave = nullptr;
    start();
    ASSERT_TRUE(playToState(GameController::STATE_NEXT_WAVE, 60.0));
    auto* releaser = dynamic_cast<GroupReleaser*>(server()->pWaveLayer->getFirstChild());
    ASSERT_NE(releaser, nullptr);
    EXPECT_NEAR(releaser->releaseCountdown, 3.0, 0.1);
    EXPECT_EQ(releaser->releaseIntervalMin, 0.001);
    EXPECT_EQ(releaser->releaseIntervalMax, 0.001);
    EXPECT_NE(dynamic_cast<ZorbelBoss1*>(releaser->heldMembers()->getFirstChild()), nullptr);
    EXPECT_STREQ(server()->waveGeneratorName, "ZorbelBoss1");
    EXPECT_EQ(server()->music, GameController::MUSIC_BOSSFIGHT);
    world->frames(30);
    auto* copy = dynamic_cast<GroupReleaser*>(client()->pWaveLayer->getFirstChild());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objectUID, releaser->objectUID);
    EXPECT_STREQ(client()->waveGeneratorName, "ZorbelBoss1");
    ASSERT_TRUE(play([&] { return releaser->heldMembers()->getFirstChild() == nullptr; }, 5.0));
    EXPECT_EQ(world->settle(), "");
}

// Every machine builds and plays the recurring waves and a boss alike;
// also over a bad line with a machine that joins late.
TEST_F(WaveGeneratorTest, EveryMachineBuildsAndPlaysTheSameWave)
{
    for (int32_t wave : {6, 41, 91, 119})
        EXPECT_EQ(playInLockstep(wave, 3.0, dispatchedWave), "") << "wave " << wave;
}

TEST_F(WaveGeneratorTest, ABadLineAndALateJoinerKeepOneWorld)
{
    for (int32_t wave : {26, 49, 99})
        EXPECT_EQ(playOverABadLineWithALateJoiner(wave, 2.0, dispatchedWave), "") << "wave " << wave;
}
