#pragma once
// The exhaust the rockets and scooters leave on the clients' screens: a
// single particle thrown backwards from the craft, put into one of the game
// controller's effect layers in front of or behind what is there.

#include "media/Vec3.h"
#include "world/WorldController.h"

#include <cstdint>

class KivBase;

// One particle of the "smoke" or "explosion" sprite at the point, flying
// backwards from a craft heading that way (within pi / 256) at 10 to 50.
KivBase* makeExhaustPuff(bool bSmoke, const Vec3& at, float heading, uint32_t colour);
// The effect as the first child of the layer (drawn under the others);
// deleted when the game has no such layer.
void addEffectFirst(KivBase* effect, WorldController::Layer layer);
