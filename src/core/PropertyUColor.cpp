/*
 * Binds a colour word that is sent as its raw four bytes and read from hex text; a failed scan
 * keeps the old colour.
 */
#include "core/PropertyUColor.h"

#include "core/FormatString.h"
#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyUColor, Property)

PropertyUColor::PropertyUColor(std::u16string name, int32_t flags, uint32_t* value)
    : Property(std::move(name), flags), pValue(value)
{
}

std::u16string PropertyUColor::valueToString() const
{
    // Always at least eight digits, so a zero top byte still shows.
    return formatString(u"%08x", *pValue);
}

void PropertyUColor::valueFromString(const std::u16string& text)
{
    scanText(text, "%x", pValue);
}

void PropertyUColor::serializeValue(Packet& packet)
{
    packet.doRaw(*pValue);
}
