#pragma once
// The index of named resources: textures, sprite frames ("zorbelBody:3"),
// sounds, music streams, fonts. It owns none of them, and names are compared
// exactly, case included. A name is registered once and never removed.

#include "core/ActiveInstance.h"
#include "core/RuntimeClass.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class KivBase;

class ResourceManager : public RuntimeObject, public ActiveInstance<ResourceManager> {
public:
    KIV_DECLARE_CLASS()

    ResourceManager();
    ~ResourceManager() override;

    // Registers a resource under a name; a name given twice ends the program.
    void addResource(KivBase* resource, const std::u16string& name);
    // The resource of that name. An unknown name ends the program when it
    // must exist, else gives null.
    KivBase* find(bool mustExist, const std::u16string& name) const;
    // The name a resource was registered under, or an empty text.
    std::u16string getResourceName(const KivBase* resource) const;

    uint32_t count = 0;

private:
    std::unordered_map<std::u16string, KivBase*> byName;
    std::unordered_map<const KivBase*, std::u16string> byResource;
};
