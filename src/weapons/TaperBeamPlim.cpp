/*
 * Registers TaperBeamPlim as spawnable and builds it from its sprite frame, sound and two numeric
 * settings.
 */
#include "weapons/TaperBeamPlim.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(TaperBeamPlim, TaperBeam, RuntimeClass::nameToClassID(u"TaperBeamPlim"))
KIV_SPAWNABLE(TaperBeamPlim)

TaperBeamPlim::TaperBeamPlim()
{
    build(u"taperBeamPlim:0", u"plimBeamSound", 30.0f, 512.0f);
}
