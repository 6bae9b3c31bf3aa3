/*
 * Tests for a player's info: score and extra lives, counters, quick-kill chains, input edges, key
 * and touch steering, checks on restored progress, chat and its rate limit, and the early-bird
 * bonus. World tests join a LockstepWorld, act as the server or as a client, and compare each
 * role's copy of the player. Steering and touch tests drive a bare PlayerInfo with PlayerControls
 * and a step length. Notices and sounds are read from the presentation record of a given host.
 * DifficultyScope sets the difficulty for the next world, so it must be made before that world.
 */
#include "world/PlayerInfo.h"
#include "world/PlayerInfoExtraLifeScheduleCall.h"

#include "support/LockstepWorld.h"
#include "support/TestFiles.h"

#include "app/ProfileData.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "text/StringId.h"
#include "world/ControlSource.h"
#include "world/PlayerObject.h"
#include "world/TouchButtons.h"
#include "world/WorldProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

class PlayerInfoTest : public ::testing::Test {
protected:
    void join(LockstepWorld& world) { ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0)); }

    // Counts entries that start with the prefix. A bonus notice carries its text, a bar and the
    // amount, so "Extra missile!|" matches any amount.
    int count(const std::vector<std::u16string>& items, const std::u16string& prefix)
    {
        return int(std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.starts_with(prefix); }));
    }
};

// Sets the difficulty StandInController hands the next world, and puts it back to 0 when leaving
// scope so later tests see 0 again.
class DifficultyScope {
public:
    explicit DifficultyScope(int32_t difficulty) { StandInController::nextDifficulty = difficulty; }
    ~DifficultyScope() { StandInController::nextDifficulty = 0; }
};

}  // namespace

TEST_F(PlayerInfoTest, OneAdditionPassingTwoThresholdsGivesTwoLives)
{
    // Made before the world, so the world takes difficulty 1.
    DifficultyScope difficulty(1);
    LockstepWorld world(1);
    join(world);
    // With difficulty 1 the first extra life is at 3,000,000 and each one after it 3,000,000
    // later. Adding 6,000,000 passes the first, and its 50,000 bonus makes 6,050,000, which passes
    // the next threshold at 6,000,000. That second bonus gives 6,100,000, below 9,000,000, so the
    // addition ends with two more lives, seven in all.
    EXPECT_EQ(world.player(0)->nextExtraLifeScore, 3000000);
    world.asServer([&] { world.player(0)->addScore(6000000); });
    EXPECT_EQ(world.settle(), "");
    for (NetRole* role : world.roles()) {
        PlayerInfo* player = world.player(0, role);
        EXPECT_EQ(player->lives, 7);
        EXPECT_EQ(player->score, 6000000 + 2 * 50000);
        EXPECT_EQ(player->nextExtraLifeScore, 9000000);
    }
    std::vector<std::u16string> notices = world.presentation.of(world.hostOf(0), u"bonus");
    // Both lives show on the player's machine, as two notices and two sounds.
    EXPECT_EQ(count(notices, u"Extra life!|50,000"), 2);
    std::vector<std::u16string> sounds = world.presentation.of(world.hostOf(0), u"sound");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"extraLife"), 2);
}

TEST_F(PlayerInfoTest, CountersFollowTheirRules)
{
    LockstepWorld world(2);
    join(world);
    world.asServer([&] {
        // At 49 the food stays; reaching 50 turns the food into a missile, leaving 0 food and one
        // missile.
        world.player(0)->setFoodCount(49);
        world.player(0)->setFoodCount(50);
        // With no lives left, the later score addition and setLives are both ignored.
        world.player(1)->setLives(0);
        world.player(1)->addScore(100);
        world.player(1)->setLives(3);  // out of lives is final
    });
    EXPECT_EQ(world.settle(), "");
    for (NetRole* role : world.roles()) {
        EXPECT_EQ(world.player(0, role)->foodCount, 0);
        EXPECT_EQ(world.player(0, role)->missiles, 1);
        EXPECT_EQ(world.player(1, role)->score, 0);
        EXPECT_EQ(world.player(1, role)->lives, 0);
        EXPECT_TRUE(world.player(1, role)->bOutOfLives);
    }
    // Host 0 owns player 0, the one that got the missile, so its notice shows there exactly once.
    EXPECT_EQ(count(world.presentation.of(world.hostOf(0), u"bonus"), u"Extra missile!|"), 1);
    // Notices show only on the player's own machine.
    EXPECT_EQ(count(world.presentation.of(world.hostOf(1), u"bonus"), u"Extra missile!"), 0);
}

