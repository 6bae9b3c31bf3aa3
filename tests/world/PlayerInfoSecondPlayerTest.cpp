// Two players at one computer share its mouse, fingers and keyboard: the
// first player's client takes them, while the second player's (the silent
// client) steers with the second key set alone.
#include "world/PlayerInfo.h"

#include "support/LockstepWorld.h"

#include "world/ControlSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

class PlayerInfoSecondPlayerTest : public ::testing::Test {
protected:
    PlayerInfoSecondPlayerTest() : world(2, NetRole::GAME_HOSTED)
    {
        // Client 1 is flagged as hosted: it is the second player at the first player's computer,
        // and the tests expect its player never to take pointer control.
        world.clients[1]->bHostedGame = true;
        // A constructor cannot end a test with a fatal assertion, so the result is kept for each
        // test to assert first.
        joined = world.runUntil([&] { return world.allJoined(); }, 20.0);
    }

    // What the server saw of one player's input during some frames.
    struct SeenInput {
        // The largest distance in x and y that the player's control point moved from where it
        // stood before the controls were given.
        float moved = 0.0f;
        bool bFire = false;
        bool bMissile = false;
        int32_t key = 0;
        // key and typed keep the first nonzero value seen; the two flags stay true once seen.
        int32_t typed = 0;
    };

    // Both clients read the controls (the one mouse of the computer), for
    // a quarter of a second; then the controls are let go.
    std::array<SeenInput, 2> runWithBoth(const std::function<void(PlayerControls&)>& give)
    {
        // The start points are read before any control changes, so moved measures only this run.
        std::array<Vec3, 2> start{world.player(0)->input.control, world.player(1)->input.control};
        // The same controls go to both clients, since both read the one mouse, touch screen and
        // keyboard.
        for (int i = 0; i < 2; ++i)
            give(world.controls(i));
        std::array<SeenInput, 2> seen{};
        for (int frame = 0; frame < 25; ++frame) {
            world.frame();
            for (int i = 0; i < 2; ++i) {
                const PlayerInput& input = world.player(i)->input;
                seen[size_t(i)].moved = std::max(seen[size_t(i)].moved,
                                                 std::hypot(input.control.x - start[size_t(i)].x,
                                                            input.control.y - start[size_t(i)].y));
                seen[size_t(i)].bFire = seen[size_t(i)].bFire || input.bFireHeld;
                seen[size_t(i)].bMissile = seen[size_t(i)].bMissile || input.bMissileHeld;
                seen[size_t(i)].key = seen[size_t(i)].key ? seen[size_t(i)].key : input.pressedKey;
                seen[size_t(i)].typed = seen[size_t(i)].typed ? seen[size_t(i)].typed : input.typedChar;
            }
            // A key is newly pressed in one frame only.
            for (int i = 0; i < 2; ++i) {
                world.controls(i).newlyPressedKey = 0;
                world.controls(i).typedChar = 0;
            }
        }
        // Controls are reset but the pointer is kept, so letting go is not itself a movement. The
        // 25 quiet frames let the release settle before the next run reads its start points.
        for (int i = 0; i < 2; ++i) {
            PlayerControls& controls = world.controls(i);
            const float x = controls.pointerX, y = controls.pointerY;
            controls = PlayerControls{};
            controls.pointerX = x;  // the mouse stays where it was left
            controls.pointerY = y;
        }
        world.frames(25);
        return seen;
    }

    LockstepWorld world;
    bool joined = false;
};

// A pressed finger with tag 1 at the given point.
TouchPoint steeringFinger(float x, float y)
{
    TouchPoint finger;
    finger.tag = 1;
    finger.x = x;
    finger.y = y;
    finger.bPressed = true;
    return finger;
}

}  // namespace

TEST_F(PlayerInfoSecondPlayerTest, OnlyTheFirstPlayerFollowsThePointer)
{
    ASSERT_TRUE(joined);
    EXPECT_TRUE(world.player(0, world.clients[0].get())->bPointerControl);
    EXPECT_FALSE(world.player(1, world.clients[1].get())->bPointerControl) << "the silent client";

    struct Case {
        const char* name;
        std::function<void(PlayerControls&)> give;
        bool bMoves, bFires, bLaunches, bKey, bTyped;
    };
    const Case cases[] = {
        {"mouse steering",
         [](PlayerControls& c) {
             c.pointerX = 150.0f;
             c.pointerY = -60.0f;
         },
         true, false, false, false, false},
        {"a mouse button down, then the mouse moved",
         [](PlayerControls& c) {
             c.bPointerDown = true;
             c.pointerX = -120.0f;
             c.pointerY = 80.0f;
         },
         true, false, false, false, false},
        {"the fire button", [](PlayerControls& c) { c.bFireButton = true; }, false, true, false, false, false},
        {"the missile button", [](PlayerControls& c) { c.bMissileButton = true; }, false, false, true, false, false},
        {"a key pressed", [](PlayerControls& c) { c.newlyPressedKey = 30; }, false, false, false, true, false},
        {"a character typed", [](PlayerControls& c) { c.typedChar = 'q'; }, false, false, false, false, true},
        {"a steering finger that fires",
         [](PlayerControls& c) {
             // touchFire 0 makes the steering finger fire too, so this case both moves and fires.
             c.inputMode = PlayerControls::MODE_TOUCH;
             c.touchFire = 0;
             c.touches = {steeringFinger(60.0f, 100.0f)};
         },
         true, true, false, false, false},
    };
    for (const Case& c : cases) {
        const std::array<SeenInput, 2> seen = runWithBoth(c.give);
        // More than 10 units counts as moved for the first player; the second player must stay
        // under 1.
        EXPECT_EQ(seen[0].moved > 10.0f, c.bMoves) << c.name;
        EXPECT_EQ(seen[0].bFire, c.bFires) << c.name;
        EXPECT_EQ(seen[0].bMissile, c.bLaunches) << c.name;
        EXPECT_EQ(seen[0].key != 0, c.bKey) << c.name;
        EXPECT_EQ(seen[0].typed != 0, c.bTyped) << c.name;
        EXPECT_LT(seen[1].moved, 1.0f) << c.name << ": the second player's ship stays";
        EXPECT_FALSE(seen[1].bFire || seen[1].bMissile) << c.name;
        EXPECT_EQ(seen[1].key, 0) << c.name;
        EXPECT_EQ(seen[1].typed, 0) << c.name;
        // Checked after every run, so no control given to the shared devices ever hands the
        // pointer to the second player.
        EXPECT_FALSE(world.player(1, world.clients[1].get())->bPointerControl) << c.name;
    }
}

TEST_F(PlayerInfoSecondPlayerTest, TheSecondKeySetStillSteersAndFires)
{
    ASSERT_TRUE(joined);
    // Read before the run, so a larger x afterwards shows the ship went right.
    const float startX = world.player(1)->input.control.x;
    // The second key set is given to both clients alike; only the second player's result is
    // checked here.
    const std::array<SeenInput, 2> seen = runWithBoth([](PlayerControls& c) {
        c.bRight = true;
        c.bFireKey = true;
    });
    EXPECT_GT(seen[1].moved, 10.0f);
    EXPECT_GT(world.player(1)->input.control.x, startX);
    EXPECT_TRUE(seen[1].bFire);
    EXPECT_EQ(world.settle(), "");
}
