#pragma once
// A member that points at a tree object or a resource. The property reads and
// writes the member through its real pointer type, and never stores an object
// that is not of that type.

#include "core/Property.h"

class PropertyPointer : public Property {
public:
    KIV_DECLARE_CLASS()

    template <class T>
    PropertyPointer(std::u16string name, int32_t flags, T** member,
                    const RuntimeClass* pointeeClass = &T::classRecord)
        : Property(std::move(name), flags),
          pValue(member),
          pClass(pointeeClass),
          getMember(&readMember<T>),
          setMember(&writeMember<T>)
    {
    }

    KivBase* getValue() const { return getMember(pValue); }
    // Stores the pointer; false (and the member unchanged) when the object is
    // not of the member's type.
    bool setValue(KivBase* value) { return setMember(pValue, value); }

    // The object by its UID, or with flag RESOURCE_POINTER the resource by its name.
    void serializeValue(Packet& packet) override;

    // The resource name the pointer is registered under, else "NULL" or the
    // pointer's address in hexadecimal.
    std::u16string valueToString() const override;
    // A registered resource name stores that resource; a text that parses as
    // hexadecimal 0 clears the member; no other text is ever taken as an address.
    void valueFromString(const std::u16string& text) override;
    // "NULL", or the object's class name followed by its replication id.
    std::u16string toString() const override;

    void* pValue;
    const RuntimeClass* pClass;

private:
    template <class T>
    static KivBase* readMember(const void* member)
    {
        return *static_cast<T* const*>(member);
    }

    template <class T>
    static bool writeMember(void* member, KivBase* value)
    {
        T* typed = dynamic_cast<T*>(value);
        if (value && !typed)
            return false;
        *static_cast<T**>(member) = typed;
        return true;
    }

    KivBase* (*getMember)(const void*);
    bool (*setMember)(void*, KivBase*);
};
