#pragma once
// The record of Tentacle::fire for the Lasergun2, in the same layout; the
// tentacle's stub is the one that sends, so only a peer's record of this
// class arrives, and then only for a Lasergun2.

#include "enemies/TentacleFireCall.h"

class Lasergun2FireCall : public TentacleFireCall {
public:
    KIV_DECLARE_CLASS()
    void serializeArgs(Packet& packet) override;
};
