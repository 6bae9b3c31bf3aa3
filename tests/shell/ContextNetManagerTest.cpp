// The network manager: the game on one computer from its start to its end
// with its status and log lines in order, two players at one computer, and
// the states, waits and time-outs on the engine's manual clock.
#include "shell/ContextNetManager.h"

#include "core/KeptAsideFiles.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "media/KivInput.h"
#include "net/KivNetwork.h"
#include "net/NetConnection.h"
#include "shell/ContextHighScores.h"
#include "shell/ContextOverlay.h"
#include "shell/GameClient.h"
#include "shell/GameServer.h"
#include "shell/MenuItemButton.h"
#include "shell/MessageViewer.h"
#include "world/ControlSource.h"
#include "world/GameObject.h"
#include "world/MyRootObject.h"
#include "world/WorldPresentation.h"

#include "support/FileDamage.h"
#include "support/NetManagerStage.h"
#include "support/PlaybackRecording.h"
#include "support/RegisteredSound.h"
#include "support/RoleScope.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Converts each UTF-16 line to UTF-8, keeping the order, so a viewer's lines can be compared with
// plain string literals; an empty deque gives an empty vector.
std::vector<std::string> utf8Lines(const std::deque<std::u16string>& lines)
{
    std::vector<std::string> out;
    for (const std::u16string& line : lines)
        out.push_back(wideToUtf8(line));
    return out;
}

// Whether every wanted line appears in the log in this order (other lines
// may stand between them).
::testing::AssertionResult inOrder(const std::vector<std::string>& log, const std::vector<std::string>& wanted)
{
    // at is the index just after the last match, and each wanted line is searched for only from
    // there. Example: log {A, B, A} and wanted {A, A}: the first A is found at 0, at becomes 1,
    // and the second A is found at 2.
    size_t at = 0;
    for (const std::string& line : wanted) {
        auto found = std::find(log.begin() + std::ptrdiff_t(at), log.end(), line);
        // The failure names the first wanted line not found after its predecessor, which shows
        // which step of the sequence went missing.
        if (found == log.end())
            return ::testing::AssertionFailure() << "missing (in this order): " << line;
        // The +1 keeps one log line from matching two wanted lines in a row, so a line wanted
        // twice must appear twice.
        at = size_t(found - log.begin()) + 1;
    }
    // An empty wanted list always succeeds.
    return ::testing::AssertionSuccess();
}

// The fixture adds no members; the cases use the inherited stage as it is.
class ContextNetManagerTest : public NetManagerFixture {};

// Where a recording's records start, after its header and generator image.
constexpr size_t kRecordsAt = 2564;

