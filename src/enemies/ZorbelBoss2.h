#pragma once
// The big bird that comes in pairs: quick eggs, a gift when it dies.

#include "enemies/ZorbelBoss.h"

class ZorbelBoss2 : public ZorbelBoss {
public:
    KIV_DECLARE_CLASS()
    ZorbelBoss2();
};
