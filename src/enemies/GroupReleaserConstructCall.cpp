/*
 * Carries the releaser's construct call: the target, then three times squeezed into 16-bit floats.
 * On receipt it runs local_construct, but only for a releaser that has no attach node yet.
 */
#include "enemies/GroupReleaserConstructCall.h"

#include "core/Packet.h"
#include "enemies/GroupReleaser.h"

KIV_REGISTER_GAME_CLASS(GroupReleaserConstructCall, RPC, RuntimeClass::nameToClassID(u"GroupReleaserConstructCall"))

namespace {

void doFloat16Seconds(Packet& packet, double& seconds)
{
    // The time goes through a float for the 16-bit field. Only a read writes the decoded value
    // back into the double; a write leaves the field as it was.
    float value = float(seconds);
    packet.doFloat16(value);
    if (!packet.bWriting)
        seconds = double(value);
}

}  // namespace

void GroupReleaserConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GroupReleaser>(packet);
    doFloat16Seconds(packet, countdown);
    doFloat16Seconds(packet, intervalMin);
    doFloat16Seconds(packet, intervalMax);
}

void GroupReleaserConstructCall::execute()
{
    static_cast<GroupReleaser*>(target)->local_construct(countdown, intervalMin, intervalMax);
}

bool GroupReleaserConstructCall::acceptsReceived(NetRole&) const
{
    return target && !static_cast<GroupReleaser*>(target)->attachNode();
}
