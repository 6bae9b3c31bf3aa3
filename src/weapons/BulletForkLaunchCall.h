#pragma once
// BulletFork::launch, for every bullet of the fork family.

#include "weapons/BulletLaunchCall.h"

class BulletForkLaunchCall : public BulletLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
};
