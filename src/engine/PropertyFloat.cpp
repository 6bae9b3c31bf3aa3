/*
 * Binds a named, flagged property to a float reached through a pointer, writing trimmed decimal
 * text and reading it back through a %f scan.
 */
#include "engine/PropertyFloat.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyFloat, Property)

PropertyFloat::PropertyFloat(std::u16string name, int32_t flags, float* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyFloat::valueToString() const
{
    return trimmedDecimal(*pValue);
}

void PropertyFloat::valueFromString(const std::u16string& text)
{
    scanText(text, "%f", pValue);
}
