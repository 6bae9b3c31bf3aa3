/*
 * Builds the plasma beam through FlareShot's build with DAMAGE_NEUTRON, 100 and a PlasmaBolt
 * strip. Each shaping passes length, bend and whether the beam is hitting.
 */
#include "weapons/BulletPlasma.h"

#include "net/SpawnableClasses.h"
#include "world/PlasmaBolt.h"

KIV_REGISTER_GAME_CLASS(BulletPlasma, FlareShot, RuntimeClass::nameToClassID(u"BulletPlasma"))
KIV_SPAWNABLE(BulletPlasma)

BulletPlasma::BulletPlasma()
{
    build(DAMAGE_NEUTRON, 100, u"plasmaMiss", u"plasmaHit", u"flareSmall:0",
          []() -> BoltStrip* { return new PlasmaBolt; });
}

// Plasma turns noisy while it hits.
void BulletPlasma::shapeBolt(float length, float bend, bool bLit)
{
    static_cast<PlasmaBolt*>(bolt())->setLength(length, bend, bLit);
}
