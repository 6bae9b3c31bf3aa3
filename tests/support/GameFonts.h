#pragma once
// The game's bitmap faces as its loader sets them up, loaded from the font
// archives the build packs. Shared by the font tests and the text benchmark.

#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/KivBase.h"
#include "core/MemoryFile.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The game's five faces as its loader sets them up.
struct GameFace {
    const char* fileName;
    const char16_t* prefix;
    int32_t defaultAdvance;
    int32_t defaultSpacing;
    int32_t uppercaseLine;
    int32_t lowercaseLine;
    bool bCacheClearWhite;
    bool bCacheEnabled;
    // The tiny face is one page, without composites.
    bool bTiny;
};

inline constexpr GameFace kGameFaces[] = {
    {"font-tiny", u"fontTinyTex", 3, 1, 0, 0, true, true, true},
    {"font-small", u"fontSmallTex", 3, 1, 2, 4, true, true, false},
    {"font-small-outline", u"fontSmallOutlineTex", 3, -1, 3, 5, false, true, false},
    {"font-medium", u"fontMediumTex", 6, 0, 3, 5, true, true, false},
    {"font-large", u"fontLargeTex", 16, 1, 5, 11, false, false, false},
};

// Loads a face of the current language's code page from the mounted archives
// as the game's loader does: registers its pages and extra pages (owned by
// holder, returned in order) and the code page's table file when it has one and none is
// registered yet, makes the font, its composite letters and its cache.
inline std::unique_ptr<FontQuad> loadGameFont(const GameFace& face, const std::u16string& codePage, KivBase& holder,
                                              std::vector<Texture*>& pages)
{
    FileManager& files = *FileManager::active();
    ResourceManager& resources = *ResourceManager::active();
    const std::u16string fileName(face.fileName, face.fileName + std::char_traits<char>::length(face.fileName));
    // The pages of code indices 0 to 255, then the extra ones from 256 on.
    for (const auto& [filePrefix, resourceSuffix] : {std::pair{u"", u""}, std::pair{u"extra-", u"Extra"}}) {
        for (int32_t n = 1;; ++n) {
            const std::u16string path = u"gfx/font/" + codePage + u"/" + filePrefix + fileName + u"-" +
                                        formatString(u"%d", n) + u".tga";
            if (!files.exists(path))
                break;
            pages.push_back(new Texture(Texture::HALVE_TO_FIT | Texture::KEEP_SOURCE, path));
            holder.addChild(pages.back());
            resources.addResource(pages.back(), std::u16string(face.prefix) + resourceSuffix + formatString(u"%d", n));
        }
    }
    const std::u16string tablePath = u"gfx/font/" + codePage + u"/" + codePage + u".codepointLUT.bin";
    if (!resources.find(false, codePage + u".codepointLUT") && files.exists(tablePath)) {
        auto* table = new MemoryFile(0, tablePath);
        holder.addChild(table);
        resources.addResource(table, codePage + u".codepointLUT");
    }
    auto font = std::make_unique<FontQuad>();
    font->defaultAdvance = face.defaultAdvance;
    font->defaultSpacing = face.defaultSpacing;
    font->fontUppercaseLineRaw = face.uppercaseLine;
    font->fontLowercaseLineRaw = face.lowercaseLine;
    font->bCacheClearWhite = face.bCacheClearWhite;
    font->bCacheEnabled = face.bCacheEnabled;
    if (pages.empty())
        return font;
    if (face.bTiny) {
        font->addSourceTexture(pages[0], 0);
    } else {
        font->addSourceTextures(face.prefix);
        font->setupCompositeChars();
    }
    font->createCache();
    return font;
}
