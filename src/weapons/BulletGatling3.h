#pragma once
// A thicker, harder gatling streak.

#include "weapons/BulletGatling.h"

class BulletGatling3 : public BulletGatling {
public:
    KIV_DECLARE_CLASS()
    BulletGatling3();
};
