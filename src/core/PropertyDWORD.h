/*
 * Declares the leaf for a uint32_t member, with the same hex text and raw wire form as the colour
 * property.
 */
#pragma once
// An unsigned 32-bit member, shown in hexadecimal.

#include "core/Property.h"

class PropertyDWORD : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyDWORD(std::u16string name, int32_t flags, uint32_t* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    void valueFromString(const std::u16string& text) override;

    uint32_t* pValue;
};
