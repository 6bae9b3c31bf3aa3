#pragma once
// GameController::showZoneStrip, clients only: x, y and the size as 16-bit
// floats (z is not sent and reads as 0), then safe as one packed bit.

#include "media/Vec3.h"
#include "net/RPC.h"

#include <cstdint>

class GameControllerShowZoneStripCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    GameControllerShowZoneStripCall() : RPC(false, true, false) {}

    // The target must be a GameController.
    void serializeArgs(Packet& packet) override;
    void execute() override;

    Vec3 position;
    float size = 0.0f;
    bool bSafe = false;
};
