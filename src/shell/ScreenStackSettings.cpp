/*
 * Pushes configuration into the screen stack: both players' control-4 bindings as skip keys,
 * feathered fades above detail level 0, the frame-rate display flag and its font name.
 */
#include "shell/ScreenStackSettings.h"

#include "app/GameConfiguration.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"

namespace {

constexpr int kFireControl = 4;
// The game's small font, made by the loader.
constexpr char16_t kFrameRateFont[] = u"fontSmall";

}  // namespace

void applyConfigurationToScreenStack(ContextManager& stack, GameConfiguration& configuration)
{
    for (int player = 0; player < 2; ++player)
        stack.skipKeys[player] = configuration.keyBinding(player, kFireControl);
    stack.pFadingOverlay->bFeathered = configuration.detailLevel > 0;
    stack.bShowFrameRate = configuration.bShowFps;
    stack.frameRateFont = kFrameRateFont;
}
