// A player who leaves and joins again as fast as his machine can: the
// server's log and every player's message list get at most one join line
// and one leave line a second for his player ID, the log counts the rest,
// and players who join together are all welcomed.
#include "world/MyRootObject.h"

#include "core/Logger.h"
#include "net/Node.h"

#include "support/LockstepWorld.h"
#include "support/LogLineCounts.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int countOf(const std::vector<std::u16string>& shown, const std::u16string& text)
{
    return int(std::count(shown.begin(), shown.end(), text));
}

TEST(MyRootObjectJoinLinesTest, APlayerWhoRejoinsAgainAndAgainGetsALineASecondOfEachOnEveryMachine)
{
    TemporaryFolder folder;
    const std::filesystem::path logPath = folder.path() / "joins.log";
    Logger logger{logPath.u16string()};
    LockstepWorld world(1, NetRole::GAME_LAN);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    const double start = world.host.network.getTime();

    // His machine joins, from a fresh port each time, and says goodbye as
    // soon as its player is made.
    constexpr int kRejoins = 300;
    for (int round = 0; round < kRejoins; ++round) {
        Client& guest = world.addClient();
        ASSERT_TRUE(world.runUntil([&] { return world.serverRoot()->countPlayers() == 2; }, 5.0)) << round;
        guest.removeNode(*guest.nodes.front(), true);
        ASSERT_TRUE(world.runUntil([&] { return world.serverRoot()->countPlayers() == 1; }, 5.0)) << round;
        world.clients.pop_back();
        world.injected.clients.pop_back();
        world.injected.byClient.pop_back();
    }
    const double seconds = world.host.network.getTime() - start;
    ASSERT_LT(seconds, kRejoins / 4.0) << "he rejoins several times a second";
    world.frames(150);

    struct Kind {
        const char* logged;
        const char* heldBack;
        const char16_t* shown;
    };
    const Kind kinds[] = {
        {"Player 'player2' joined.", "joins of players", u"Player 'player2' joined."},
        {"Player 'player2' left.", "leaves of players", u"Player 'player2' has left the game."},
    };
    const std::vector<std::string> texts = logTexts(logPath);
    const std::vector<std::u16string> shown = world.presentation.of(world.hostOf(0), u"message");
    for (const Kind& kind : kinds) {
        const KindInLog inLog = kindInLog(texts, kind.logged, kind.heldBack);
        EXPECT_GE(inLog.written, 2) << kind.logged;
        EXPECT_LE(inLog.written, int(seconds) + 1) << kind.logged;
        EXPECT_EQ(inLog.written + inLog.leftOut, kRejoins) << kind.logged << ": each one written or counted";
        EXPECT_TRUE(inLog.bCountLine) << kind.logged << ": the last count goes a second after the last line";
        EXPECT_EQ(countOf(shown, kind.shown), inLog.written) << kind.logged << ": the other player sees those";
    }
}

// The players of a game that starts join within the same second, each under
// an ID of his own: every one is welcomed.
TEST(MyRootObjectJoinLinesTest, PlayersWhoJoinTogetherAreAllWelcomed)
{
    TemporaryFolder folder;
    const std::filesystem::path logPath = folder.path() / "together.log";
    Logger logger{logPath.u16string()};
    LockstepWorld world(3, NetRole::GAME_LAN);
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 1.0));
    const std::vector<std::string> texts = logTexts(logPath);
    for (const char* name : {"player1", "player2", "player3"})
        EXPECT_EQ(kindInLog(texts, "Player '" + std::string(name) + "' joined.", "joins of players").written, 1)
            << name;
}

}  // namespace
