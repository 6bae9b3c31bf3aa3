/*
 * Keeps a corona sprite centred on the sun disc, turned and pulsed each tick, and draws it behind
 * the disc at high detail.
 */
#include "cutscenes/CutscenePropSun.h"

#include "cutscenes/PropSprites.h"
#include "world/EffectDetail.h"

#include <cmath>
#include <numbers>

CutscenePropSun::CutscenePropSun()
{
    corona.setSkin(propSkin(u"sunCorona:0"));
    setSkin(propSkin(u"sun:0"));
}

void CutscenePropSun::tick(double time, double dt)
{
    // The corona turns one radian every 32 seconds of scene time.
    coronaSpin += float(dt) / 32.0f;
    // The scale factor swings between 1.45 and 1.55 with a period of 2π seconds.
    const float pulse = 1.5f + 0.05f * float(std::cos(time));
    corona.position = position;
    corona.rotation = Vec3{0.0f, 0.0f, coronaSpin + std::numbers::pi_v<float> / 4.0f};
    corona.scale = Vec3{scale.x * pulse, scale.x * pulse, 1.0f};
    corona.updateXform();
}

void CutscenePropSun::render()
{
    if (effectDetailLevel() >= 1)
        corona.render();
    Renderable::render();
}