// A game alone goes from waiting for its own client to play. Quitting then finishes the manager in
// one frame, and it leaves the stack in the next.
TEST_F(ContextNetManagerTest, LocalGameReachesPlayAndEndsWithItsLinesInOrder)
{
    open(NetRole::GAME_LOCAL);
    EXPECT_EQ(ContextNetManager::current(), manager);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }, 300));
    // Exactly two status lines, so nothing else was shown between the start and play.
    EXPECT_EQ(utf8Lines(manager->statusViewer->lines),
              (std::vector<std::string>{"Waiting for our local client to connect...", "Play!"}));
    ASSERT_TRUE(manager->server && manager->client);
    EXPECT_FALSE(manager->secondClient);
    EXPECT_EQ(manager->server->getNumNodes(), 1);
    EXPECT_EQ(manager->client->getNumNodes(), 1);
    EXPECT_EQ(manager->client->connection->address.getIP(), NetAddress::kLocalhostIP);
    EXPECT_TRUE(manager->client->connection->bEmulated) << "a game alone never touches the network";
    EXPECT_TRUE(manager->isGameUnderWay());
    // The pointer and menu-input flags are checked after one further frame, not at the moment the
    // state turns to play.
    driver.frame();
    EXPECT_FALSE(manager->bShowMousePointer);
    EXPECT_FALSE(manager->bMenuInputEnabled);
    ASSERT_TRUE(runUntil([&] {
        auto* root = dynamic_cast<MyRootObject*>(manager->server->root);
        return root && root->countPlayers() == 1;
    }));
    // The player quits from the pause menu: the game ends and the screen goes.
    manager->client->quitReason = NetRole::QUIT_USER;
    // Setting quitReason and running one frame is enough for the manager to finish and drop both
    // roles.
    driver.frame();
    EXPECT_TRUE(manager->bFinished);
    EXPECT_FALSE(manager->client || manager->server) << "the roles and their worlds are gone";
    // The finished manager is still current after the frame that finished it; only the next frame
    // takes it off the stack.
    driver.frame();
    EXPECT_EQ(ContextNetManager::current(), nullptr) << "the finished manager is taken off the stack and deleted";
    EXPECT_EQ(driver.top(), nullptr);
    // Each state change is logged before the status message it brings, and the reset runs both at
    // the start and after the stop.
    EXPECT_TRUE(inOrder(log(), {
        "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0",
        "ContextNetManager::reset(): Resetting...",
        "ContextNetManager::reset(): Reset OK.",
        "ContextNetManager::onStateChange(): State=6",
        "MessageViewer::addMessage(): > Waiting for our local client to connect...",
        "ContextNetManager::onStateChange(): State=7",
        "MessageViewer::addMessage(): > Play!",
        "MessageViewer::addMessage(): > User requested exit.",
        "ContextNetManager::onStateChange(): State=8",
        "MessageViewer::addMessage(): > Stop.",
        "ContextNetManager::reset(): Resetting...",
        "ContextNetManager::reset(): Reset OK.",
    }));
}

// The program stands still for six seconds in a game alone (a swap storm,
// a suspended laptop, a long frame on a starved machine): its server and its
// client each wake to a silence longer than the time-out, and the player and
// his game stay.
TEST_F(ContextNetManagerTest, AGameAloneOutlastsAProgramThatStoodStill)
{
    open(NetRole::GAME_LOCAL);
    ASSERT_TRUE(runUntil([&] {
        auto* root = manager->server ? dynamic_cast<MyRootObject*>(manager->server->root) : nullptr;
        return root && root->countPlayers() == 1;
    }));
    // Advancing the manual clock by six seconds at once makes the next frame see one long gap, as
    // a program that stood still would.
    driver.engine.clock.advance(6.0);
    // The predicate never holds, so this simply runs all 120 frames; the result is ignored.
    runUntil([] { return false; }, 120);
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    ASSERT_TRUE(manager->client && manager->server);
    EXPECT_EQ(manager->client->quitReason, 0);
    EXPECT_EQ(manager->client->getNumNodes(), 1);
    EXPECT_EQ(manager->server->getNumNodes(), 1);
    EXPECT_EQ(dynamic_cast<MyRootObject*>(manager->server->root)->countPlayers(), 1);
    // The whole log is searched from the manager's start, so a leave or stop line written at any
    // point fails the test.
    const std::vector<std::string> lines = log();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("has left the game.") != std::string::npos || line.find("> Stop.") != std::string::npos;
    }));
}

TEST_F(ContextNetManagerTest, GameOverOpensTheHallOfFameAboveTheFinishedManager)
{
    play(NetRole::GAME_LOCAL, 1);
    // Escape during play leaves the manager on top.
    driver.tap(KivInput::kKeyEscape);
    EXPECT_EQ(driver.top(), manager) << "Escape does nothing on this screen";
    // Unlike QUIT_USER in the first case, QUIT_GAMEOVER puts the hall of fame above the manager
    // within three frames, while the finished manager stays current beneath it.
    manager->client->quitReason = NetRole::QUIT_GAMEOVER;
    driver.frames(3);
    ASSERT_NE(dynamic_cast<ContextHighScores*>(driver.top()), nullptr);
    EXPECT_EQ(ContextNetManager::current(), manager) << "the finished manager waits beneath it";
    EXPECT_TRUE(manager->bFinished);
    EXPECT_EQ(utf8Lines(manager->statusViewer->lines).back(), "Stop.");
    // Finishing the top screen takes both it and the finished manager away within two frames.
    driver.top()->bFinished = true;
    driver.frames(2);
    EXPECT_EQ(ContextNetManager::current(), nullptr) << "both go in the same pass";
    EXPECT_EQ(driver.top(), nullptr);
}

