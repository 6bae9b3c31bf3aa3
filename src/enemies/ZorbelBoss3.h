#pragma once
// The smaller big bird that comes four at a time: fast flights and eggs,
// a power-up atom or a gift when it dies.

#include "enemies/ZorbelBoss.h"

class ZorbelBoss3 : public ZorbelBoss {
public:
    KIV_DECLARE_CLASS()
    ZorbelBoss3();
};
