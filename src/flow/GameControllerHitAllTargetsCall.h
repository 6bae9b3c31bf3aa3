#pragma once
// GameController::hitAllTargets on every machine: the source, the amount and
// kind of the hit, and where it happened (x and y as 16-bit floats, z 0).

#include "media/Vec3.h"
#include "net/RPC.h"

#include <cstdint>

class GameControllerHitAllTargetsCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerHitAllTargetsCall() : RPC(true, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    KivBase* source = nullptr;
    int32_t amount = 0;
    int32_t kind = 0;
    Vec3 position;
};