TEST_F(ContextNetManagerTest, EveryRoleItMakesReadsTheEnginesKeyboardAndNoneIsLeftRunning)
{
    // A hosted game makes a server and two clients, so all three roles are checked against the
    // same keyboard object the engine's network holds.
    open(NetRole::GAME_HOSTED);
    RoleKeyboard* keyboard = driver.kivEngine().pKivNetwork->roleKeyboard.get();
    ASSERT_NE(keyboard, nullptr);
    for (NetRole* role : std::vector<NetRole*>{manager->server.get(), manager->client.get(),
                                               manager->secondClient.get()}) {
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->pKeyboard, keyboard);
    }
    // After open returns, no role is left as the current one.
    EXPECT_EQ(NetRole::current(), nullptr) << "making the roles leaves no role running";
    ASSERT_NE(manager->server->root, nullptr) << "the server started its world";
}

// Which local player each machine asked the controls of, and what it played.
class RecordingControls : public ControlSource, public WorldPresentation {
public:
    // Each (hostUID, localPlayer) pair asked for is recorded, and default-constructed controls are
    // returned.
    PlayerControls read(uint32_t hostUID, int32_t localPlayer) override
    {
        reads.insert({hostUID, localPlayer});
        return {};
    }
    // Each sound is checked against the registered names and stored with the role current when it
    // played, so the test can tell which client made it.
    void playSound(const std::u16string& name) override
    {
        expectRegisteredSound(name);
        sounds.push_back({NetRole::current(), name});
    }
    void playPanned(const std::u16string& name, float, float) override
    {
        expectRegisteredSound(name);
        sounds.push_back({NetRole::current(), name});
    }
    // The other presentation calls do nothing, and the width is a fixed 800.
    void floatingText(const std::u16string&, uint32_t, Vec3, double) override {}
    void shipExplosion(Vec3) override {}
    void bonusNotice(uint32_t, const std::u16string&, const std::u16string&) override {}
    void systemMessage(const std::u16string&) override {}
    void windDownTransition() override {}
    int32_t displayWidth() override { return 800; }

    // A set, so the many reads of the same pair over many frames collapse to one entry.
    std::set<std::pair<uint32_t, int32_t>> reads;
    std::vector<std::pair<NetRole*, std::u16string>> sounds;
};

TEST_F(ContextNetManagerTest, TwoPlayersAtOneComputerTheSecondWithTheSecondKeysAndSilent)
{
    // Installed before open, so every role the manager makes reads its controls through the
    // recorder.
    RecordingControls recording;
    ControlSource::install(&recording);
    open(NetRole::GAME_HOSTED);
    // In place of what the manager installed for its game: which role played.
    WorldPresentation::install(&recording);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }, 300));
    ASSERT_TRUE(manager->secondClient);
    // Only the second client is marked as the hosted game's, and the server takes two connections.
    EXPECT_FALSE(manager->client->bHostedGame);
    EXPECT_TRUE(manager->secondClient->bHostedGame);
    EXPECT_EQ(manager->server->maxConnections, 2);
    ASSERT_TRUE(runUntil([&] {
        auto* root = dynamic_cast<MyRootObject*>(manager->server->root);
        return manager->secondClient->getNumNodes() == 1 && root && root->countPlayers() == 2;
    }));
    // Twenty frames give both clients frames in which to read their controls before the reads are
    // checked.
    driver.frames(20);
    const uint32_t first = manager->client->hostUID;
    const uint32_t second = manager->secondClient->hostUID;
    // The first client reads key set 0 and the second key set 1, never key set 0.
    EXPECT_TRUE(recording.reads.count({first, 0}));
    EXPECT_TRUE(recording.reads.count({second, 1}));
    EXPECT_FALSE(recording.reads.count({second, 0})) << "the second player never reads the first key set";
    {
        // Each RoleScope makes that client the current role for its block. Of the three sounds
        // played, only the first client's beep reaches the presentation, so the second player is
        // silent, panned sounds included.
        RoleScope asFirst(*manager->client);
        playSoundOnClient(u"speechBeep");
    }
    {
        RoleScope asSecond(*manager->secondClient);
        playSoundOnClient(u"speechBeep");
        playSoundPanned(u"overheat", 0.0f, 0.0f, 0.0f);
    }
    ASSERT_EQ(recording.sounds.size(), 1u);
    EXPECT_EQ(recording.sounds[0].first, manager->client.get());
    // Ending it ends both players' game.
    manager->client->quitReason = NetRole::QUIT_USER;
    // A quit by the first client ends the whole manager, second client included, within two
    // frames.
    driver.frames(2);
    EXPECT_EQ(ContextNetManager::current(), nullptr);
    // Both are reset to null because recording is a local that dies with the test.
    ControlSource::install(nullptr);
    WorldPresentation::install(nullptr);
}

