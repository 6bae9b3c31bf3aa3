/*
 * Declares the remote calls through which the world root sets or closes the overlay that stops the
 * game, lets a playing machine ask for it to close, and shows system messages. Each class's fields
 * hold the arguments its serializeArgs carries after the base record.
 */
#pragma once
// The remote calls of the world root.

#include "net/RPC.h"

#include <cstdint>
#include <string>

class MyRootObjectSetOverlayCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    MyRootObjectSetOverlayCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    KivBase* overlay = nullptr;
};

class MyRootObjectCloseOverlayCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    MyRootObjectCloseOverlayCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
};

// Sent by a client: accepted only from a machine that has a player.
class MyRootObjectRequestCloseOverlayCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    MyRootObjectRequestCloseOverlayCall() : RPC(true, false, true) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    int32_t overlayUID = 0;
    // Not sent: filled from the packet on reading, so that acceptsReceived can find the sender's
    // player.
    uint32_t senderHostUID = 0;
};

class MyRootObjectSystemMessageCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    static constexpr int32_t kMaxLength = 256;
    MyRootObjectSystemMessageCall() : RPC(false, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;
    // Read and written with kMaxLength as its limit.
    std::u16string text;
    bool bBeep = false;
};
