/*
 * Writes or reads the atom launch as its target, then x and y as 16-bit floats. On execute it
 * starts the target atom sinking from there.
 */
#include "weapons/CollectibleAtomLaunchCall.h"

#include "core/Packet.h"
#include "weapons/CollectibleAtom.h"

KIV_REGISTER_GAME_CLASS(CollectibleAtomLaunchCall, RPC, RuntimeClass::nameToClassID(u"CollectibleAtomLaunchCall"))

void CollectibleAtomLaunchCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<CollectibleAtom>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
}

void CollectibleAtomLaunchCall::execute()
{
    static_cast<CollectibleAtom*>(target)->local_launch(x, y);
}
