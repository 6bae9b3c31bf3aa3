/*
 * Gives the UfoBoss2 its own state-change record; only the target is written here, as a UfoBoss2.
 */
#include "enemies/UfoBoss2StateChangedCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss2.h"

KIV_REGISTER_GAME_CLASS(UfoBoss2StateChangedCall, GameObjectStateChangedCall,
                        RuntimeClass::nameToClassID(u"UfoBoss2StateChangedCall"))

void UfoBoss2StateChangedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss2>(packet);
}
