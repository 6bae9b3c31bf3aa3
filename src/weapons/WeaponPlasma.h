#pragma once
// The plasma gun: one wide cone beam straight ahead whose damage grows
// steeply with the level.

#include "weapons/BeamWeapon.h"

#include <vector>

class WeaponPlasma : public BeamWeapon {
public:
    KIV_DECLARE_CLASS()

    static constexpr float kConeAngle = 0.39269909f;  // pi / 8

    WeaponPlasma();

    // The one beam of a level (none below 0).
    static std::vector<Beam> beams(int32_t level);
    void setLevel(int32_t newLevel) override;

protected:
    KivBase* makeBeam() const override;
};
