#pragma once
// The default weapon's bigger bullet: more damage and a wider hit.

#include "weapons/BulletDefault.h"

class BulletDefault1 : public BulletDefault {
public:
    KIV_DECLARE_CLASS()
    BulletDefault1();
};
