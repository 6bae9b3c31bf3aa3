#pragma once
// PlayerInfo::setExtraLifeSchedule: the score of the next extra life and the step to the one after. Runs on every
// machine; a client never sends it.

#include "world/PlayerInfoCounterCall.h"

class PlayerInfoExtraLifeScheduleCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

protected:
    bool hasSecond() const override { return true; }
};
