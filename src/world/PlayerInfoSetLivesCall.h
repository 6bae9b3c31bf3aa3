#pragma once
// PlayerInfo::setLives. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCounterCall.h"

class PlayerInfoSetLivesCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};
