/*
 * Grows the flash from nothing to full size and back as its age runs from 0 to 1 at its rate,
 * turning it as it goes, then marks it dead. The glint form differs only in skin, colour, culling
 * and a random rate.
 */
#include "cutscenes/CutscenePropFlareSmall.h"

#include "cutscenes/PropSprites.h"
#include "world/EffectRandom.h"

#include <cmath>
#include <numbers>

namespace {

// How fast a flash turns, radians per unit of age.
constexpr float kTurn = 5.0f;

}  // namespace

CutscenePropFlareSmall::CutscenePropFlareSmall(const Vec3& where) : rate(1.0f)
{
    pSkin = propSkin(u"flareSmall:2");
    position = where;
    scale.x = scale.y = 0.0f;
    updateXform();
}

CutscenePropFlareSmall::CutscenePropFlareSmall(Glint, const Vec3& where) : rate(0.5f + 0.5f * effectRandom())
{
    pSkin = propSkin(u"glint:0");
    position = where;
    scale.x = scale.y = 0.0f;
    bSkipVisibility = true;
    color = kGlintColours[globalRandomDraw() % 8];
    updateXform();
}

CutscenePropFlareSmall* CutscenePropFlareSmall::initGlint(const Vec3& where)
{
    return new CutscenePropFlareSmall(Glint{}, where);
}

void CutscenePropFlareSmall::tick(double, double dt)
{
    age += rate * float(dt);
    // Worked: sin(pi · age) is 0 at age 0, 1 at 0.5 and 0 at 1, so a glint with rate 0.5 peaks
    // after one second.
    setScaleXY(std::sin(age * std::numbers::pi_v<float>));
    rotation.z = kTurn * age;
    updateXform();
    if (age >= 1.0f)
        bDead = true;
}
