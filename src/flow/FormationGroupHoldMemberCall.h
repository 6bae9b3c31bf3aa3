#pragma once
// FormationGroup::holdMember: the member to hold back. Runs on every machine;
// a client never sends it. A peer's member must be free and must not hold the
// group's holder.

#include "net/RPC.h"

class Enemy;

class FormationGroupHoldMemberCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    FormationGroupHoldMemberCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    Enemy* member = nullptr;
};
