/*
 * Binds a uint32_t that travels as its raw four bytes and is edited as hexadecimal text.
 */
#include "core/PropertyDWORD.h"

#include "core/FormatString.h"
#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyDWORD, Property)

PropertyDWORD::PropertyDWORD(std::u16string name, int32_t flags, uint32_t* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyDWORD::valueToString() const
{
    // Zero-padded to eight digits: 0xABC shows as "00000abc".
    return formatString(u"%08x", *pValue);
}

void PropertyDWORD::valueFromString(const std::u16string& text)
{
    // A failed scan keeps the old value.
    scanText(text, "%x", pValue);
}

void PropertyDWORD::serializeValue(Packet& packet)
{
    packet.doRaw(*pValue);
}
