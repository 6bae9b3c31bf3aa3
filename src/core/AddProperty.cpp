/*
 * Each helper binds one property to a member's address and adds it as parent's child.
 */
#include "core/AddProperty.h"

#include "core/PropertyBool.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyUString.h"

void addPropertyInt(int32_t* member, PropertyContainer* parent, std::u16string name)
{
    // Plain properties carry flags 0, while only floats, doubles and vector parts get
    // COMPACT_FLOAT.
    parent->addChild(new PropertyInt(std::move(name), 0, member));
}

void addPropertyDWORD(uint32_t* member, PropertyContainer* parent, std::u16string name)
{
    parent->addChild(new PropertyDWORD(std::move(name), 0, member));
}

void addPropertyBool(bool* member, PropertyContainer* parent, std::u16string name)
{
    parent->addChild(new PropertyBool(std::move(name), 0, member));
}

void addPropertyUString(std::u16string* member, PropertyContainer* parent, std::u16string name)
{
    parent->addChild(new PropertyUString(std::move(name), 0, member));
}

void addPropertyFloat(float* member, PropertyContainer* parent, std::u16string name)
{
    parent->addChild(new PropertyFloat(std::move(name), Property::COMPACT_FLOAT, member));
}

void addPropertyDouble(double* member, PropertyContainer* parent, std::u16string name)
{
    parent->addChild(new PropertyDouble(std::move(name), Property::COMPACT_FLOAT, member));
}

// The group is linked into parent before its children are added, so x and y become its first and
// second children. vector must have at least two floats.
void addPropertyVector(float* vector, PropertyContainer* parent, std::u16string name)
{
    auto* group = new PropertyContainer(std::move(name), 0);
    parent->addChild(group);
    group->addChild(new PropertyFloat(u"x", Property::COMPACT_FLOAT, &vector[0]));
    group->addChild(new PropertyFloat(u"y", Property::COMPACT_FLOAT, &vector[1]));
}
