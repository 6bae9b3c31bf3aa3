#pragma once
// The process-wide pseudo-random generator, for effects, simulated network
// loss and choices that need not agree between server and clients. Each step is
// state = state * 214013 + 2531011; a draw is the high 16 bits of the new state.

#include <cstdint>

extern uint32_t randomSeed;

// One step: 0 to 65535.
uint32_t globalRandomDraw();
// An integer in [0, n).
uint32_t globalRandomInt(uint32_t n);
// A real in [0, 1).
double globalRandomReal();
// Two steps: the second state with its low 16 bits cleared, OR the first draw.
uint32_t globalRandom32();
