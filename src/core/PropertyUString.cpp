/*
 * Binds a wide string that is shown and parsed as itself, with no quoting or escaping, and sent
 * through the packet's wide-string routine.
 */
#include "core/PropertyUString.h"

#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyUString, Property)

PropertyUString::PropertyUString(std::u16string name, int32_t flags, std::u16string* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyUString::valueToString() const
{
    return *pValue;
}

void PropertyUString::valueFromString(const std::u16string& text)
{
    *pValue = text;
}

void PropertyUString::serializeValue(Packet& packet)
{
    packet.doUString(*pValue);
}
