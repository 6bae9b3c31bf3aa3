#pragma once
// The ricochet sound of shots glancing off an armoured enemy: heard on
// clients only, never for the killing hit, and at most one per half second
// however fast the shots come.

class Ricochet {
public:
    static constexpr double kSpacing = 0.5;

    // A shot glancing off at window x at the time now (the enemy's running
    // time), on a client and short of the kill.
    void onHit(float x, double now);

    double lastTime = 0.0;
};
