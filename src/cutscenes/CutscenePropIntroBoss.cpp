/*
 * Each tick runs a flap phase once per second. The phase picks the wing frame, forth and back, and
 * bobs the body 4 units about its anchor while squashing it. The wings copy the body's transform
 * so they stay on it.
 */
#include "cutscenes/CutscenePropIntroBoss.h"

#include "cutscenes/PropSprites.h"
#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

CutscenePropIntroBoss::CutscenePropIntroBoss() : flapPhase(effectRandom()), wingSheet(propSheet(u"zorbelWings"))
{
    setSkin(propSkin(u"introBoss:0"));
}

void CutscenePropIntroBoss::tick(double, double dt)
{
    flapPhase = std::fmod(flapPhase + float(dt), 1.0f);
    Skin* wing = wingSheet->skins[size_t(pingPongFrame(int(wingSheet->skins.size()), flapPhase))];
    const float c = std::cos(2.0f * std::numbers::pi_v<float> * flapPhase);
    position = Vec3{anchor.x, anchor.y - 4.0f * c, anchor.z};
    // breath swings between 33/32 and 31/32, so x widens as y narrows.
    const float breath = 1.0f + c / 32.0f;
    scale = Vec3{size * breath, size / breath, 1.0f};
    updateXform();
    if (wing)
        wings.pSkin = wing;
    wings.position = position;
    wings.scale = scale;
    wings.rotation = rotation;
    wings.updateXform();
}

void CutscenePropIntroBoss::render()
{
    wings.render();
    Renderable::render();
}
