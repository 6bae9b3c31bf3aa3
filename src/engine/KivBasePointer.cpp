/*
 * Registers KivBasePointer and adds its pObject pointer after KivBase's own properties.
 */
#include "engine/KivBasePointer.h"

#include "engine/AddProperty.h"

KIV_REGISTER_ENGINE_CLASS(KivBasePointer, KivBase)

void KivBasePointer::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    addPropertyPointer(&pObject, parent, u"pObject");
}
