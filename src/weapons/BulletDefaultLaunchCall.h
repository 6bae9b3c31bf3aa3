#pragma once
// BulletDefault::launch, for every bullet of the default family.

#include "weapons/BulletLaunchCall.h"

class BulletDefaultLaunchCall : public BulletLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
};
