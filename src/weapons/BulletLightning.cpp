/*
 * Builds the lightning beam through FlareShot's build with DAMAGE_LIGHTNING, 10 and a
 * LightningBolt strip. Each shaping stretches that strip to the beam's length and bend, whatever
 * the hit state.
 */
#include "weapons/BulletLightning.h"

#include "net/SpawnableClasses.h"
#include "world/LightningBolt.h"

KIV_REGISTER_GAME_CLASS(BulletLightning, FlareShot, RuntimeClass::nameToClassID(u"BulletLightning"))
KIV_SPAWNABLE(BulletLightning)

BulletLightning::BulletLightning()
{
    build(DAMAGE_LIGHTNING, 10, u"lightningMiss", u"lightningHit", u"flareSmall:1",
          []() -> BoltStrip* { return new LightningBolt; });
}

// Lightning looks the same whether it hits or not.
void BulletLightning::shapeBolt(float length, float bend, bool)
{
    static_cast<LightningBolt*>(bolt())->setLength(length, bend);
}
