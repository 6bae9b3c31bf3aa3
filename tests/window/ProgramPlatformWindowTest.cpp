// The program's start-up on a real display: the game's window and its OpenGL
// device, shown, on the real clock or on one the caller moves, with or
// without the sound card.

#include "platform/MonotonicSleeper.h"
#include "shell/ProgramPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ProgramPlatformWindowTest, OnScreenTheEngineRunsOnTheGamesWindowAndDeviceOnTheClockChosen)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    struct Case {
        const char* name;
        bool bManualClock;
    };
    for (const Case& start : {Case{"the real clock", false}, Case{"the caller's clock", true}}) {
        SCOPED_TRACE(start.name);
        ProgramPlatform platform({.bSound = false, .bManualClock = start.bManualClock});

        ASSERT_TRUE(platform.services) << platform.failure.reason;
        const PlatformServices& services = *platform.services;
        ASSERT_TRUE(platform.window);
        ASSERT_TRUE(platform.openGl);
        EXPECT_EQ(&services.window, platform.window.get());
        EXPECT_EQ(&services.graphics, platform.openGl.get());
        EXPECT_FALSE(platform.soundCard);
        EXPECT_EQ(services.audio, nullptr);
        EXPECT_EQ(services.processId, 0u);
        if (start.bManualClock)
            EXPECT_EQ(&services.clock(), &platform.clock);
        else
            EXPECT_EQ(&services.sleeper, &MonotonicSleeper::instance());
    }
}

}  // namespace
