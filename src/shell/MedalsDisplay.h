#pragma once
// One career medal on the medals screen: up to three stacked copies of the
// medal for how often it was won (a dark silhouette when never), the count
// below it from two on, and its name and condition at the foot of the
// screen while the pointer rests on it, when it also grows to full size.

#include "shell/NavigationTarget.h"

class MedalsDisplay : public NavigationTarget {
public:
    static constexpr int kMaxCopies = 3;

    // At (x, 0.8 y, z): the medals screen squeezes its layout vertically.
    MedalsDisplay(int32_t medal, float x, float y, float z, int32_t count);

    void tick(double time, double dt) override;
    void render() override;
    void updateXform() override;
    Vec3 getNavigationPoint(int index) override;

    int32_t medal;
    int32_t count;
    // 1 hovered, 0 at rest.
    double hoverLevel = 1.0;
    bool bNavigable = true;
    std::u16string caption;
    std::u16string hint;
};
