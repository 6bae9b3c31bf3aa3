#pragma once
// KivBase::rpcNetPostReplicate on every machine: the target's netPostReplicate.

#include "net/RPC.h"

class NetPostReplicateCall : public RPC {
public:
    KIV_DECLARE_CLASS()

    NetPostReplicateCall() : RPC(true, true, false) {}

    void execute() override;
};
