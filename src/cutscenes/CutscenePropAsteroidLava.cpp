/*
 * Each tick moves the asteroid by its velocity times dt. It also advances a phase, wrapped to [0,
 * 1), at its own random rate of 0.5 to 1 cycles per second, and that phase picks a sawtooth frame
 * from the sheet.
 */
#include "cutscenes/CutscenePropAsteroidLava.h"

#include "cutscenes/PropSprites.h"
#include "world/EffectRandom.h"

#include <cmath>

CutscenePropAsteroidLava::CutscenePropAsteroidLava(const Vec3& where, const Vec3& pixelsPerSecond)
    : velocity(pixelsPerSecond), phase(effectRandom()), rate(0.5f + 0.5f * effectRandom()),
      sheet(propSheet(u"asteroidLava"))
{
    position = where;
    updateXform();
}

void CutscenePropAsteroidLava::tick(double, double dt)
{
    const auto step = float(dt);
    position = Vec3{position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step};
    updateXform();
    phase = std::fmod(phase + rate * step, 1.0f);
    showSheetFrame(*this, *sheet, sawtoothFrame(int(sheet->skins.size()), phase));
}
