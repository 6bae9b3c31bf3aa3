#pragma once
// The lightning shot's picture: a strip of seven nodes that circle about a
// bent line at their own pace, the texture jumping every frame.

#include "world/BoltStrip.h"

class LightningBolt : public BoltStrip {
public:
    static constexpr int32_t kNodes = 7;

    LightningBolt();

    // Lays the bolt out again unless the length is the same and there is no bend.
    void setLength(float length, float bend);
    // Nothing while hidden.
    void tick(double time, double dt) override;
};
