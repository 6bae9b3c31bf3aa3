#pragma once
// Every picture, sound and music stream the game's loader registers, and the
// game's five faces, as placeholders, for worlds whose peers may spawn any class they like (the
// fuzz targets): in the game every spawnable object finds what it looks up,
// and a peer must not be able to end a test world for want of a name the
// game always has. Names already registered keep their entries; pictures
// whose frame count the test does not know get plenty of small frames (on
// one texture no wider than the simulated 256-pixel cards allow); the faces
// have no pages (they measure and draw nothing, which is all a machine
// without a screen needs).

#include "app/LoaderTables.h"
#include "media/FontQuad.h"
#include "media/SoundStream.h"

#include "support/ShotResources.h"

#include <span>
#include <string>

inline void addLoaderPlaceholders(ShotResources& resources)
{
    constexpr int32_t FRAMES = 64;
    auto missing = [&](const std::u16string& name) { return !resources.sheet.resources.find(false, name); };
    for (std::span<const LoaderTexture> table : {std::span<const LoaderTexture>(LoaderTables::kTextures),
                                                 std::span<const LoaderTexture>(LoaderTables::kExtraTextures)})
        for (const LoaderTexture& texture : table)
            if (missing(texture.name))
                resources.sheet.add(texture.name, FRAMES, 4, 4);
    for (const LoaderSound& sound : LoaderTables::kSounds)
        if (missing(sound.name))
            resources.addSound(sound.name);
    for (const LoaderStream& stream : LoaderTables::kStreams)
        if (missing(stream.name)) {
            const std::string file = wideToUtf8(stream.name);
            writeFileBytes(resources.folder.path() / file, "x");
            auto* music = new SoundStream(0, resources.folder.wideFile(file));
            resources.sheet.holder.addChild(music);
            resources.sheet.resources.addResource(music, stream.name);
        }
    for (const char16_t* face : {u"fontTiny", u"fontSmall", u"fontSmallOutline", u"fontMedium", u"fontLarge"})
        if (missing(face)) {
            auto* font = new FontQuad;
            resources.sheet.holder.addChild(font);
            resources.sheet.resources.addResource(font, face);
        }
}
