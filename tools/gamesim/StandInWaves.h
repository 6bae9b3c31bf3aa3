#pragma once
// The simulator's waves until the game's wave selection exists: an ordinary
// wave whose generator the controller already has is the real one, built
// into a releaser as the wave state builds it; any other wave is a row of
// targets, more on later planets, and the boss waves play the boss music.
// This is the seam the real wave selection replaces.

#include <cstdint>

class GameController;
class KivBase;

namespace StandInWaves {
// Installs itself as the game flow's wave builder: every stand-in wave gets
// baseTargets targets plus one per planet.
void install(int32_t baseTargets);
// What the builder makes on one machine, inside the controller's body.
KivBase* build(GameController& controller, int32_t baseTargets);
}  // namespace StandInWaves
