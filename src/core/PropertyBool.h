#pragma once
// A bool member. Its value text is a single control character (14 for true,
// 13 for false); its toString spells the value out.

#include "core/Property.h"

class PropertyBool : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyBool(std::u16string name, int32_t flags, bool* value);

    void serializeValue(Packet& packet) override;
    std::u16string valueToString() const override;
    std::u16string toString() const override;

    bool* pValue;
};
