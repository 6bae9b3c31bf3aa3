#pragma once
// BulletGatling's own impact record: the layout and body of Projectile::rpcImpact
// under the class's name.

#include "weapons/ProjectileImpactCall.h"

class BulletGatlingImpactCall : public ProjectileImpactCall {
public:
    KIV_DECLARE_CLASS()
};
