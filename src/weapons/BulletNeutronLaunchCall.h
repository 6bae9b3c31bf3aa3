#pragma once
// BulletNeutron::launch, for every bullet of the neutron family.

#include "weapons/BulletLaunchCall.h"

class BulletNeutronLaunchCall : public BulletLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
};
