/*
 * Supplies the shared pick-up launch call with the gift's target kind and type count.
 */
#pragma once
// CollectibleGift::launch.

#include "weapons/PickupLaunchCall.h"

class CollectibleGiftLaunchCall : public PickupLaunchCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
    int32_t typeCount() const override;
    void execute() override;
};
