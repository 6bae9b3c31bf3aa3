#pragma once
// A ring that grows from a point to its radius while it fades, its inner edge
// following the outer one by innerLag (in progress). Left by blasts and the
// plim boss; gone when its progress reaches 1.

#include "media/Renderable.h"

class ShockRing : public Renderable {
public:
    ShockRing(const Vec3& centre, uint32_t colour, double lag, double progressRate, float outerRadius);

    void tick(double time, double dt) override;

    float radius;
    double innerLag;
    double rate;
};