TEST_F(PlayerInfoTest, MultiKillNeedsMoreThanThreeQuickKills)
{
    struct Case {
        int kills;
        int32_t points;
    };
    // Kills half a second apart form one chain. Three give nothing, while longer chains give 100
    // per kill: 4 × 100 = 400 and 6 × 100 = 600.
    const Case cases[] = {{3, 0}, {4, 400}, {6, 600}};
    for (const Case& c : cases) {
        LockstepWorld world(1);
        join(world);
        for (int i = 0; i < c.kills; ++i) {
            world.asServer([&] { world.player(0)->onEnemyKilled(); });
            world.frames(50);  // half a second apart
        }
        // 150 more frames let the chain end and its points be given before settling.
        world.frames(150);
        EXPECT_EQ(world.settle(), "");
        for (NetRole* role : world.roles())
            EXPECT_EQ(world.player(0, role)->score, c.points) << c.kills;
        // The largest chain is recorded even when it scored nothing.
        EXPECT_EQ(world.controller(*world.server)->statistics.largestMultikill, c.kills);
    }
}

TEST_F(PlayerInfoTest, AnInputEdgeIsSeenForExactlyOneServerFrame)
{
    LockstepWorld world(1);
    join(world);
    world.controls(0).bFireKey = true;
    world.controls(0).newlyPressedKey = 30;
    // Counting starts after this frame. Over the next 100 frames the fire press and the key must
    // each be seen exactly once, while fire stays held.
    world.frame();
    world.controls(0).newlyPressedKey = 0;
    int firePressed = 0, keyFrames = 0;
    for (int i = 0; i < 100; ++i) {
        world.frame();
        firePressed += world.player(0)->input.bFirePressed;
        keyFrames += world.player(0)->input.pressedKey == 30;
    }
    EXPECT_EQ(firePressed, 1);
    EXPECT_EQ(keyFrames, 1);
    EXPECT_TRUE(world.player(0)->input.bFireHeld);
}

TEST_F(PlayerInfoTest, ASecondRecordInOneFrameKeepsAnUnconsumedKey)
{
    LockstepWorld world(1);
    join(world);
    PlayerInfo* player = world.player(0);
    world.asServer([&] {
        // Two records arrive in one server frame. The first record's key 30 has not been used yet,
        // so the second's key 40 does not replace it, while the second's fire press still counts.
        player->local_setInput({}, {}, false, false, 30, 0);
        player->local_setInput({}, {}, true, false, 40, 0);
    });
    EXPECT_EQ(player->input.pressedKey, 30);
    EXPECT_TRUE(player->input.bFirePressed);
}

