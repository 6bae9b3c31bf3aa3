// The pause belongs to the player who opened it: when that player's machine
// leaves, the pause is lifted on every machine that stays, also over a bad
// line; another player's leaving keeps it.
#include "world/MyRootObject.h"

#include "support/LockstepWorld.h"

#include "media/KivInput.h"

#include <gtest/gtest.h>

namespace {

TEST(MyRootObjectPauseTest, APauseGoesWithThePlayerWhoOpenedIt)
{
    const struct {
        const char* line;
        LineConditions conditions;
        double patience;
    } lines[] = {{"a clean line", {}, 10.0}, {"30 % lost, 200 +- 100 ms late", kLossyLine, 60.0}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.line);
        LockstepWorld world(3, NetRole::GAME_LAN, line.conditions);
        ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, line.patience));
        auto pausedOn = [&](NetRole& role) { return world.root(role)->contextOverlay != nullptr; };
        auto leave = [&](int client) {
            const uint32_t leaving = world.hostOf(client);
            world.clients[size_t(client)]->removeNode(*world.clients[size_t(client)]->nodes.front(), true);
            ASSERT_TRUE(world.runUntil([&] { return !world.serverRoot()->findPlayerInfoByHostID(leaving); },
                                       line.patience));
        };

        // The second player pauses; the third leaves, and the pause stays.
        world.controls(1).newlyPressedKey = KivInput::kKeyEscape;
        ASSERT_TRUE(world.runUntil([&] { return pausedOn(*world.server); }, line.patience));
        world.controls(1).newlyPressedKey = 0;
        ASSERT_TRUE(world.runUntil([&] { return pausedOn(*world.clients[0]); }, line.patience));
        leave(2);
        world.frames(100);
        EXPECT_TRUE(pausedOn(*world.server)) << "another player's leaving keeps the pause";
        EXPECT_TRUE(pausedOn(*world.clients[0]));

        // The player who paused leaves: the first plays on.
        leave(1);
        EXPECT_TRUE(world.runUntil([&] { return !pausedOn(*world.server) && !pausedOn(*world.clients[0]); },
                                   line.patience))
            << "the pause went with its player";
        // The first machine's world agrees with the server's (those that left keep theirs).
        auto split = [&] { return world.compareRoles(*world.server, *world.clients[0], "the first machine: "); };
        world.runUntil([&] { return split().empty(); }, line.patience);
        EXPECT_EQ(split(), "");
    }
}

}  // namespace
