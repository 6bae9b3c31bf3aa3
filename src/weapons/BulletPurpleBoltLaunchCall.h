/*
 * Declares the purple bolt's launch call on EnemyBoltLaunchCall, overriding only how its target is
 * serialized.
 */
#pragma once
// BulletPurpleBolt::launch.

#include "weapons/EnemyBoltLaunchCall.h"

class BulletPurpleBoltLaunchCall : public EnemyBoltLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
};
