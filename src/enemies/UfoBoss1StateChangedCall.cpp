/*
 * Gives the UfoBoss1 its own state-change record; only the target is written here, as a UfoBoss1.
 */
#include "enemies/UfoBoss1StateChangedCall.h"

#include "core/Packet.h"
#include "enemies/UfoBoss1.h"

KIV_REGISTER_GAME_CLASS(UfoBoss1StateChangedCall, GameObjectStateChangedCall,
                        RuntimeClass::nameToClassID(u"UfoBoss1StateChangedCall"))

void UfoBoss1StateChangedCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<UfoBoss1>(packet);
}
