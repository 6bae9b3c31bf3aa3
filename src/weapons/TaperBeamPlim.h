#pragma once
// the surface boss's ray gun beam.

#include "weapons/TaperBeam.h"

class TaperBeamPlim : public TaperBeam {
public:
    KIV_DECLARE_CLASS()
    TaperBeamPlim();
};
