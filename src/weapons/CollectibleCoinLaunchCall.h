/*
 * Declares the coin's launch call on PickupLaunchCall, supplying target type, type count and
 * execute.
 */
#pragma once
// CollectibleCoin::launch.

#include "weapons/PickupLaunchCall.h"

class CollectibleCoinLaunchCall : public PickupLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
    int32_t typeCount() const override;
    void execute() override;
};