TEST_F(PlayerInfoTest, EveryPressAndReleaseThatArrivesInAFrameIsSeenThatFrame)
{
    // Records held up behind a lost datagram reach the server together, in
    // one frame: each record's edges count against the record before it.
    struct Case {
        const char* name;
        bool bHeldBefore;
        std::vector<bool> records;
        bool bPressed, bReleased, bHeld;
    };
    // For example, "two taps" from not held gives true, false, true, false: a press and a release
    // in the same frame, ending not held. "held through" gives no edge at all.
    const Case cases[] = {
        {"a press alone", false, {true}, true, false, true},
        {"a release alone", true, {false}, false, true, false},
        {"a press and its release", false, {true, false}, true, true, false},
        {"a release and a new press", true, {false, true}, true, true, true},
        {"held through", true, {true, true}, false, false, true},
        {"two taps", false, {true, false, true, false}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockstepWorld world(1);
        join(world);
        PlayerInfo* player = world.player(0);
        // A first record sets the held state, and a frame passes so the records below are compared
        // with it. Fire and missile get the same flags throughout.
        world.asServer([&] { player->local_setInput({}, {}, c.bHeldBefore, c.bHeldBefore, 0, 0); });
        world.frame();
        world.asServer([&] {
            for (bool bHeld : c.records)
                player->local_setInput({}, {}, bHeld, bHeld, 0, 0);
        });
        const PlayerInput& input = player->input;
        EXPECT_EQ(input.bFirePressed, c.bPressed);
        EXPECT_EQ(input.bFireReleased, c.bReleased);
        EXPECT_EQ(input.bFireHeld, c.bHeld);
        EXPECT_EQ(input.bMissilePressed, c.bPressed);
        EXPECT_EQ(input.bMissileReleased, c.bReleased);
        EXPECT_EQ(input.bMissileHeld, c.bHeld);
    }
}

TEST(PlayerInfoSteeringTest, EveryStepOfTheSpeedSettingChangesTheHandling)
{
    // Holding right for 0.1 s from rest: velocity a/2 x 0.1 with
    // a = s/4 x 8192 + 2048, capped at 512.
    const float expected[] = {102.4f, 204.8f, 307.2f, 409.6f, 512.0f};
    for (int32_t setting = 0; setting <= 4; ++setting) {
        PlayerInfo player;
        PlayerControls controls;
        controls.shipSpeed = setting;
        controls.bRight = true;
        // Ten steps of 0.01 make the 0.1 s of the formula.
        for (int i = 0; i < 10; ++i)
            player.steerWithKeys(controls, 0.01);
        EXPECT_NEAR(player.velocity.x, expected[setting], 0.01f) << setting;
    }
}

TEST(PlayerInfoSteeringTest, TheShipStopsSoonAfterTheKeysAreReleased)
{
    PlayerInfo player;
    PlayerControls controls;
    controls.bUp = true;
    for (int i = 0; i < 100; ++i) {
        player.steerWithKeys(controls, 0.01);
        // Over a second of holding up, the speed must reach the 512 cap but never pass it.
        ASSERT_LE(player.velocity.y, 512.0f);
    }
    EXPECT_EQ(player.velocity.y, 512.0f);
    controls.bUp = false;
    // Friction a/2 = 3072 units/s^2: 512 / 3072 = 0.167 s.
    for (int i = 0; i < 17; ++i)
        player.steerWithKeys(controls, 0.01);
    // 17 steps are 0.17 s, just past 0.167 s, and the speed must be exactly 0, so friction stops
    // at zero rather than reversing.
    EXPECT_EQ(player.velocity.y, 0.0f);
}

TEST_F(PlayerInfoTest, ASavedPlayerIsRestoredOnlyWhenItIsWhole)
{
    LockstepWorld world(1);
    join(world);
    ProfileData profile;
    WorldProfile::setCurrent(&profile);
    struct Case {
        const char* name;
        int32_t values[6];  // score, lives, food, missiles, next, step
        int32_t weaponType, weaponLevel;
        bool bTaken;
    };
    const Case cases[] = {
        {"whole", {12345, 4, 10, 3, 1000000, 1000000}, 2, 9, true},
        {"food beyond a missile", {12345, 4, 60, 3, 1000000, 1000000}, 2, 9, false},
        {"no lives", {12345, 0, 10, 3, 1000000, 1000000}, 2, 9, false},
        {"no extra-life step", {12345, 4, 10, 3, 1000000, 0}, 2, 9, false},
        // Each extra life's 50,000 points would reach the next one.
        {"extra-life step within a bonus", {12345, 4, 10, 3, 1000000, 50000}, 2, 9, false},
        {"extra-life step below the game's", {12345, 4, 10, 3, 1000000, 999999}, 2, 9, false},
        {"negative score", {-5, 4, 10, 3, 1000000, 1000000}, 2, 9, false},
        {"unknown weapon", {12345, 4, 10, 3, 1000000, 1000000}, 9, 9, false},
        {"absurd level", {12345, 4, 10, 3, 1000000, 1000000}, 2, 1 << 30, false},
    };
    for (const Case& c : cases) {
        // Set again for every case, so each case starts from the same remembered lives and weapon
        // level.
        profile.savedScore = 2;  // the lives the profile remembers
        profile.lastWeaponLevel = 100;
        Packet saved;
        for (int32_t value : c.values) {
            int32_t copy = value;
            saved.doInt(copy);
        }
        int32_t type = c.weaponType, level = c.weaponLevel;
        saved.doInt(type);
        saved.doInt(level);
        std::unique_ptr<Packet> reading = Packet::fromBytes(saved.data(), saved.usedLength());
        int32_t scoreBefore = world.player(0)->score;
        // Restores from the packet as the server; a refusal shows as an error on the packet.
        world.asServer([&] { world.player(0)->serializeProgress(0, *reading); });
        EXPECT_EQ(world.settle(), "") << c.name;
        PlayerInfo* player = world.player(0, world.clients[0].get());
        if (c.bTaken) {
            EXPECT_EQ(player->score, 12345) << c.name;
            // The saved 4 lives are lowered to the profile's 2.
            EXPECT_EQ(player->lives, 2) << c.name;  // lowered to the profile's
            EXPECT_EQ(player->missiles, 3) << c.name;
            EXPECT_EQ(world.ship(0, world.clients[0].get())->weaponLevel(), 9) << c.name;
            EXPECT_FALSE(reading->hasError()) << c.name;
        } else {
            EXPECT_TRUE(reading->hasError()) << c.name;
            // Only the cases with bad counters must leave the score untouched; the two weapon
            // cases check the packet error alone.
            if (c.values[2] != 10 || c.values[1] != 4 || c.values[5] < 1000000 || c.values[0] < 0) {
                EXPECT_EQ(player->score, scoreBefore) << c.name;
            }
        }
    }
    WorldProfile::setCurrent(nullptr);
}

TEST_F(PlayerInfoTest, ChatReachesEveryoneAndOnlyTheSenderMaySpeak)
{
    LockstepWorld world(2, NetRole::GAME_LAN);
    join(world);
    // The sender's ship says it on every machine, with its beep.
    auto beeps = [&](int client) {
        std::vector<std::u16string> sounds = world.presentation.of(world.hostOf(client), u"sound");
        return std::count(sounds.begin(), sounds.end(), u"speechBeep");
    };
    world.asRole(*world.clients[0], [&] { world.player(0, world.clients[0].get())->sendChatMessage(u"hello"); });
    // Waits on client 1's beep, the machine the line reaches through the server.
    ASSERT_TRUE(world.runUntil([&] { return beeps(1) == 1; }, 10.0));
    for (int i = 0; i < 2; ++i) {
        std::vector<std::u16string> messages = world.presentation.of(world.hostOf(i), u"message");
        // A line shows as the sender's name, a colon and the text.
        EXPECT_NE(std::find(messages.begin(), messages.end(), u"player1: hello"), messages.end());
        EXPECT_EQ(beeps(i), 1);
    }
    // A line with a terminal's escape, a line break and a direction override
    // arrives without them on every machine.
    world.asRole(*world.clients[0],
                 [&] { world.player(0, world.clients[0].get())->sendChatMessage(u"\x1b[2Jhi\r\n\u202eyo\x85"); });
    ASSERT_TRUE(world.runUntil([&] { return beeps(1) == 2; }, 10.0));
    for (int i = 0; i < 2; ++i) {
        std::vector<std::u16string> messages = world.presentation.of(world.hostOf(i), u"message");
        // The escape character, carriage return, line feed, direction override and U+0085 are
        // removed, while the printable "[2J" stays, so the line reads "[2Jhiyo".
        EXPECT_NE(std::find(messages.begin(), messages.end(), u"player1: [2Jhiyo"), messages.end()) << i;
    }
    // A chat line for another machine's player drops its sender.
    world.asRole(*world.clients[1], [&] { world.player(0, world.clients[1].get())->sendChatMessage(u"fake"); });
    // The server keeps one node once client 1 is dropped, and client 0 heard only its own two
    // lines.
    ASSERT_TRUE(world.runUntil([&] { return world.server->getNumNodes() == 1; }, 10.0));
    EXPECT_EQ(beeps(0), 2);
    for (const std::u16string& message : world.presentation.of(world.hostOf(0), u"message"))
        EXPECT_EQ(message.find(u"fake"), std::u16string::npos);
}

// A peer may send chat lines as fast as its line allows: three go on at
// once, then one a second, to every machine; the rest are dropped and
// counted in the server's log, and the sender is told.
TEST_F(PlayerInfoTest, AFloodOfChatLinesGoesOnAFewAtOnceThenOneASecond)
{
    TemporaryFolder folder;
    const std::filesystem::path logPath = folder.path() / "chat.log";
    // Made before the world and kept for the whole test, so the server's drop count can be read
    // back from logPath.
    Logger logger{logPath.u16string()};
    LockstepWorld world(2, NetRole::GAME_LAN);
    join(world);
    auto flood = [&](const std::u16string& text) {
        world.asRole(*world.clients[0], [&] {
            for (int line = 0; line < 200; ++line)
                world.player(0, world.clients[0].get())->sendChatMessage(text);
        });
    };
    auto shown = [&](int client, const std::u16string& text) {
        return count(world.presentation.of(world.hostOf(client), u"message"), u"player1: " + text);
    };
    flood(u"first");
    ASSERT_TRUE(world.runUntil([&] { return shown(1, u"first") > 0; }, 10.0));
    // 110 frames, or 1.1 s at the 100 frames a second these tests use, so the second flood lets
    // exactly one line through.
    world.frames(110);
    flood(u"second");
    ASSERT_TRUE(world.runUntil([&] { return shown(1, u"second") > 0; }, 10.0));
    world.frames(50);
    for (int client = 0; client < 2; ++client) {
        EXPECT_EQ(shown(client, u"first"), 3) << client;
        EXPECT_EQ(shown(client, u"second"), 1) << client;
    }
    // 200 − 3 = 197 lines of the first flood are dropped, and the log reports them in one line.
    const std::vector<std::string> logged = logTexts(logPath);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) {
                                return line.find("Dropped 197 chat lines of 'player1' sent faster than one a "
                                                 "second") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(world.server->getNumNodes(), 2) << "the sender stays a player";
    // The sender alone is told, once for each run of lines dropped.
    const std::pair<uint32_t, int32_t> told{world.hostOf(0), int32_t(STR_CHATLINEDROPPED)};
    // The sender gets one message per flood, two in all.
    EXPECT_EQ(world.controller(*world.server)->playerMessages,
              (std::vector<std::pair<uint32_t, int32_t>>{told, told}));
}

// A kill counted in a call that runs on every machine: the early-bird bonus
// is given once, by the server, and reaches every machine.
TEST_F(PlayerInfoTest, AnEarlyKillGivesTheEarlyBirdEverywhereOnce)
{
    LockstepWorld world(1);
    join(world);
    // The server's controller reports a wave time of 2.0, early enough for the bonus; both
    // controllers are on planet 3.
    world.controller(*world.server)->fakeWaveTime = 2.0;
    world.controller(*world.server)->planet = 3;
    world.controller(*world.clients[0])->planet = 3;
    for (NetRole* role : world.roles())
        world.asRole(*role, [&] {
            bool savedServer = role->bExecutesOnServer, savedClient = role->bExecutesOnClient;
            // Both flags true makes each machine act as if the call runs on both sides; the saved
            // values are put back afterwards.
            role->bExecutesOnServer = role->bExecutesOnClient = true;  // as inside a kill call
            world.player(0, role)->onEnemyKilled();
            role->bExecutesOnServer = savedServer;
            role->bExecutesOnClient = savedClient;
        });
    EXPECT_EQ(world.settle(), "");
    for (NetRole* role : world.roles())
        EXPECT_EQ(world.player(0, role)->score, 3000);
    EXPECT_EQ(world.presentation.of(world.hostOf(0), u"bonus").size(), 1u);
}

namespace {

TouchPoint finger(int32_t tag, float x, float y, bool bPressed = true, float dx = 0.0f, float dy = 0.0f)
{
    TouchPoint touch;
    touch.tag = tag;
    touch.x = x;
    touch.y = y;
    touch.dx = dx;
    touch.dy = dy;
    touch.bPressed = bPressed;
    return touch;
}

}  // namespace

TEST_F(PlayerInfoTest, EachFingerTakesTheRoleOfWhereItLanded)
{
    LockstepWorld world(1);
    join(world);
    NetRole& client = *world.clients[0];
    // Pause sits at (350, 200), missile at (300, −200) and fire at (−300, −200), as the cases'
    // finger positions show.
    TouchButtons::place({350.0f, 200.0f, 0.0f}, {300.0f, -200.0f, 0.0f}, {-300.0f, -200.0f, 0.0f});
    struct Case {
        const char* name;
        int32_t touchFire;
        std::vector<TouchPoint> touches;
        bool bFire, bMissile;
        int32_t key;
        std::vector<int32_t> roles;
    };
    // touchFire 1 keeps the fire button and leaves a second finger idle. touchFire 3 turns the
    // button's spot into steering and lets a second finger fire. touchFire 0 makes the steering
    // finger fire.
    const Case cases[] = {
        {"missile button", 1, {finger(1, 320.0f, -180.0f)}, false, true, 0, {PlayerInfo::TOUCH_MISSILE}},
        {"pause button", 1, {finger(1, 350.0f, 240.0f)}, false, false, 1, {PlayerInfo::TOUCH_PAUSE}},
        {"fire button", 1, {finger(1, -300.0f, -150.0f)}, true, false, 0, {PlayerInfo::TOUCH_FIRE}},
        {"fire button off", 3, {finger(1, -300.0f, -150.0f)}, false, false, 0, {PlayerInfo::TOUCH_STEER}},
        {"steering fires", 0, {finger(1, 0.0f, 0.0f)}, true, false, 0, {PlayerInfo::TOUCH_STEER}},
        {"second finger fires", 3, {finger(1, 0.0f, 0.0f), finger(2, 100.0f, 0.0f)}, true, false, 0,
         {PlayerInfo::TOUCH_STEER, PlayerInfo::TOUCH_FIRE}},
        {"second finger idle", 1, {finger(1, 0.0f, 0.0f), finger(2, 100.0f, 0.0f)}, false, false, 0,
         {PlayerInfo::TOUCH_STEER, PlayerInfo::TOUCH_NONE}},
    };
    for (const Case& c : cases) world.asRole(client, [&] {
        PlayerInfo player;
        PlayerControls controls;
        controls.inputMode = PlayerControls::MODE_TOUCH;
        controls.touchFire = c.touchFire;
        controls.touches = c.touches;
        player.handleTouches(controls);
        EXPECT_EQ(player.bFire, c.bFire) << c.name;
        EXPECT_EQ(player.bMissile, c.bMissile) << c.name;
        // The pause button is reported as key 1.
        EXPECT_EQ(player.pressedKey, c.key) << c.name;
        for (size_t i = 0; i < c.roles.size(); ++i)
            EXPECT_EQ(player.touchRoles[c.touches[i].tag], c.roles[i]) << c.name;
    });
    // Before any display placed the buttons, a finger on the missile
    // button's spot steers.
    TouchButtons::clear();
    world.asRole(client, [&] {
        PlayerInfo player;
        PlayerControls controls;
        controls.inputMode = PlayerControls::MODE_TOUCH;
        controls.touchFire = 1;
        controls.touches = {finger(1, 300.0f, -200.0f)};
        player.handleTouches(controls);
        EXPECT_FALSE(player.bMissile);
        EXPECT_EQ(player.touchRoles[1], PlayerInfo::TOUCH_STEER);
    });
}

TEST(PlayerInfoTouchTest, AFingerSteersRelativelyOrDrawsTheShipAtBoundedSpeed)
{
    // Relative control: the finger's movement times the sensitivity factor.
    PlayerInfo relative;
    PlayerControls controls;
    controls.inputMode = PlayerControls::MODE_TOUCH;
    controls.touchControl = 1;
    controls.touchSensitivity = 2;  // x 2
    controls.touches = {finger(1, 0.0f, 0.0f, true, 10.0f, -5.0f)};
    relative.handleTouches(controls);
    relative.steerToPointer(controls, 0.01);
    // The movement (10, −5) times 2 gives (20, −10).
    EXPECT_FLOAT_EQ(relative.controlPosition.x, 20.0f);
    EXPECT_FLOAT_EQ(relative.controlPosition.y, -10.0f);

    // Absolute control: towards a point 50 above the finger, 1024 units a second.
    PlayerInfo absolute;
    controls.touchControl = 0;
    // The target is 50 above the finger, at (300, 0).
    controls.touches = {finger(1, 300.0f, -50.0f)};
    absolute.handleTouches(controls);
    absolute.steerToPointer(controls, 0.1);
    // One step of 0.1 s at 1024 units a second gives 102.4 units from the start.
    EXPECT_NEAR(std::hypot(absolute.controlPosition.x, absolute.controlPosition.y), 102.4f, 1e-3f);
    // Ten more steps could cover 1024 units, more than the 300 left, so the point must stop
    // exactly on the target.
    for (int i = 0; i < 10; ++i)
        absolute.steerToPointer(controls, 0.1);
    EXPECT_FLOAT_EQ(absolute.controlPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(absolute.controlPosition.y, 0.0f);
}

// A peer's extra-life step below the game's smallest would let each extra
// life's bonus give the next one within the same addition, without end.
TEST(PlayerInfoExtraLifeScheduleCallTest, AStepSmallerThanTheGamesIsRefused)
{
    LockstepWorld world(1);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    PlayerInfo* player = world.player(0, world.clients[0].get());
    // 50000 is the bonus of one extra life; only steps of 1,000,000 and up are accepted.
    for (const int32_t step : {-1, 0, 50000, 999999, 1000000, 10000000}) {
        PlayerInfoExtraLifeScheduleCall call;
        call.target = player;
        call.first = 2000000;
        call.second = step;
        EXPECT_EQ(call.acceptsReceived(*world.clients[0]), step >= 1000000) << step;
    }
}
