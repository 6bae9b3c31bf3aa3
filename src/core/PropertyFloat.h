/*
 * Declares the float leaf; its text is the shared nine-decimal trimmed form, and it scans with
 * "%f".
 */
#pragma once
// A single-precision member.

#include "core/Property.h"

class PropertyFloat : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyFloat(std::u16string name, int32_t flags, float* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    void valueFromString(const std::u16string& text) override;

    float* pValue;
};
