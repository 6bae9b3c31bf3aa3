#pragma once
// The second clothed big bird: nine pieces to lose, the shirt last.

#include "enemies/ClothedZorbelBoss.h"

class ClothedZorbelBoss2 : public ClothedZorbelBoss {
public:
    KIV_DECLARE_CLASS()
    ClothedZorbelBoss2();
};
