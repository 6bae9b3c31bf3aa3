#pragma once
// A streak of energy falling into a centre along a ray: its head reaches the
// centre in a quarter second, its tail follows in the next, then it ends.
// The black hole and the super mine's big flare pull them in.

#include "media/Renderable.h"

class EnergyPullStreak : public Renderable {
public:
    EnergyPullStreak(const Vec3& centre, float radius, float angle);

    void tick(double time, double dt) override;

    // Installs this streak as the big flare's.
    static void installInBigFlares();

    Vec3 centre;
    float angle;
    float radius;
};
