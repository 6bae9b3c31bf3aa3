/*
 * Turns a typed pointer member into text, parses it back and puts it on the wire. Text prefers the
 * active resource index, and the wire form chooses resource names or object ids by flag. Every
 * store goes through setValue, which refuses objects of the wrong type.
 */
#include "core/PropertyPointer.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"

#include <cstdint>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(PropertyPointer, Property)

std::u16string PropertyPointer::valueToString() const
{
    KivBase* value = getValue();
    // A registered resource shows by its name; without an active index the pointer falls back to
    // NULL or its address.
    if (ResourceManager* resources = ResourceManager::active()) {
        std::u16string name = resources->getResourceName(value);
        if (!name.empty())
            return name;
    }
    if (!value)
        return u"NULL";
    return formatString(u"%08lx", reinterpret_cast<uintptr_t>(value));
}

void PropertyPointer::valueFromString(const std::u16string& text)
{
    if (ResourceManager* resources = ResourceManager::active()) {
        if (KivBase* resource = resources->find(false, text)) {
            setValue(resource);
            return;
        }
    }
    uint32_t address = 0;
    // Nonzero hex text is ignored, so only a zero such as "0" or "0x0" clears the member;
    // unparsable text changes nothing.
    if (scanText(text, "%x", &address) && address == 0)
        setValue(nullptr);
}

std::u16string PropertyPointer::toString() const
{
    KivBase* value = getValue();
    if (!value)
        return u"NULL";
    // An object of class Door with objectUID 7 prints as "Door7".
    return formatString(u"%s%d", value->getRuntimeClass()->name, value->objectUID);
}

void PropertyPointer::serializeValue(Packet& packet)
{
    KivBase* value = getValue();
    if (flags & RESOURCE_POINTER)
        packet.doResourcePointer2(value);
    else
        packet.doPointer2(value);
    // A peer may name an object or resource of another class than the member's.
    if (!setValue(value))
        packet.setError();
}
