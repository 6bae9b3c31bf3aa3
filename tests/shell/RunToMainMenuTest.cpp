// The start-up a returning player clicks through, on the headless program:
// every frame of it reaches the caller's hook, the player is named, and the
// program draws on the device it was given.

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "core/KivCore.h"
#include "platform/RecordingGraphicsBackend.h"
#include "shell/HeadlessGame.h"
#include "shell/RunToMainMenu.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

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
    EXPECT_TRUE(program.graphics.calls.empty()) << "the program's own recording device was drawn on";
}

}  // namespace
