#pragma once
// the laser gun part's red beam.

#include "weapons/TaperBeam.h"

class TaperBeamRed : public TaperBeam {
public:
    KIV_DECLARE_CLASS()
    TaperBeamRed();
};
