#pragma once
// KivBase::rpcNetOnInitialState on every machine: the target's netOnInitialState.

#include "net/RPC.h"

class NetOnInitialStateCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    NetOnInitialStateCall() : RPC(true, true, false) {}

    void execute() override;
};
