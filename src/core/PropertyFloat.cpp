/*
 * Binds a float that is sent as a two-byte float under COMPACT_FLOAT, otherwise as its exact
 * 32-bit pattern.
 */
#include "core/PropertyFloat.h"

#include "core/Packet.h"

#include <bit>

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

void PropertyFloat::serializeValue(Packet& packet)
{
    if (flags & COMPACT_FLOAT) {
        packet.doFloat16(*pValue);
        return;
    }
    // bit_cast moves the exact bit pattern, so a received value is restored bit for bit, NaNs and
    // signed zeros included.
    uint32_t bits = std::bit_cast<uint32_t>(*pValue);
    packet.doRaw(bits);
    *pValue = std::bit_cast<float>(bits);
}
