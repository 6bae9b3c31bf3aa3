#include "core/PropertyInt.h"

#include "core/FormatString.h"
#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyInt, Property)

PropertyInt::PropertyInt(std::u16string name, int32_t flags, int32_t* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyInt::valueToString() const
{
    return formatString(u"%d", *pValue);
}

void PropertyInt::valueFromString(const std::u16string& text)
{
    scanText(text, "%d", pValue);
}

void PropertyInt::serializeValue(Packet& packet)
{
    if (!(flags & UNSIGNED_INT)) {
        packet.doInt(*pValue);
        return;
    }
    // Counts and ids that are never negative save the sign bit of the first byte.
    uint32_t value = uint32_t(*pValue);
    packet.doUInt(value);
    *pValue = int32_t(value);
}
