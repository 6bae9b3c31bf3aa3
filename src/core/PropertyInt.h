/*
 * Declares the int leaf, which is sent signed by default, or as an unsigned number when
 * UNSIGNED_INT is set.
 */
#pragma once
// A signed 32-bit member.

#include "core/Property.h"

class PropertyInt : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyInt(std::u16string name, int32_t flags, int32_t* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    void valueFromString(const std::u16string& text) override;

    int32_t* pValue;
};