TEST_F(ContextNetManagerTest, ALocalClientThatNeverConnectsStopsAfterFiveSeconds)
{
    open(NetRole::GAME_LOCAL);
    // The server goes quiet: its client's knocks find nobody.
    manager->server.reset();
    // Running time is taken before the wait. The state must leave WAIT_LOCAL_CONNECT between 4.98
    // and 5.05 seconds later, a margin for frame steps.
    const double started = manager->runningTime();
    ASSERT_TRUE(runUntil([&] { return manager->state != ContextNetManager::NETSTATE_WAIT_LOCAL_CONNECT; }, 1000));
    EXPECT_GE(manager->runningTime() - started, 5.0 - 0.02);
    EXPECT_LE(manager->runningTime() - started, 5.0 + 0.05);
    // For a local game the stop closes the screen after one more frame, unlike a playback.
    driver.frame();
    EXPECT_EQ(ContextNetManager::current(), nullptr) << "a local game that stops closes its screen";
}

TEST_F(ContextNetManagerTest, StateChangesResetTheWaitTheAttemptsAndTheButtons)
{
    open(NetRole::GAME_LOCAL);
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_PLAY; }, 300));
    // Values different from a fresh state's, so a change of state can be seen to reset them.
    manager->attempts = 2;
    manager->countdown = manager->countdownTotal = 4.0;
    manager->tryAgainButton->bHidden = false;
    manager->startAnywayButton->bHidden = false;
    // A change to the current state is a no-op: attempts stays 2.
    manager->gotoState(ContextNetManager::NETSTATE_PLAY);
    EXPECT_EQ(manager->attempts, 2) << "a change to the current state does nothing";
    // A real change resets attempts to 0, sets the countdown total to the new state's wait, and
    // hides both buttons, with start-anyway also disabled.
    manager->gotoState(ContextNetManager::NETSTATE_CONTACT_HOST);
    EXPECT_EQ(manager->attempts, 0);
    EXPECT_EQ(manager->countdownTotal, 3.0) << "contacting the host waits three seconds";
    EXPECT_TRUE(manager->tryAgainButton->bHidden);
    EXPECT_TRUE(manager->startAnywayButton->bHidden);
    EXPECT_TRUE(manager->startAnywayButton->bDisabled);
}

