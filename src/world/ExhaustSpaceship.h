#pragma once
// The player ship's flame: a sprite that flickers wider and shorter with the
// thrust, and a trail of ten puffs that leave the flame's band and drift
// behind it. The ship sets its position and angle every frame; the puffs are
// recycled and skipped at detail level 0.

#include "media/Renderable.h"
#include "world/ExhaustPuff.h"

#include <array>
#include <cstdint>

class ExhaustSpaceship : public Renderable {
public:
    static constexpr int32_t kPuffCount = 10;

    // Colour 0; every puff with a random life, respawned once and hidden.
    ExhaustSpaceship();

    // Flicker from the absolute time; the puffs age. No state tick.
    void tick(double time, double dt) override;
    // The flame, then every active puff.
    void render() override;

    // The flame's colour, 0 to 3; any other ends the game.
    void colorizeExhaust(int32_t colorIndex);
    // Every puff hidden until it respawns.
    void hidePuffs();

    std::array<ExhaustPuff, kPuffCount> puffs;
    int32_t puffCount = kPuffCount;
    float flameScaleX = 1.0f;
    float flameScaleY;
    float puffSpread = 16.0f;
    float puffDistance = 60.0f;
    float thrust = 1.0f;

private:
    void respawn(ExhaustPuff& puff);
};
