#pragma once
// PlayerObject::setWeapon: the weapon type and its level. Runs on every machine; a client never sends it.

#include "world/PlayerObjectCall.h"

#include <cstdint>

class PlayerObjectWeaponCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    // Levels beyond this are no level a game reaches.
    static constexpr int32_t kMaxLevel = 100000;
    PlayerObjectWeaponCall() : PlayerObjectCall(true, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t type = 0;
    int32_t level = 0;
};
