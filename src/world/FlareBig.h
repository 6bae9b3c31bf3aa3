#pragma once
// The super mine's flare: two flares turning against each other that grow for
// two seconds, pulling in energy streaks (more and more of them, at most one
// new a tick and 50 in all). The streaks are the story scenes' own; the
// program's assembly installs their maker.

#include "media/Renderable.h"

#include <functional>

class FlareBig : public Renderable {
public:
    // Makes a streak running inward to centre from angle and radius.
    using StreakMaker = std::function<KivBase*(const Vec3& centre, float angle, float radius)>;
    static void setStreakMaker(StreakMaker maker);

    FlareBig(const Vec3& where, double rateOfGrowth);

    void tick(double time, double dt) override;
    // The inner flare, the streaks, then the outer flare.
    void render() override;

    // How many streaks the flare wants at this age (at most 50).
    int32_t wantedStreaks(double age) const;

    Vec3 centre;
    Renderable inner;
    double growRate;
};
