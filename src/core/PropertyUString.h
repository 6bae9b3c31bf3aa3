/*
 * Declares the string leaf; unlike the number leaves, its valueFromString takes every text,
 * including the empty one.
 */
#pragma once
// A wide-string member.

#include "core/Property.h"

class PropertyUString : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyUString(std::u16string name, int32_t flags, std::u16string* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    void valueFromString(const std::u16string& text) override;

    std::u16string* pValue;
};
