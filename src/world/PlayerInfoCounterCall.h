#pragma once
// The base of the player's counter records.

#include "world/PlayerInfoCall.h"

#include <cstdint>

// The counter records: one or two ints on every machine.
class PlayerInfoCounterCall : public PlayerInfoCall {
public:
    PlayerInfoCounterCall() : PlayerInfoCall(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    int32_t first = 0;
    int32_t second = 0;

protected:
    virtual bool hasSecond() const { return false; }
};
