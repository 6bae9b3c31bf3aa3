#pragma once
// The first clothed big bird: seven pieces to lose, the pants last.

#include "enemies/ClothedZorbelBoss.h"

class ClothedZorbelBoss1 : public ClothedZorbelBoss {
public:
    KIV_DECLARE_CLASS()
    ClothedZorbelBoss1();
};
