#pragma once
// MyRootObject::addSystemMessage: a line of the message viewer, with or without a beep. Runs on the clients only; a
// client never sends it.

#include "net/RPC.h"

#include <cstdint>
#include <string>

class MyRootObjectSystemMessageCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    static constexpr int32_t kMaxLength = 256;
    MyRootObjectSystemMessageCall() : RPC(false, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    std::u16string text;
    bool bBeep = false;
};
