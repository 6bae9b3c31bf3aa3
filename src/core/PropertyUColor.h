#pragma once
// A 32-bit ARGB colour member, shown in hexadecimal.

#include "core/Property.h"

class PropertyUColor : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyUColor(std::u16string name, int32_t flags, uint32_t* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    void valueFromString(const std::u16string& text) override;

    uint32_t* pValue;
};
