#include "core/PropertyDouble.h"

#include "core/Packet.h"

#include <bit>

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

void PropertyDouble::serializeValue(Packet& packet)
{
    // Both sides keep the single-precision copy that travels, so that server
    // and clients go on computing from the same number.
    float copy = float(*pValue);
    if (flags & COMPACT_FLOAT) {
        packet.doFloat16(copy);
    } else {
        uint32_t bits = std::bit_cast<uint32_t>(copy);
        packet.doRaw(bits);
        copy = std::bit_cast<float>(bits);
    }
    *pValue = copy;
}
