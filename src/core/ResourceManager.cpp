/*
 * Keeps two maps in step, from name to resource and from resource to name, so lookups work both
 * ways. The destructor only logs and frees nothing.
 */
#include "core/ResourceManager.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"

// Named as its own base, the record becomes a root class with no parent.
KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(ResourceManager, ResourceManager)

ResourceManager::ResourceManager()
{
    KIV_LOG(u"Starting...");
}

ResourceManager::~ResourceManager()
{
    KIV_LOG(u"Destroying %d resources.", count);
}

void ResourceManager::addResource(KivBase* resource, const std::u16string& name)
{
    const auto& map = byName;
    const std::u16string& key = name;
    KIV_ASSERT(map.find(key)==map.end());
    byName.emplace(name, resource);
    // emplace never overwrites, so a resource registered under two names keeps its first name for
    // getResourceName.
    byResource.emplace(resource, name);
    ++count;
}

KivBase* ResourceManager::find(bool mustExist, const std::u16string& name) const
{
    auto found = byName.find(name);
    if (found != byName.end())
        return found->second;
    if (mustExist)
        KIV_ERROR(u"Could not find resource '%s'.", name);
    return nullptr;
}

std::u16string ResourceManager::getResourceName(const KivBase* resource) const
{
    auto found = byResource.find(resource);
    return found == byResource.end() ? std::u16string() : found->second;
}
