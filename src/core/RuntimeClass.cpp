/*
 * Builds class records, registers them and answers type questions by walking the parent chain.
 * Engine records derive their id from the name, and game records derive their name from the id.
 * Both go through the one constructor that joins the registry.
 */
#include "core/RuntimeClass.h"

#include "core/RuntimeClassManager.h"

#include <cstdio>

RuntimeClass::RuntimeClass(uint32_t classID, std::u16string name, const RuntimeClass* baseClass,
                           Factory factory, RuntimeClassManager& registry)
    : name(std::move(name)),
      classID(classID),
      pfnCreateObject(factory),
      pBaseClass(baseClass == this ? nullptr : baseClass)
{
    registry.registerClass(this);
}

RuntimeClassManager& RuntimeClass::processRegistry()
{
    return RuntimeClassManager::getInstance();
}

RuntimeClass RuntimeClass::engineClass(const char* asciiName, const RuntimeClass* baseClass,
                                       Factory factory)
{
    // Each ASCII byte widens to one 16-bit unit.
    std::u16string name(asciiName, asciiName + std::char_traits<char>::length(asciiName));
    uint32_t id = nameToClassID(name);
    // Guaranteed copy elision builds the returned record directly in the static classRecord, so
    // the registered address is the final one.
    return RuntimeClass(id, std::move(name), baseClass, factory);
}

RuntimeClass RuntimeClass::gameClass(uint32_t classID, const RuntimeClass* baseClass, Factory factory)
{
    return RuntimeClass(classID, classIDToName(classID), baseClass, factory);
}

uint32_t RuntimeClass::nameToClassID(std::u16string_view name)
{
    uint32_t h = 0;
    for (char16_t unit : name)
        h = h * 33 + unit;
    return h;
}

std::u16string RuntimeClass::classIDToName(uint32_t classID)
{
    char digits[10];
    std::snprintf(digits, sizeof digits, "_%08x", classID);
    // Nine characters, "_" and eight digits, with the terminator left out; id 0x1a gives
    // "_0000001a".
    return std::u16string(digits, digits + 9);
}

RuntimeObject* RuntimeClass::createObject() const
{
    return pfnCreateObject ? pfnCreateObject() : nullptr;
}

bool RuntimeClass::isDerivedFrom(const RuntimeClass* record) const
{
    for (const RuntimeClass* c = this; c; c = c->pBaseClass) {
        if (c == record)
            return true;
    }
    return false;
}

bool RuntimeObject::isKindOf(const RuntimeClass* record) const
{
    return getRuntimeClass()->isDerivedFrom(record);
}
