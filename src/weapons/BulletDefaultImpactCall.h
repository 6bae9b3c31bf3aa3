#pragma once
// BulletDefault's own impact record: the layout and body of Projectile::rpcImpact
// under the family's name. The shots send Projectile::rpcImpact; this record
// is registered so that the class list holds it.

#include "weapons/ProjectileImpactCall.h"

class BulletDefaultImpactCall : public ProjectileImpactCall {
public:
    KIV_DECLARE_CLASS()
};
