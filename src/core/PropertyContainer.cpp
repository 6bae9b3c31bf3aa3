/*
 * Groups child properties and walks them in list order, both for text and for streaming values; it
 * binds no member of its own.
 */
#include "core/PropertyContainer.h"

#include "core/Packet.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyContainer, Property)

PropertyContainer::PropertyContainer(std::u16string name, int32_t flags)
    : Property(std::move(name), flags)
{
}

std::u16string PropertyContainer::valueToString() const
{
    return pFirstChild ? u"..." : u"(empty)";
}

std::u16string PropertyContainer::toString() const
{
    std::u16string text = name + u"(";
    for (BasicLink* child = pFirstChild; child; child = child->pNext) {
        // A comma goes before every child except the first.
        if (child != pFirstChild)
            text += u',';
        text += static_cast<Property*>(child)->toString();
    }
    return text + u")";
}

void PropertyContainer::serializeValue(Packet& packet)
{
    for (BasicLink* child = pFirstChild; child; child = child->pNext) {
        auto* property = static_cast<Property*>(child);
        // A child with bit 1 or bit 2 in its flags is skipped here, even when netSerialize on the
        // same packet would walk it.
        if (!property->isNeverStreamed())
            property->serializeValue(packet);
    }
}
