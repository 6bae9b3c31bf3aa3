#pragma once
// PlayerInfo::setMissiles. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCounterCall.h"

class PlayerInfoSetMissilesCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};
