/*
 * Defines the plasma gun as a beam weapon. A level picks a row of damage and intensity, and that
 * row becomes one upward beam. setLevel hands the beam to the base class together with the cone
 * angle, and each beam object the weapon makes is a BulletPlasma.
 */
#include "weapons/WeaponPlasma.h"

#include "net/SpawnableClasses.h"
#include "weapons/BulletPlasma.h"
#include "weapons/PatternAngles.h"

KIV_REGISTER_GAME_CLASS(WeaponPlasma, BeamWeapon, RuntimeClass::nameToClassID(u"WeaponPlasma"))
KIV_SPAWNABLE(WeaponPlasma)

namespace {

struct Row {
    int32_t damage;
    float intensity;
};
// One entry per pattern row, indexed by patternRow(level). Damage and intensity both rise with the
// row: row 0 gives 200 damage at 0.3, and the last row gives 1600 at 1.25.
constexpr Row kRows[Weapon::kRowCount] = {
    {200, 0.3f},   {400, 0.4f},   {550, 0.5f},  {700, 0.6f},   {800, 0.7f},  {900, 0.75f},
    {1000, 0.8f}, {1100, 0.85f}, {1200, 0.9f}, {1300, 0.95f}, {1400, 1.0f}, {1600, 1.25f},
};

}  // namespace

WeaponPlasma::WeaponPlasma()
{
    type = WEAPON_PLASMA;
    firePeriod = 0.2;
    heatPerShot = 0.13f;
}

std::vector<BeamWeapon::Beam> WeaponPlasma::beams(int32_t level)
{
    int32_t row = patternRow(level);
    // A negative row means the level has no beam, so the list comes back empty.
    if (row < 0)
        return {};
    return {{0.0f, 20.0f, patternAngles::up(), kRows[row].damage, kRows[row].intensity}};
}

void WeaponPlasma::setLevel(int32_t newLevel)
{
    rebuildBeams(newLevel, beams(newLevel), kConeAngle);
}

KivBase* WeaponPlasma::makeBeam() const
{
    return new BulletPlasma;
}
