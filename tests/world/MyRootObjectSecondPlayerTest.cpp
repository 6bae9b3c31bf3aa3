// The second player at a shared computer: the client flagged as the hosted
// game's second draws no overlay of its own (the first client's is the one
// on screen), while both see it open.
#include "world/MyRootObject.h"

#include "media/KivInput.h"

#include "support/LockstepWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(MyRootObjectSecondPlayerTest, OnlyTheFirstClientDrawsTheOverlay)
{
    LockstepWorld world(2, NetRole::GAME_HOSTED);
    world.clients[1]->bHostedGame = true;
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 10.0));
    world.controls(0).newlyPressedKey = KivInput::kKeyEscape;
    world.frame();
    world.controls(0).newlyPressedKey = 0;
    ASSERT_TRUE(world.runUntil([&] {
        for (auto& client : world.clients)
            if (!world.root(*client)->contextOverlay)
                return false;
        return true;
    }, 10.0));
    for (auto& client : world.clients)
        world.asRole(*client, [&] { world.root(*client)->render(); });
    auto* first = dynamic_cast<StandInPauseMenu*>(world.root(*world.clients[0])->contextOverlay);
    auto* second = dynamic_cast<StandInPauseMenu*>(world.root(*world.clients[1])->contextOverlay);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->renders, 1);
    EXPECT_EQ(second->renders, 0);
    EXPECT_EQ(second->activations, 1) << "it is open there all the same";
}

}  // namespace
