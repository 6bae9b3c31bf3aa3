#pragma once
// The fork weapon's stronger bullet.

#include "weapons/BulletFork.h"

class BulletFork1 : public BulletFork {
public:
    KIV_DECLARE_CLASS()
    BulletFork1();
};
