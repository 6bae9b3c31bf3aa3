#pragma once
// A double member; it travels as a single-precision copy.

#include "core/Property.h"

class PropertyDouble : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyDouble(std::u16string name, int32_t flags, double* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    void valueFromString(const std::u16string& text) override;

    double* pValue;
};
