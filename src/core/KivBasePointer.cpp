/*
 * Registers KivBasePointer and extends the base's property and replication hooks, each handling
 * the inherited members before pObject.
 */
#include "core/KivBasePointer.h"

#include "core/AddProperty.h"
#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS(KivBasePointer, KivBase)

void KivBasePointer::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    addPropertyPointer(&pObject, parent, u"pObject");
}

void KivBasePointer::netReplicate(Packet& packet)
{
    KivBase::netReplicate(packet);
    packet.doPointer2(pObject);
}
