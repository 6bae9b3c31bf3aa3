#pragma once
// The simulator's waves until the game's wave selection exists: each wave a
// row of targets, more on later planets, the boss waves with the boss music.
// This is the seam the real wave selection replaces.

#include <cstdint>

class GameController;
class KivBase;

namespace StandInWaves {
// Installs itself as the game flow's wave builder: every wave gets
// baseTargets targets plus one per planet.
void install(int32_t baseTargets);
// What the builder makes on one machine, inside the controller's body.
KivBase* build(GameController& controller, int32_t baseTargets);
}  // namespace StandInWaves
