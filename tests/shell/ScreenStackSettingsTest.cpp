#include "shell/ScreenStackSettings.h"

#include "app/GameConfiguration.h"
#include "engine/FadingOverlay.h"

#include "support/MenuDriver.h"

#include <gtest/gtest.h>

// The stack skips screens with the players' fire keys as bound: Space and
// left Shift by default, whatever they are bound to later.
TEST(ContextManagerSettingsTest, SkipKeysAreThePlayersFireKeys)
{
    MenuDriver driver;
    GameConfiguration configuration([] { return int64_t(1700000000); });
    applyConfigurationToScreenStack(*driver.stack, configuration);
    EXPECT_EQ(driver.stack->skipKeys[0], 57);
    EXPECT_EQ(driver.stack->skipKeys[1], 42);
    configuration.keyBinding(0, 4) = 29;
    configuration.keyBinding(1, 4) = 272;
    applyConfigurationToScreenStack(*driver.stack, configuration);
    EXPECT_EQ(driver.stack->skipKeys[0], 29);
    EXPECT_EQ(driver.stack->skipKeys[1], 272);
}

// The wipe's soft edges go at the lowest detail.
TEST(FadingOverlaySettingsTest, FeathersFollowTheDetailLevel)
{
    MenuDriver driver;
    GameConfiguration configuration([] { return int64_t(1700000000); });
    for (int32_t detail : {0, 1}) {
        configuration.detailLevel = detail;
        applyConfigurationToScreenStack(*driver.stack, configuration);
        EXPECT_EQ(driver.stack->pFadingOverlay->bFeathered, detail > 0) << detail;
    }
}
