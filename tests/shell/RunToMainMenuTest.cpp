// The start-up a returning player clicks through, on the headless program:
// every frame of it reaches the caller's hook, the player is named, and the
// program draws its main menu on the device it was given, and nothing on its
// own.

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "core/KivCore.h"
#include "platform/RecordingGraphicsBackend.h"
#include "shell/HeadlessGame.h"
#include "shell/RunToMainMenu.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The menu's captions are drawn in light blue.
constexpr uint32_t kCaptionBlue = 0xFF80C0FF;

struct DesignPoint {
    float x, y;
};
// The main menu's buttons on the 800 x 480 design screen, origin in the
// middle: start game, hall of fame, options and credits 50 apart below the
// middle, Quit and the network games in the bottom corners.
constexpr DesignPoint kMainMenuCaptions[] = {{0.0f, -50.0f}, {0.0f, -100.0f}, {0.0f, -150.0f},
                                             {0.0f, -200.0f}, {-305.0f, -200.0f}, {257.0f, -200.0f}};

TEST(RunToMainMenuTest, TheHookSeesEveryFrameUpToTheMainMenuOnTheDeviceGiven)
{
    TemporaryDataHome dataHome;
    RecordingGraphicsBackend screen;
    HeadlessProgram program(&screen);
    std::vector<int32_t> framesSeen;
    bool bHookSawTheMenu = false;
    const std::string failure = program.startToMainMenu("Ada", [&] {
        framesSeen.push_back(kivCore ? kivCore->frameCounter : 0);
        bHookSawTheMenu = bHookSawTheMenu || isMainMenuOnTop();
    });

    ASSERT_EQ(failure, "");
    EXPECT_TRUE(isMainMenuOnTop());
    EXPECT_STREQ(Global::active()->profiles.currentProfile().name, "Ada");
    // The engine's first idle step makes it and runs its first frame: from
    // there on, each frame reaches the hook once, in order.
    ASSERT_FALSE(framesSeen.empty());
    for (size_t i = 1; i < framesSeen.size(); ++i)
        EXPECT_EQ(framesSeen[i], framesSeen[i - 1] + 1) << "after hook call " << i;
    // The frame that brought the main menu up reached the hook too.
    EXPECT_TRUE(bHookSawTheMenu);
    EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "present"), screen.calls.end());

    // The next frame draws the main menu on the device given: its captions,
    // in the menu's light blue, on the four rows down the middle, on Quit in
    // the bottom left corner and on the network games in the bottom right.
    // The program's own device was never drawn on, nor given anything to
    // draw with: the frame drew nothing there, and it holds no picture or
    // shape.
    screen.calls.clear();
    screen.drawn.clear();
    ASSERT_TRUE(program.frame());
    EXPECT_TRUE(program.graphics.drawn.empty()) << "the frame drew on the program's own recording device";
    EXPECT_TRUE(program.graphics.textures.empty()) << "a picture was loaded on the program's own device";
    EXPECT_TRUE(program.graphics.vertexBuffers.empty()) << "a shape was made on the program's own device";
    const auto captionAt = [&](float x, float y) {
        return std::any_of(screen.drawn.begin(), screen.drawn.end(), [&](const RecordingGraphicsBackend::Drawn& draw) {
            return draw.textureFactor == kCaptionBlue && std::fabs(draw.x - x) <= 1.0f && std::fabs(draw.y - y) <= 1.0f;
        });
    };
    for (const DesignPoint& caption : kMainMenuCaptions)
        EXPECT_TRUE(captionAt(caption.x, caption.y)) << "a caption at " << caption.x << ", " << caption.y;
    ASSERT_FALSE(screen.calls.empty());
    EXPECT_EQ(screen.calls.back(), "present");
}

}  // namespace
