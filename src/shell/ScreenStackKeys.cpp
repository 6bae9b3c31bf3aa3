/*
 * Copies each of the two players' bindings for control 4 into the screen stack's skip keys.
 */
#include "shell/ScreenStackKeys.h"

#include "app/GameConfiguration.h"
#include "engine/ContextManager.h"

namespace {

constexpr int kFireControl = 4;

}  // namespace

void installScreenStackKeys(ContextManager& stack, GameConfiguration& configuration)
{
    for (int player = 0; player < 2; ++player)
        stack.skipKeys[player] = configuration.keyBinding(player, kFireControl);
}
