/*
 * Binds a named, flagged property to a double reached through a pointer, writing it as trimmed
 * decimal text and reading it back through a %lf scan.
 */
#include "engine/PropertyDouble.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyDouble, Property)

PropertyDouble::PropertyDouble(std::u16string name, int32_t flags, double* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyDouble::valueToString() const
{
    return trimmedDecimal(*pValue);
}

void PropertyDouble::valueFromString(const std::u16string& text)
{
    scanText(text, "%lf", pValue);
}
