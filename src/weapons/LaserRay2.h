#pragma once
// A stronger laser ray: more damage, a wider hit and a brighter beam.

#include "weapons/LaserRay.h"

class LaserRay2 : public LaserRay {
public:
    KIV_DECLARE_CLASS()
    LaserRay2();
};
