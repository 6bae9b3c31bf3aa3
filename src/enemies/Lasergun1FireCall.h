#pragma once
// The record of Tentacle::fire for the Lasergun1, in the same layout; the
// tentacle's stub is the one that sends, so only a peer's record of this
// class arrives, and then only for a Lasergun1.

#include "enemies/TentacleFireCall.h"

class Lasergun1FireCall : public TentacleFireCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
