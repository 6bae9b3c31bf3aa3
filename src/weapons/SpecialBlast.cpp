/*
 * Runs the shared super-weapon blast on every machine. It deals damage to all targets through the
 * world controller and clears the enemy-shot layer's children. Then, on clients only, it adds the
 * shock ring, optional sparks, a camera shake and the sound.
 */
#include "weapons/SpecialBlast.h"

#include "core/ExecutesOnServerScope.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"
#include "world/GameObject.h"
#include "world/ShockRing.h"
#include "world/WorldController.h"

#include <numbers>

void SpecialBlast::explode(GameObject* source, uint32_t ringColour, bool bSparks)
{
    WorldController* controller = WorldController::current();
    if (!controller)
        return;
    // The position is read once and used both for the damage and for every effect placed
    // afterwards.
    Vec3 at = source->position;
    controller->local_hitAllTargets(source, kDamage, 0, at);
    if (KivBase* enemyShots = controller->layer(WorldController::LAYER_ENEMY_SHOT))
        enemyShots->rpcDestroyChildren();
    // The scope reports whether this is the server; everything after it is drawing and sound.
    ExecutesOnServerScope clientOnly;
    if (clientOnly.bServer)
        return;
    KivBase* top = controller->layer(WorldController::LAYER_TOP_EFFECTS);
    int32_t detail = effectDetailLevel();
    // The shock ring needs effect detail 1 or more.
    if (top && detail >= 1)
        top->addChild(new ShockRing(at, ringColour, 0.25, 1.25, 800.0f));
    // Sparks are drawn at any detail level: 10 at detail 0 and 40 above it.
    if (top && bSparks)
        top->addChild(makeExplosionBurst(detail == 0 ? 10 : 40, at, 50.0f, 500.0f, 0.0f,
                                         2.0f * std::numbers::pi_v<float>, 4.0f, 10.0f, 0xFFFFFFFFu, 1.0, 1.5));
    controller->shakeCameras(0.15f, 0.75f);
    playSoundPanned(u"explosionMissile", at.x, 0.0f, 0.25f);
}
