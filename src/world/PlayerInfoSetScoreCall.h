#pragma once
// PlayerInfo::setScore. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCounterCall.h"

class PlayerInfoSetScoreCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};
