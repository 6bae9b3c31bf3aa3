/*
 * Sends the target, the state and the delay, and runs the target's local_setState with them; the
 * delay goes through a float local because doFloat16 takes a float.
 */
#include "net/SetStateCall.h"

#include "core/AddProperty.h"
#include "core/KivBase.h"
#include "core/Packet.h"

KIV_REGISTER_GAME_CLASS(SetStateCall, RPC, 0x642326a9)

void SetStateCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doInt(newState);
    float single = float(delay);
    packet.doFloat16(single);
    delay = single;
}

void SetStateCall::describeArgs(PropertyContainer* parent)
{
    addPropertyInt(&newState, parent, u"");
    addPropertyDouble(&delay, parent, u"");
}

void SetStateCall::execute()
{
    target->local_setState(newState, delay);
}
