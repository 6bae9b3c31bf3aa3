#pragma once
// The detail level effects are built at (0 low, 1 high), from the player's
// settings in the game-wide object, or at high detail without one. A
// simulator or test without the game-wide object may name a configuration
// of its own instead.

#include <cstdint>

class GameConfiguration;

void setEffectConfiguration(const GameConfiguration* configuration);
int32_t effectDetailLevel();
