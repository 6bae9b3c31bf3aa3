#pragma once
// The plasma shot's picture: a strip of sixteen nodes bobbing in a wave, its
// texture scrolling; smooth, or noisy while the shot hits.

#include "world/BoltStrip.h"

class Quad;

class PlasmaBolt : public BoltStrip {
public:
    static constexpr int32_t kNodes = 16;

    PlasmaBolt();

    // Picks the smooth or noisy texture; lays the nodes out when the length
    // changed. bend has no effect on plasma.
    void setLength(float length, float bend, bool bNoisy);
    // Nothing while hidden.
    void tick(double time, double dt) override;

    const Quad* smoothSprite;
    const Quad* noiseSprite;
};
