// The world check's line at the start of each wave and of a game over, on the
// lockstep harness with the game's controller: every machine writes the
// server's line, wave after wave, over a clean line and a lossy one.

#include "GameFlowWorld.h"

#include "support/ScopedEnvironment.h"
#include "support/WorldCheckLines.h"

#include "core/FormatString.h"
#include "core/Utf8.h"
#include "world/WorldCheck.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using S = GameController::State;

struct Line {
    const char* name;
    LineConditions conditions;
    // Draws of the global generator on every client before each of its ticks.
    int extraClientDraws;
};

class GameControllerWorldCheckTest : public GameFlowWorld, public ::testing::WithParamInterface<Line> {
protected:
    ScopedEnvironmentVariable checking{WorldCheck::kEnvironmentVariable, "1"};
    WorldCheckLines lines;
};

void PrintTo(const Line& line, std::ostream* out)
{
    *out << line.name;
}

std::string lineName(const ::testing::TestParamInfo<Line>& info)
{
    return info.param.name;
}

}  // namespace

// Three clients of a LAN game from the start to planet 1's second wave: at
// each wave's start every client writes the line the server wrote there.
TEST_P(GameControllerWorldCheckTest, EveryClientWritesTheServersLineAtEachWaveStart)
{
    start(3, NetRole::GAME_LAN, GetParam().conditions);
    world->extraClientDraws = GetParam().extraClientDraws;
    ASSERT_TRUE(play([&] { return server()->wave == 2 && server()->state == S::STATE_WAVE_RUNNING; }, 300.0));
    bAutokill = false;
    const std::vector<std::u16string>& written = lines.byRole[world->server.get()];
    ASSERT_TRUE(world->runUntil([&] {
        for (const auto& client : world->clients)
            if (lines.byRole[client.get()].size() < written.size())
                return false;
        return true;
    }, 60.0));
    ASSERT_GE(written.size(), 3u);
    for (size_t wave = 0; wave < written.size(); ++wave)
        EXPECT_EQ(written[wave].rfind(formatString(u"World check: wave %d, ", int32_t(wave)), 0), 0u)
            << wideToUtf8(written[wave]);
    for (size_t i = 0; i < world->clients.size(); ++i)
        EXPECT_EQ(lines.byRole[world->clients[i].get()], written) << "client " << i;
}

// Every player out of lives in the middle of the second wave: the game over's
// line follows the waves' on every machine, the same on each.
TEST_P(GameControllerWorldCheckTest, EveryClientWritesTheServersLineAtAGameOver)
{
    start(3, NetRole::GAME_LAN, GetParam().conditions);
    world->extraClientDraws = GetParam().extraClientDraws;
    ASSERT_TRUE(play([&] { return server()->wave == 1 && server()->state == S::STATE_WAVE_RUNNING; }, 300.0));
    bAutokill = false;
    world->frames(30);
    world->asServer([&] {
        for (int client = 0; client < 3; ++client)
            world->player(client)->setLives(0);
    });
    auto everyRoleEnded = [&] {
        if (server()->state != S::STATE_END)
            return false;
        for (const auto& client : world->clients)
            if (controller(*client)->state != S::STATE_END)
                return false;
        return true;
    };
    ASSERT_TRUE(world->runUntil(everyRoleEnded, 60.0));
    const std::vector<std::u16string>& written = lines.byRole[world->server.get()];
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2].rfind(u"World check: game over, ", 0), 0u) << wideToUtf8(written[2]);
    for (size_t i = 0; i < world->clients.size(); ++i)
        EXPECT_EQ(lines.byRole[world->clients[i].get()], written) << "client " << i;
}

INSTANTIATE_TEST_SUITE_P(Lines, GameControllerWorldCheckTest,
                         ::testing::Values(Line{"CleanLine", {}, 0}, Line{"LossyLine", {0.3, 0.1, 0.2}, 0},
                                           Line{"LossyLineWithLooksDrawingOnClients", {0.3, 0.1, 0.2}, 5}),
                         lineName);
