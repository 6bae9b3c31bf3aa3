#pragma once
// The lightning gun: one to three thin cone beams; from level 6 the beam
// splits in two turned outwards, from level 20 a third joins in the middle.

#include "weapons/BeamWeapon.h"

#include <vector>

class WeaponLightning : public BeamWeapon {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kConeAngle = 0.19634955f;  // pi / 16

    WeaponLightning();

    // The beams of a level, centre first, then right, then left.
    static std::vector<Beam> beams(int32_t level);
    void setLevel(int32_t newLevel) override;

protected:
    KivBase* makeBeam() const override;
};
