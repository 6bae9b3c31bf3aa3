#pragma once
// GroupReleaser::construct: the first countdown and the shortest and longest
// pause between releases, in seconds, each as a 16-bit float. Runs on every
// machine; a client never sends it. A peer may not build a releaser twice.

#include "net/RPC.h"

class GroupReleaserConstructCall : public RPC {
public:
    KIV_DECLARE_CLASS()
    GroupReleaserConstructCall() : RPC(true, true, false) {}
    void serializeArgs(Packet& packet) override;
    void execute() override;
    bool acceptsReceived(NetRole& role) const override;

    double countdown = 0.0;
    double intervalMin = 0.0;
    double intervalMax = 0.0;
};
