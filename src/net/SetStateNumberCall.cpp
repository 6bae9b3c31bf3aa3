#include "net/SetStateNumberCall.h"

#include "engine/AddProperty.h"
#include "engine/KivBase.h"
#include "net/Packet.h"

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
