/*
 * Maps each pattern row to one, two or three lightning beams carrying that row's damage and
 * intensity. Setting the level hands those beams to rebuildBeams, and makeBeam supplies a
 * BulletLightning for each.
 */
#include "weapons/WeaponLightning.h"

#include "net/SpawnableClasses.h"
#include "weapons/BulletLightning.h"
#include "weapons/PatternAngles.h"

#include <numbers>

KIV_REGISTER_GAME_CLASS(WeaponLightning, BeamWeapon, RuntimeClass::nameToClassID(u"WeaponLightning"))
KIV_SPAWNABLE(WeaponLightning)

namespace {

struct Row {
    int32_t damage;
    float intensity;
};
// Damage drops at row 6 as the beam splits: two beams of 245 make 490, against 390 for row 5's
// single beam.
constexpr Row kRows[Weapon::kRowCount] = {
    {40, 0.5f},  {90, 0.6f},  {150, 0.7f}, {220, 0.8f}, {300, 0.9f}, {390, 1.0f},
    {245, 0.6f}, {300, 0.7f}, {360, 0.8f}, {425, 0.9f}, {495, 1.0f}, {500, 1.0f},
};
constexpr double kSpread = std::numbers::pi / 32.0;

}  // namespace

WeaponLightning::WeaponLightning()
{
    type = WEAPON_LIGHTNING;
    firePeriod = 0.2;
    heatPerShot = 0.085f;
}

std::vector<BeamWeapon::Beam> WeaponLightning::beams(int32_t level)
{
    int32_t row = patternRow(level);
    if (row < 0)
        return {};
    const Row& r = kRows[row];
    float up = patternAngles::up(), right = patternAngles::right(kSpread), left = patternAngles::left(kSpread);
    // Rows 0 to 5 give one beam up the middle. Rows 6 to 10 give a right and a left beam 10 units
    // out. Row 11 gives the centre beam plus a pair 18 units out and 15 down.
    if (row <= 5)
        return {{0.0f, 20.0f, up, r.damage, r.intensity}};
    if (row <= 10)
        return {{10.0f, 10.0f, right, r.damage, r.intensity}, {-10.0f, 10.0f, left, r.damage, r.intensity}};
    return {{0.0f, 20.0f, up, r.damage, r.intensity},
            {18.0f, -15.0f, right, r.damage, r.intensity},
            {-18.0f, -15.0f, left, r.damage, r.intensity}};
}

void WeaponLightning::setLevel(int32_t newLevel)
{
    // The beams are worked out from newLevel and passed with the cone angle.
    rebuildBeams(newLevel, beams(newLevel), kConeAngle);
}

KivBase* WeaponLightning::makeBeam() const
{
    return new BulletLightning;
}
