#pragma once
// How a packet turns an object UID read from a peer back into an object. The
// network role keeps the map of registered objects and answers through this;
// a packet that has no resolver cannot read object pointers at all.

#include <cstdint>

class KivBase;

class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;

    // The registered object with this UID (1 and up), or null when there is none.
    virtual KivBase* findObject(uint32_t objectUID) = 0;
};
