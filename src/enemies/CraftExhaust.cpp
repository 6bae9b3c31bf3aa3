/*
 * Builds a single exhaust particle thrown opposite a craft's heading, and inserts an effect ahead
 * of the existing children of a world layer.
 */
#include "enemies/CraftExhaust.h"

#include "core/KivBase.h"
#include "world/EffectSpawners.h"

#include <numbers>

namespace {


}  // namespace

KivBase* makeExhaustPuff(bool bSmoke, const Vec3& at, float heading, uint32_t colour)
{
    // Adding pi turns the heading round: heading 0 (along +x) gives pi, so the puff flies along
    // -x.
    const float backwards = heading + std::numbers::pi_v<float>;
    constexpr float kSpread = std::numbers::pi_v<float> / 256.0f;
    return bSmoke ? makeSmokeBurst(1, at, 10.0f, 50.0f, backwards, kSpread, 0.5f, 1.0f, colour, 0.25, 0.5)
                  : makeExplosionBurst(1, at, 10.0f, 50.0f, backwards, kSpread, 0.5f, 1.0f, colour, 0.25, 0.5);
}

void addEffectFirst(KivBase* effect, WorldController::Layer layer)
{
    WorldController* controller = WorldController::current();
    KivBase* holder = controller ? controller->layer(layer) : nullptr;
    // With no controller or no such layer, nothing would own the effect, so it is deleted here.
    if (!holder) {
        delete effect;
        return;
    }
    if (KivBase* first = holder->getFirstChild())
        holder->insertChildBefore(effect, first);
    else
        holder->addChild(effect);
}
