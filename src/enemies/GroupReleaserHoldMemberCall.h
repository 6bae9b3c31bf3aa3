#pragma once
// GroupReleaser::holdMember: the enemy to hold. Runs on every machine; a
// client never sends it. A peer's enemy must be free and must not hold the
// releaser's holder.

#include "net/RPC.h"

class Enemy;

class GroupReleaserHoldMemberCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GroupReleaserHoldMemberCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    Enemy* enemy = nullptr;
};
