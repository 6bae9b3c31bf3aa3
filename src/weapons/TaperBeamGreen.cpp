/*
 * Builds the green beam: a TaperBeam made from the green sprite and sound, with a start width of 8
 * and a scroll speed of 256.
 */
#include "weapons/TaperBeamGreen.h"

#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(TaperBeamGreen, TaperBeam, RuntimeClass::nameToClassID(u"TaperBeamGreen"))
KIV_SPAWNABLE(TaperBeamGreen)

TaperBeamGreen::TaperBeamGreen()
{
    build(u"taperBeamGreen:0", u"greenBeamSound", 8.0f, 256.0f);
}
