#pragma once
// One static record per registered class: its name, its 32-bit id, a factory
// that makes a default instance (or none), and its registered parent class.
// Records register themselves while static objects are built, before main.

#include "core/RuntimeObject.h"

#include <cstdint>
#include <string>
#include <string_view>

class RuntimeClassManager;

class RuntimeClass {
public:
    using Factory = RuntimeObject* (*)();

    // A record whose base is itself registers a root class. Records join the
    // process's registry unless another registry is named (tests make their own).
    RuntimeClass(uint32_t classID, std::u16string name, const RuntimeClass* baseClass, Factory factory,
                 RuntimeClassManager& registry = processRegistry());

    // Engine classes are registered under their plain name, their id computed from it.
    static RuntimeClass engineClass(const char* asciiName, const RuntimeClass* baseClass, Factory factory);
    // Game classes are registered with a stored id and named after it.
    static RuntimeClass gameClass(uint32_t classID, const RuntimeClass* baseClass, Factory factory);

    // h = h * 33 + c over the name's 16-bit units, modulo 2^32.
    static uint32_t nameToClassID(std::u16string_view name);
    // "_" and the id in eight lower-case hexadecimal digits.
    static std::u16string classIDToName(uint32_t classID);

    // A new default instance, or null when the class has no factory.
    RuntimeObject* createObject() const;
    // True when this record is the given one or reaches it through pBaseClass.
    bool isDerivedFrom(const RuntimeClass* record) const;

    // A record registers its own address: it is never copied or moved.
    RuntimeClass(const RuntimeClass&) = delete;
    RuntimeClass& operator=(const RuntimeClass&) = delete;
    virtual ~RuntimeClass() = default;

    static RuntimeClassManager& processRegistry();

    std::u16string name;
    uint32_t classID;
    int32_t index = -1;
    Factory pfnCreateObject;
    RuntimeClass* pNext = nullptr;
    const RuntimeClass* pBaseClass;
};

// In the public part of a registered class's body.
#define KIV_DECLARE_CLASS()          \
    static RuntimeClass classRecord; \
    const RuntimeClass* getRuntimeClass() const override;

#define KIV_CLASS_RECORD_ANSWER(Class) \
    const RuntimeClass* Class::getRuntimeClass() const { return &Class::classRecord; }

#define KIV_FACTORY(Class) []() -> RuntimeObject* { return new Class; }

// An engine class the network and save games can make by index.
#define KIV_REGISTER_ENGINE_CLASS(Class, Base)                                                   \
    RuntimeClass Class::classRecord = RuntimeClass::engineClass(#Class, &Base::classRecord,      \
                                                                KIV_FACTORY(Class));             \
    KIV_CLASS_RECORD_ANSWER(Class)

// An engine class that cannot be made by index.
#define KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Class, Base)                                        \
    RuntimeClass Class::classRecord = RuntimeClass::engineClass(#Class, &Base::classRecord,      \
                                                                nullptr);                        \
    KIV_CLASS_RECORD_ANSWER(Class)

// A game class, registered with its stored id.
#define KIV_REGISTER_GAME_CLASS(Class, Base, classID)                                            \
    RuntimeClass Class::classRecord = RuntimeClass::gameClass(classID, &Base::classRecord,       \
                                                              KIV_FACTORY(Class));               \
    KIV_CLASS_RECORD_ANSWER(Class)
