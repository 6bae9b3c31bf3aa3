#pragma once
// The last clothed big bird: all eleven pieces to lose, the undershirt last.

#include "enemies/ClothedZorbelBoss.h"

class ClothedZorbelBoss3 : public ClothedZorbelBoss {
public:
    KIV_DECLARE_CLASS()
    ClothedZorbelBoss3();
};
