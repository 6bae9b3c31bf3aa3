/*
 * Each tick advances a phase one cycle per second, wrapped to [0, 1), and shows the ping-pong
 * frame of the sheet for it.
 */
#include "cutscenes/CutscenePropFryingPan.h"

#include "cutscenes/PropSprites.h"
#include "world/EffectRandom.h"

#include <cmath>

CutscenePropFryingPan::CutscenePropFryingPan() : sheet(propSheet(u"fryingPan")), phase(effectRandom())
{
}

void CutscenePropFryingPan::tick(double, double dt)
{
    phase = std::fmod(phase + float(dt), 1.0f);
    showSheetFrame(*this, *sheet, pingPongFrame(int(sheet->skins.size()), phase));
}
