/*
 * Binds a bool through a pointer the caller keeps alive and sends it as one bit.
 */
#include "core/PropertyBool.h"

#include "core/FormatString.h"
#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyBool, Property)

PropertyBool::PropertyBool(std::u16string name, int32_t flags, bool* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyBool::valueToString() const
{
    return std::u16string(1, *pValue ? char16_t(14) : char16_t(13));
}

std::u16string PropertyBool::toString() const
{
    return formatString(u"%s:%s", name, *pValue ? u"true" : u"false");
}

void PropertyBool::serializeValue(Packet& packet)
{
    uint8_t bit = *pValue ? 1 : 0;
    // doBit either writes bit or fills it; copying it back stores a received value and leaves a
    // sent one unchanged.
    packet.doBit(bit, 0);
    *pValue = bit & 1;
}
