#pragma once
// The one-shot effects hits and explosions leave: each makes its object, the
// caller appends it to an effect layer, and it removes itself when done.

#include "media/Vec3.h"

#include <cstdint>

class KivBase;
class Renderable;

// count particles thrown out between the two distances, circling as they go.
KivBase* spawnParticleBurst(int32_t count, const Vec3& position, float minDistance, float maxDistance,
                            float direction, float spread, uint32_t colour, double rate);
// Exactly two glints.
KivBase* spawnGlint(const Vec3& position, float minSpeed, float maxSpeed, float direction, float spread,
                    uint32_t colour, double lifetime);
// Sparks of "smoke" or "explosion" frames, travelling between the two speeds
// over lifetimes between the two lives.
KivBase* makeSmokeBurst(int32_t count, const Vec3& position, float minSpeed, float maxSpeed, float direction,
                        float spread, float minScale, float maxScale, uint32_t colour, double minLife,
                        double maxLife);
KivBase* makeExplosionBurst(int32_t count, const Vec3& position, float minSpeed, float maxSpeed, float direction,
                            float spread, float minScale, float maxScale, uint32_t colour, double minLife,
                            double maxLife);
// A small flare frame, or above size 2 the big flare at half the size.
Renderable* spawnFlare(const Vec3& position, uint32_t colour, int32_t frameIndex, double rate, float size);
