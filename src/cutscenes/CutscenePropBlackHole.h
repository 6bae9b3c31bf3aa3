#pragma once
// A black hole that grows to twice its size in two seconds while it turns,
// pulling in ever more streaks of energy (at most 25), drawn beneath it.

#include "media/Renderable.h"

class CutscenePropBlackHole : public Renderable {
public:
    explicit CutscenePropBlackHole(const Vec3& where);

    void tick(double time, double dt) override;
    // The streaks, then the hole.
    void render() override;
    void spawnStreak();

    // How many streaks the hole keeps at an age: (2t + 1)^2, at most 25.
    static int wantedStreaks(double age);

    static constexpr uint32_t kStreakColour = 0x80000000;

    Vec3 centre;
};
