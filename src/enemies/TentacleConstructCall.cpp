/*
 * Carries Tentacle::construct. It writes the target, then the root's x and y and the base angle as
 * 16-bit floats (z becomes 0), and the variant flag. Running it calls local_construct.
 */
#include "enemies/TentacleConstructCall.h"

#include "core/AddProperty.h"
#include "core/Packet.h"
#include "enemies/Tentacle.h"

KIV_REGISTER_GAME_CLASS(TentacleConstructCall, RPC, RuntimeClass::nameToClassID(u"TentacleConstructCall"))

void TentacleConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Tentacle>(packet);
    packet.doFloat16(root.x);
    packet.doFloat16(root.y);
    root.z = 0.0f;
    packet.doFloat16(baseAngle);
    packet.doBool(bVariant);
}

void TentacleConstructCall::describeArgs(PropertyContainer* parent)
{
    addPropertyVector(&root.x, parent, u"");
    addPropertyFloat(&baseAngle, parent, u"");
    addPropertyBool(&bVariant, parent, u"");
}

void TentacleConstructCall::execute()
{
    static_cast<Tentacle*>(target)->local_construct(root, baseAngle, bVariant);
}

bool TentacleConstructCall::acceptsReceived(NetRole&) const
{
    // A call for no arm, or for an arm that already holds an attach node, is refused.
    return target && !static_cast<Tentacle*>(target)->attachNode();
}
