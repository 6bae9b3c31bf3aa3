// The program's start-up, headless: the twins of the game's window, device,
// sound card and clock, wired into the services the engine runs on, and the
// game's own process id kept out of a headless run, whose play must depend on
// its clock alone.

#include "platform/RecordingGraphicsBackend.h"
#include "shell/ProgramPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramPlatformTest, AHeadlessStartRunsOnTheTwinsAndTheCallersClock)
{
    ProgramPlatform platform({.bOnScreen = false});

    ASSERT_TRUE(platform.services);
    const PlatformServices& services = *platform.services;
    EXPECT_EQ(&services.window, &platform.headlessWindow);
    EXPECT_EQ(&services.graphics, &platform.recordingDevice);
    EXPECT_EQ(services.audio, &platform.speakers);
    EXPECT_EQ(&services.clock(), &platform.clock);
    EXPECT_EQ(services.processId, 0u);
    ASSERT_EQ(platform.headlessWindow.displayModes().size(), 1u);
    EXPECT_EQ(platform.headlessWindow.desktopMode().width, 800);
    EXPECT_EQ(platform.headlessWindow.desktopMode().height, 480);
    // Nobody reads a headless program's device call by call.
    EXPECT_FALSE(platform.recordingDevice.bKeepCallLines);
    EXPECT_FALSE(platform.window);
    EXPECT_FALSE(platform.openGl);
    EXPECT_FALSE(platform.soundCard);
}

TEST(ProgramPlatformTest, AHeadlessStartDrawsOnTheDeviceGivenAndRunsSilentWithoutSound)
{
    RecordingGraphicsBackend screen;
    ProgramPlatform platform({.bOnScreen = false, .headlessDevice = &screen, .bSound = false});

    ASSERT_TRUE(platform.services);
    EXPECT_EQ(&platform.services->graphics, &screen);
    EXPECT_EQ(platform.services->audio, nullptr);
}

}  // namespace
