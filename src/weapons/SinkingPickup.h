#pragma once
// What gift boxes and atoms share: they start straight down at 50 to 100
// units per second (drawn alike on every machine), sink without gravity, and
// the server removes them once they are below the bottom edge and out of
// sight.

#include "media/Vec3.h"

class GameObject;

// Every machine: the position, the downward speed from the network
// generator; counts a power-up spawned.
void startSinking(GameObject& pickup, Vec3& velocity, float x, float y);
// The move; on the server the removal below the bottom edge.
void sink(GameObject& pickup, const Vec3& velocity, double dt);
