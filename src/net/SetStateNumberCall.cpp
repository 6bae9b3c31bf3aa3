/*
 * Sends the target and the new state number; execute writes the number straight into the target's
 * state field and calls nothing on the target.
 */
#include "net/SetStateNumberCall.h"

#include "core/AddProperty.h"
#include "core/KivBase.h"
#include "core/Packet.h"

KIV_REGISTER_GAME_CLASS(SetStateNumberCall, RPC, 0xcd10a092)

void SetStateNumberCall::serializeArgs(Packet& packet)
{
    RPC::serializeArgs(packet);
    packet.doInt(newState);
}

void SetStateNumberCall::describeArgs(PropertyContainer* parent)
{
    addPropertyInt(&newState, parent, u"");
}

void SetStateNumberCall::execute()
{
    target->state = newState;
}
