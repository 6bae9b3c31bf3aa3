#pragma once
// The helpers by which classes describe their members: each makes one property
// bound to the member and appends it as the last child of parent.

#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"

#include <string>

void addPropertyInt(int32_t* member, PropertyContainer* parent, std::u16string name);
void addPropertyDWORD(uint32_t* member, PropertyContainer* parent, std::u16string name);
void addPropertyBool(bool* member, PropertyContainer* parent, std::u16string name);
void addPropertyUString(std::u16string* member, PropertyContainer* parent, std::u16string name);
// Floats and doubles travel compact.
void addPropertyFloat(float* member, PropertyContainer* parent, std::u16string name);
void addPropertyDouble(double* member, PropertyContainer* parent, std::u16string name);
// A group holding "x" and "y", bound to the first two floats of the vector.
void addPropertyVector(float* vector, PropertyContainer* parent, std::u16string name);

template <class T>
void addPropertyPointer(T** member, PropertyContainer* parent, std::u16string name)
{
    parent->addChild(new PropertyPointer(std::move(name), 0, member));
}
