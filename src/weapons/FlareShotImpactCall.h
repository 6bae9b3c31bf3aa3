#pragma once
// FlareShot's own impact record: the layout and body of Projectile::rpcImpact
// under the class's name.

#include "weapons/ProjectileImpactCall.h"

class FlareShotImpactCall : public ProjectileImpactCall {
public:
    KIV_DECLARE_CLASS()
};
