/*
 * Registers TaperBeamRed as spawnable and builds it from its sprite frame, sound and two numeric
 * settings.
 */
#include "weapons/TaperBeamRed.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(TaperBeamRed, TaperBeam, RuntimeClass::nameToClassID(u"TaperBeamRed"))
KIV_SPAWNABLE(TaperBeamRed)

TaperBeamRed::TaperBeamRed()
{
    build(u"taperBeamRed:0", u"redBeamSound", 8.0f, 256.0f);
}