TEST_F(ContextNetManagerTest, ARecordedGameIsPlayedBackToItsEnd)
{
    // The recording: a game's world as its server sends it to a newcomer,
    // then half a second of nothing more.
    Recording recording;
    // Records are spaced at the server's network period.
    recording.tickPeriod = GameServer::kNetworkPeriod;
    {
        // A one-player local server made outside the manager, with its own connection that it is
        // marked as owning.
        GameServer recorder(NetRole::GAME_LOCAL, 1, u"QZ7", 3.79, u"Ace");
        recorder.connection = new NetConnection(NetAddress(0, u"localhost"));
        recorder.bOwnsConnection = true;
        recorder.start();
        // The initial state is written with the recorder as the current role.
        RoleScope asRecorder(recorder);
        Packet initial;
        recorder.writeInitialState(&initial);
        recording.records = {{100.0, usedBytes(initial)}, {100.5, {}}};
    }
    // Written to the path the manager plays back from, before open reads it.
    writeFileBytes(std::filesystem::path(wideToUtf8(ContextNetManager::getPlaybackPath())), recording.bytes());
    open(NetRole::GAME_PLAYBACK);
    // A playback is already in play when open returns, with a client and no server.
    EXPECT_EQ(manager->state, ContextNetManager::NETSTATE_PLAY);
    ASSERT_TRUE(manager->client);
    EXPECT_FALSE(manager->server) << "a playback has no server";
    EXPECT_TRUE(manager->isGameUnderWay());
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<MyRootObject*>(manager->client->root) != nullptr; }, 100))
        << "the recorded world arrives";
    // After the last record, the playback reaches STOP with the three status lines below.
    ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 300));
    EXPECT_EQ(utf8Lines(manager->statusViewer->lines),
              (std::vector<std::string>{"Play!", "Playback finished.", "Stop."}));
    EXPECT_FALSE(manager->client);
    // Unlike the local game, the stopped playback is still current after an extra frame.
    driver.frame();
    EXPECT_EQ(ContextNetManager::current(), manager) << "a playback stays open to be played again";
}

// Every game is recorded from this computer's player's view (in a game
// for two at one computer, the first player's), in place of the recording
// before it from its start; the replay then shows that game's world.
TEST_F(ContextNetManagerTest, TheLastGamePlayedIsTheOneTheReplayShows)
{
    const std::filesystem::path recording(wideToUtf8(ContextNetManager::getPlaybackPath()));
    for (int32_t gameType : {NetRole::GAME_LOCAL, NetRole::GAME_HOSTED}) {
        // A short text stands in the file before each game, so a replay that shows the right
        // players proves the game rewrote the file from its start.
        writeFileBytes(recording, "an older game");
        // Two players for the hosted game, one for the local game.
        play(gameType, gameType == NetRole::GAME_HOSTED ? 2 : 1);
        const uint32_t recordedHost = manager->client->hostUID;
        std::vector<uint32_t> players{recordedHost};
        if (manager->secondClient)
            players.push_back(manager->secondClient->hostUID);
        driver.frames(20);
        const std::string whilePlaying = readFileBytes(recording);
        // The file is already longer than its header and generator image while the game runs, so
        // records are written as it goes and not only at the end.
        ASSERT_GT(whilePlaying.size(), 2564u) << gameType << ": recorded as the game goes";
        // Bytes 48 to 51 hold, little-endian, the hostUID of the recording client; in a hosted
        // game that is the first client's.
        EXPECT_EQ(readLittleEndian32(reinterpret_cast<const uint8_t*>(whilePlaying.data()) + 48), recordedHost)
            << gameType;
        manager->client->quitReason = NetRole::QUIT_USER;
        // Two frames: one finishes the manager, the next takes it off the stack.
        driver.frame();
        driver.frame();
        const std::string bytes = readFileBytes(recording);
        ASSERT_GT(bytes.size(), 2564u) << gameType;
        EXPECT_EQ(readLittleEndian32(reinterpret_cast<const uint8_t*>(bytes.data()) + 48), recordedHost) << gameType;

        open(NetRole::GAME_PLAYBACK);
        // The replayed world must hold as many players as the game had, one or two, each then
        // found by host ID.
        ASSERT_TRUE(runUntil([&] {
            auto* root = manager->client ? dynamic_cast<MyRootObject*>(manager->client->root) : nullptr;
            return root && root->countPlayers() == int32_t(players.size());
        }, 300)) << gameType;
        EXPECT_EQ(manager->client->hostUID, recordedHost);
        auto* root = dynamic_cast<MyRootObject*>(manager->client->root);
        for (uint32_t player : players)
            EXPECT_NE(root->findPlayerInfoByHostID(player), nullptr) << gameType;
        ASSERT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 300));
        // The header still names the recorded host after the replay stops, so playing back did not
        // rewrite the file.
        EXPECT_EQ(readLittleEndian32(reinterpret_cast<const uint8_t*>(readFileBytes(recording).data()) + 48),
                  recordedHost) << "a replay records nothing";
        // A playback stays open, so it is finished by hand, and two frames clear it before the
        // next game.
        manager->bFinished = true;
        driver.frame();
        driver.frame();
    }
}

