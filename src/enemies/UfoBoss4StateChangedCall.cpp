/*
 * Gives the UfoBoss4 its own state-change record; only the target is written here, as a UfoBoss4.
 */
#include "enemies/UfoBoss4StateChangedCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss4.h"

KIV_REGISTER_GAME_CLASS(UfoBoss4StateChangedCall, GameObjectStateChangedCall,
                        RuntimeClass::nameToClassID(u"UfoBoss4StateChangedCall"))

void UfoBoss4StateChangedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss4>(packet);
}
