/*
 * Each tick flies the comet along its direction at its speed and spins it. It places the tail
 * offset along the flight direction by a distance that grows with the comet's scale, with a
 * flickering width. The comet marks itself dead once its tail is not visible and the comet lies
 * past an edge of the view while not heading back in.
 */
#include "cutscenes/CutscenePropComet.h"

#include "core/KivCore.h"
#include "media/Camera.h"
#include "media/Context.h"
#include "cutscenes/PropSprites.h"
#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The tail's flicker, radians per second, and how far behind it trails per
// unit of the comet's scale.
constexpr float kFlicker = 64.0f;
constexpr float kTailBehind = 60.0f;
constexpr float kTailScale = 2.6f;

}  // namespace

CutscenePropComet::CutscenePropComet(const Vec3& where, float flightDirection, float flightSpeed)
    : speed(flightSpeed), direction(flightDirection)
{
    tailPhase = kTwoPi * effectRandom();
    const float sign = effectRandomSign();
    // Spin is 0.25 to 0.5 radians per second, either way.
    spin = (0.25f + 0.25f * effectRandom()) * sign;
    tail.setSkin(propSkin(u"cometTail:0"));
    pSkin = propSkin(u"comet:0");
    position = where;
    updateXform();
    rotation.z = kTwoPi * effectRandom();
    updateXform();
}

void CutscenePropComet::tick(double, double dt)
{
    const float c = std::cos(direction);
    const float s = std::sin(direction);
    const float step = speed * float(dt);
    position.x += step * c;
    position.y += step * s;
    updateXform();
    rotation.z += spin * float(dt);
    updateXform();

    const float k = kTailScale * scale.x;
    tailPhase = std::fmod(tailPhase + kFlicker * float(dt), kTwoPi);
    tail.position = Vec3{position.x + kTailBehind * k * c, position.y + kTailBehind * k * s, position.z};
    tail.rotation = Vec3{0.0f, 0.0f, direction};
    // The tail's width swings 10 % either side of k. Worked: at scale 1, k is 2.6, so the width
    // ranges from 2.34 to 2.86.
    tail.scale = Vec3{k * (1.0f + 0.1f * std::cos(tailPhase)), k, 1.0f};
    tail.updateXform();

    // The tail is tested too, so a comet whose tail still shows lives on.
    if (!tail.bVisible && hasLeftTheView(c, s))
        bDead = true;
}

bool CutscenePropComet::hasLeftTheView(float c, float s) const
{
    const Context* screen = kivCore ? kivCore->pCurrentContext : nullptr;
    // Without a current context or camera the comet is never ended here.
    if (!screen || !screen->pCamera)
        return false;
    const Camera& camera = *screen->pCamera;
    // The half width is taken as the camera's distance, -z, and the half height as that times the
    // aspect. A comet right of the view with c equal to 0 still counts as gone.
    const float halfWidth = -camera.position.z;
    const float halfHeight = halfWidth * camera.aspect;
    const float left = camera.target.x - halfWidth;
    const float right = camera.target.x + halfWidth;
    const float bottom = camera.target.y - halfHeight;
    const float top = camera.target.y + halfHeight;
    return (position.x > right && c >= 0.0f) || (position.x < left && c <= 0.0f) || (position.y > top && s >= 0.0f) ||
           (position.y < bottom && s <= 0.0f);
}

void CutscenePropComet::render()
{
    Renderable::render();
    tail.render();
}