// A damaged recording met by the replay is kept aside byte for byte, with one
// log line saying which, why and where, like every other refused file of the
// player's; a recording cut short inside a record, as a crashed game leaves
// it, plays up to the cut and stays. Either way the replay ends as a replay
// does, and the next game is recorded afresh and plays back to its end.
TEST_F(ContextNetManagerTest, ADamagedRecordingIsKeptAsideAndTheNextGameIsRecordedAfresh)
{
    // What the replay does with the damage. A recording carries no seal: a
    // flipped bit in a payload may read as a value a game could have sent, and
    // then the file plays to its end and stays.
    enum Expect { KEPT_ASIDE, PLAYED_TO_THE_CUT, KEPT_ASIDE_WHEN_FOUND };
    struct Outcome {
        Expect expect;
        std::string reason;  // in the log's kept-aside line; any for KEPT_ASIDE_WHEN_FOUND
    };
    // Keyed by each damage's name; .at throws for a damage not listed here, which fails the test
    // rather than skipping that damage.
    const std::map<std::string, Outcome> outcomes = {
        {"zero length", {KEPT_ASIDE, "its header is cut short"}},
        {"one byte cut off", {PLAYED_TO_THE_CUT, ""}},
        {"cut in half", {KEPT_ASIDE, "its header is cut short"}},
        {"one bit flipped in the record", {KEPT_ASIDE_WHEN_FOUND, ""}},
        {"random bytes of the right size", {KEPT_ASIDE, "it was recorded by another game or version"}},
        {"a folder in its place", {KEPT_ASIDE, "it is a folder, not a file"}},
    };
    const std::filesystem::path recording(wideToUtf8(ContextNetManager::getPlaybackPath()));
    // A game played and quit; the players its replay shows.
    const auto recordAGame = [&] {
        play(NetRole::GAME_LOCAL, 1);
        const uint32_t player = manager->client->hostUID;
        driver.frames(20);
        manager->client->quitReason = NetRole::QUIT_USER;
        driver.frame();
        driver.frame();
        return player;
    };
    // Plays the recording back to the replay's stop; the log's new lines.
    const auto replay = [&] {
        // The log length before open, so only the replay's own lines are returned.
        const size_t seen = log().size();
        open(NetRole::GAME_PLAYBACK);
        EXPECT_TRUE(runUntil([&] { return manager->state == ContextNetManager::NETSTATE_STOP; }, 300));
        EXPECT_EQ(utf8Lines(manager->statusViewer->lines),
                  (std::vector<std::string>{"Play!", "Playback finished.", "Stop."}));
        const std::vector<std::string> all = log();
        return std::vector<std::string>(all.begin() + std::ptrdiff_t(seen), all.end());
    };
    // Only the kept-aside lines, so a damage must produce exactly one and a clean playback none.
    const auto keptAsideLines = [](const std::vector<std::string>& lines) {
        std::vector<std::string> kept;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                     [](const std::string& line) { return line.starts_with("keepRefusedFileAside(): "); });
        return kept;
    };

    // A real recording is made first, so each damage is applied to a good file.
    uint32_t player = recordAGame();
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.what);
        const Outcome& outcome = outcomes.at(damage.what);
        // The damaged bytes are returned so they can be compared with what is kept aside or left
        // in place.
        const std::string damaged = damageFile(damage, recording, kRecordsAt);
        const std::vector<std::string> lines = replay();
        // For KEPT_ASIDE_WHEN_FOUND the expectation follows what actually happened, since a
        // flipped bit may read as a valid value.
        const bool bKeptAside = outcome.expect == KEPT_ASIDE ||
                                (outcome.expect == KEPT_ASIDE_WHEN_FOUND && !keptAsideFiles().empty());
        if (bKeptAside) {
            // Exactly one file is kept aside, in the recording's folder and under the expected
            // prefix, and nothing is left at the recording's path.
            ASSERT_EQ(keptAsideFiles().size(), 1u);
            const std::filesystem::path aside(wideToUtf8(keptAsideFiles()[0].asidePath));
            EXPECT_EQ(aside.parent_path(), recording.parent_path());
            EXPECT_TRUE(aside.filename().string().starts_with("crash.QZ7.net.damaged-")) << aside;
            EXPECT_FALSE(std::filesystem::exists(recording));
            // For the folder case the kept-aside item is the folder, and its bytes are read from
            // the file inside it.
            EXPECT_EQ(readFileBytes(damage.bFolder ? aside / "inside" : aside), damaged);
            // When the damage is only found during play, the expected reason is taken from the
            // kept-aside record itself.
            const std::string reason =
                outcome.expect == KEPT_ASIDE ? outcome.reason : wideToUtf8(keptAsideFiles()[0].reason);
            EXPECT_EQ(keptAsideLines(lines),
                      std::vector<std::string>{"keepRefusedFileAside(): '" + recording.string() + "' was refused (" +
                                               reason + "); kept aside as '" + aside.string() + "'."});
            // Clears the list and deletes the kept-aside copy, so the next damage starts with
            // none.
            forgetKeptAsideFiles();
            std::filesystem::remove_all(aside);
        } else {
            EXPECT_TRUE(keptAsideFiles().empty());
            EXPECT_EQ(keptAsideLines(lines), std::vector<std::string>{});
            // A recording cut inside a record plays up to the cut and is left byte for byte as it
            // was.
            EXPECT_EQ(readFileBytes(recording), damaged) << "a recording that plays to its end stays as it is";
        }
        // The stopped playback is finished by hand before the next game is recorded.
        manager->bFinished = true;
        driver.frame();

        // The next game must write a fresh recording over whatever the damage left.
        player = recordAGame();
        const std::string good = readFileBytes(recording);
        ASSERT_GT(good.size(), size_t(kRecordsAt));
        EXPECT_EQ(readLittleEndian32(reinterpret_cast<const uint8_t*>(good.data()) + 48), player);
        bool bPlayerShown = false;
        open(NetRole::GAME_PLAYBACK);
        // bPlayerShown is latched inside the predicate because at STOP the client and its world
        // are already gone.
        EXPECT_TRUE(runUntil(
            [&] {
                auto* root = manager->client ? dynamic_cast<MyRootObject*>(manager->client->root) : nullptr;
                bPlayerShown = bPlayerShown || (root && root->findPlayerInfoByHostID(player));
                return manager->state == ContextNetManager::NETSTATE_STOP;
            },
            300));
        EXPECT_TRUE(bPlayerShown) << "the next game plays back";
        EXPECT_TRUE(keptAsideFiles().empty());
        // Playing back the good recording leaves it unchanged.
        EXPECT_EQ(readFileBytes(recording), good);
        manager->bFinished = true;
        driver.frame();
    }
}

TEST_F(ContextNetManagerTest, PlaybackFileIsNamedAfterTheGame)
{
    // The name carries the same game name the roles in these tests are built with, and the full
    // path ends with it after a forward slash.
    EXPECT_EQ(ContextNetManager::getPlaybackFileName(), u"crash.QZ7.net");
    const std::u16string path = ContextNetManager::getPlaybackPath();
    EXPECT_TRUE(path.ends_with(u"/crash.QZ7.net"));
}

}  // namespace
