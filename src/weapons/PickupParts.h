#pragma once
// What the pick-ups share besides Collectible: showing a frame of their
// sprite, the animation through its frames, and the replication of a type
// and a velocity.

#include "media/Vec3.h"

#include <cstdint>

class Packet;
class Renderable;
class Texture;

// Shows frame index of frames on the renderable (nothing changes when it
// already shows it).
void showFrame(Renderable& renderable, const Texture& frames, int32_t index);
// Moves the phase on by dt (one round a second) and shows its frame: frame
// trunc((n - 1) x phase) of n, so the last frame is never shown. The index.
int32_t animate(Renderable& renderable, const Texture& frames, float& phase, double dt);
// The type as an int (a type outside 0 .. count - 1 is a read error), then
// the velocity's x and y as 16-bit floats.
void replicateTypeAndVelocity(Packet& packet, int32_t& type, int32_t count, Vec3& velocity);
// The velocity's x and y as 16-bit floats.
void replicateVelocity(Packet& packet, Vec3& velocity);
