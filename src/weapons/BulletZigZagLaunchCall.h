/*
 * Declares the zig-zag bolt's launch call, overriding only how its target is serialized.
 */
#pragma once
// BulletZigZag::launch.

#include "weapons/EnemyBoltLaunchCall.h"

class BulletZigZagLaunchCall : public EnemyBoltLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
};
