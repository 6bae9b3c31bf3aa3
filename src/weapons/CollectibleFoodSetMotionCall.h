/*
 * Declares the food's motion call on PickupMotionCall, supplying its target type and execute.
 */
#pragma once
// CollectibleFood::setMotion.

#include "weapons/PickupMotionCall.h"

class CollectibleFoodSetMotionCall : public PickupMotionCall {
public:
    KIV_DECLARE_CLASS()
    void serializeTarget(Packet& packet) override;
    void execute() override;
};
