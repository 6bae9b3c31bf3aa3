#pragma once
// PlayerObject::say: a text number, a text and its seconds as a 16-bit float. Runs on the clients only; a client
// never sends it.

#include "world/PlayerObjectCall.h"

#include <cstdint>
#include <string>

class PlayerObjectSayCall : public PlayerObjectCall {
public:
    KIV_DECLARE_CLASS()
    static constexpr int32_t kMaxLength = 256;
    PlayerObjectSayCall() : PlayerObjectCall(false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t textNumber = 0;
    std::u16string text;
    double seconds = 0.0;
};
