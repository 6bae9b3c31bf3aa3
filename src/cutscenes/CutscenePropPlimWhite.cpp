/*
 * Each tick eases the white's spin speed and adds it to the rotation, and wobble decays by a
 * quarter per second. Both layers are squashed along a 16 rad/s cosine scaled by the wobble. The
 * inner layer follows the white's position but keeps its own quarter turn.
 */
#include "cutscenes/CutscenePropPlimWhite.h"

#include "cutscenes/PropSprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sine in and out.
constexpr int32_t kSpinEasing = 5;
constexpr float kEggScale = 0.5f;

}  // namespace

CutscenePropPlimWhite::CutscenePropPlimWhite() : eggSpin(1.0f, kSpinEasing)
{
    innerLayer.setSkin(propSkin(u"plimPlim:0"));
    innerLayer.rotation.z = -std::numbers::pi_v<float> / 2.0f;
    innerLayer.updateXform();
    setSkin(propSkin(u"plimWhite:0"));
}

void CutscenePropPlimWhite::tick(double time, double dt)
{
    eggSpin.tick(time, dt);
    // Worked: wobble 1 reaches 0 after four seconds. At wobble 1 the white's x scale swings from
    // 0.425 to 0.575.
    wobble = std::max(0.0f, wobble - float(dt) / 4.0f);
    const float w = float(std::cos(16.0 * time));
    const float white = 1.0f + 0.15f * wobble * w;
    const float inner = 1.0f + 0.07f * wobble * w;
    scale = Vec3{kEggScale * white, kEggScale / white, kEggScale};
    updateXform();
    rotation.z += eggSpin.value * float(dt);
    updateXform();
    innerLayer.position = position;
    innerLayer.updateXform();
    innerLayer.scale = Vec3{kEggScale * inner, kEggScale / inner, kEggScale};
    innerLayer.updateXform();
}

void CutscenePropPlimWhite::render()
{
    innerLayer.render();
    Renderable::render();
}
