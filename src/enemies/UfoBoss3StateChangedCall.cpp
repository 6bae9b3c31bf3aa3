/*
 * Gives the UfoBoss3 its own state-change record; only the target is written here, as a UfoBoss3.
 */
#include "enemies/UfoBoss3StateChangedCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss3.h"

KIV_REGISTER_GAME_CLASS(UfoBoss3StateChangedCall, GameObjectStateChangedCall,
                        RuntimeClass::nameToClassID(u"UfoBoss3StateChangedCall"))

void UfoBoss3StateChangedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss3>(packet);
}
