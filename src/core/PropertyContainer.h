#pragma once
// A group of properties: its children, in order.

#include "core/Property.h"

class PropertyContainer : public Property {
public:
    KIV_DECLARE_CLASS()

    PropertyContainer(std::u16string name, int32_t flags);

    // Each child's value in order, leaving out the never-streamed ones whatever the packet.
    void serializeValue(Packet& packet) override;
    // "(empty)" without children, else "...".
    std::u16string valueToString() const override;
    // "name(child,child,...)".
    std::u16string toString() const override;
};
