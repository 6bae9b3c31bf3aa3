/*
 * Declares the coin's motion call on PickupMotionCall, supplying its target type and execute.
 */
#pragma once
// CollectibleCoin::setMotion.

#include "weapons/PickupMotionCall.h"

class CollectibleCoinSetMotionCall : public PickupMotionCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
    void execute() override;
};
