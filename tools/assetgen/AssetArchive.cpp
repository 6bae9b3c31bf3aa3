#include "AssetArchive.h"

namespace {

// Read by the loader while the language archive is mounted; the files that
// belong with a picture (its ini and preload record) go where it goes.
constexpr const char* kLanguageFlags = "gfx/system/languageflags.tga";

}  // namespace

const char* AssetArchive::archiveFor(const std::string& path)
{
    return path.rfind(kLanguageFlags, 0) == 0 ? kLanguage : kMain;
}
