#pragma once
// the sphereship boss's green beam.

#include "weapons/TaperBeam.h"

class TaperBeamGreen : public TaperBeam {
public:
    KIV_DECLARE_CLASS()
    TaperBeamGreen();
};
