#pragma once
// PlayerInfo::giveBonus: the kind of bonus and its value. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCounterCall.h"

class PlayerInfoGiveBonusCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

protected:
    bool hasSecond() const override { return true; }
};
