/*
 * Only animates: each tick advances a phase two cycles per second, wrapped to [0, 1), and shows
 * the sawtooth frame it picks.
 */
#include "cutscenes/CutscenePropFlyingSaucer.h"

#include "cutscenes/PropSprites.h"
#include "world/EffectRandom.h"

#include <cmath>

CutscenePropFlyingSaucer::CutscenePropFlyingSaucer() : sheet(propSheet(u"flyingSaucer")), phase(effectRandom())
{
}

void CutscenePropFlyingSaucer::tick(double, double dt)
{
    phase = std::fmod(phase + 2.0f * float(dt), 1.0f);
    showSheetFrame(*this, *sheet, sawtoothFrame(int(sheet->skins.size()), phase));
}
