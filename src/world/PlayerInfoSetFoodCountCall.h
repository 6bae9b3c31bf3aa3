#pragma once
// PlayerInfo::setFoodCount. Runs on every machine; a client never sends it.

#include "world/PlayerInfoCounterCall.h"

class PlayerInfoSetFoodCountCall : public PlayerInfoCounterCall {
public:
    KIV_DECLARE_CLASS()
    void execute() override;
};
