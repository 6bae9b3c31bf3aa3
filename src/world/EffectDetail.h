#pragma once
// The detail level effects are built at (0 low, 1 high), from the machine's
// game configuration. The game-wide object names the configuration once it
// has one; until then effects are built at high detail.

#include <cstdint>

class GameConfiguration;

void setEffectConfiguration(const GameConfiguration* configuration);
int32_t effectDetailLevel();
