#pragma once
// The enemy laser gun's slow, thick green streak; a big green flare where it
// hits a ship.

#include "weapons/GatlingShotBase.h"

class ThickLaser : public GatlingShotBase {
public:
    KIV_DECLARE_CLASS()

    ThickLaser();

    void onImpact(HitCircle* circle, float x, float y, float z) override;
};
