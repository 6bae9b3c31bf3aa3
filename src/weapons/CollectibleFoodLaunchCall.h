/*
 * Declares the food's launch call on PickupLaunchCall, supplying target type, type count and
 * execute.
 */
#pragma once
// CollectibleFood::launch.

#include "weapons/PickupLaunchCall.h"

class CollectibleFoodLaunchCall : public PickupLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
    int32_t typeCount() const override;
    void execute() override;
};
