#pragma once
// What the menus and the in-game display draw and play, loaded from the
// archives the build packs and registered under the names the game's loader
// gives them: the interface sprites (each frame also as "name:k"), the five
// faces of a code page (the Western one unless asked), the click and the pop. The loader does not
// exist yet; the shell's tests and the sample menu picture use this instead.

#include "app/Loader.h"
#include "app/LoaderTables.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/KivBase.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "media/FontQuad.h"
#include "media/Skin.h"
#include "app/LoaderTables.h"
#include "media/Sound.h"
#include "media/Texture.h"

#include "support/GameFonts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class ShellResources {
public:
    // Mounts the main and the code page's font archive (the Western one by
    // default) and registers everything, leaving out the sprites named in
    // missing (as a damaged archive would).
    void load(FileManager& files, ResourceManager& resources, const std::vector<std::u16string>& missing = {},
              const std::u16string& codePage = u"1252")
    {
        files.bUseWad = true;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        files.useWad(getProgramFolder() + u"QZ7.dat." + codePage);
        for (const auto& [name, path] : kSprites)
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                addSprite(resources, name, path);
        // Every sound the game loads: the games the shell starts play them.
        for (const LoaderSound& sound : LoaderTables::kSounds)
            addSound(resources, sound.name, sound.path);
        const char16_t* const fontNames[] = {u"fontTiny", u"fontSmall", u"fontSmallOutline", u"fontMedium",
                                             u"fontLarge"};
        for (size_t i = 0; i < std::size(kGameFaces); ++i) {
            std::vector<Texture*> pages;
            fonts.push_back(loadGameFont(kGameFaces[i], codePage, holder, pages));
            resources.addResource(fonts.back().get(), fontNames[i]);
        }
    }
    // Before the graphics device goes.
    void unload()
    {
        fonts.clear();
        holder.destroyChildren();
    }

private:
    struct SpriteFile {
        const char16_t* name;
        const char16_t* path;
    };
    static constexpr SpriteFile kSprites[] = {
        {u"mousePointer", u"gfx/gui/game/mousepointer.tga"},
        {u"gui-game-button", u"gfx/gui/game/button.tga"},
        {u"gui-game-editbox", u"gfx/gui/game/editbox.tga"},
        {u"gui-invisible", u"gfx/gui/invisible.tga"},
        {u"gui-standard-generic", u"gfx/gui/standard/generic.tga"},
        {u"gui-standard-thickframe", u"gfx/gui/standard/thickframe.tga"},
        {u"gui-standard-thinframe", u"gfx/gui/standard/thinframe.tga"},
        {u"gui-standard-groove", u"gfx/gui/standard/groove.tga"},
        {u"gui-standard-panel-bevelinner", u"gfx/gui/standard/panel-bevelinner.tga"},
        {u"gui-standard-editbox", u"gfx/gui/standard/editbox.tga"},
        {u"gui-standard-button", u"gfx/gui/standard/button.tga"},
        {u"gui-standard-button-nogroove", u"gfx/gui/standard/button-nogroove.tga"},
        {u"gui-standard-tab", u"gfx/gui/standard/tab.tga"},
        {u"gui-standard-tab-selected", u"gfx/gui/standard/tab-selected.tga"},
        {u"gui-minimal-generic", u"gfx/gui/minimal/generic.tga"},
        {u"progressbar", u"gfx/gui/game/progressbar.tga"},
        {u"worldmap", u"gfx/system/worldmap_QZ7.jpg"},
        {u"pushpin", u"gfx/system/pushpin.tga"},
        {u"logo", u"gfx/logo.tga"},
        {u"medals", u"gfx/medals.tga"},
        {u"crosshair", u"gfx/system/crosshair.tga"},
        {u"percentageBar", u"gfx/gui/game/percentageBar.tga"},
        {u"explosion", u"gfx/explosion.tga"},
        {u"hud", u"gfx/gui/game/hud.tga"},
        {u"progressBoss", u"gfx/gui/game/progressBoss.tga"},
        {u"gui-game-scoreboard", u"gfx/gui/game/scoreboard.tga"},
        {u"hud-touchscreen", u"gfx/gui/game/hud-touchscreen.tga"},
    };

    // The texture and each of its frames, "name:0", "name:1", ... As the
    // loader loads the interface's pictures: up to 512 pixels in one device
    // texture, each frame anchored where the loader's tables say.
    void addSprite(ResourceManager& resources, const std::u16string& name, const std::u16string& path)
    {
        auto* texture = new Texture(Texture::ALLOW_512, path);
        holder.addChild(texture);
        resources.addResource(texture, name);
        for (size_t frame = 0; frame < texture->skins.size(); ++frame)
            resources.addResource(static_cast<KivBase*>(texture->skins[frame]),
                                  name + u":" + utf8ToWide(std::to_string(frame)));
        auto anchor = [&](const auto& table) {
            for (const LoaderTexture& entry : table)
                if (name == entry.name)
                    Loader::anchorFrames(texture, entry);
        };
        anchor(LoaderTables::kTextures);
        anchor(LoaderTables::kExtraTextures);
    }
    void addSound(ResourceManager& resources, const std::u16string& name, const std::u16string& path)
    {
        auto* sound = new Sound(0, 1, path);
        holder.addChild(sound);
        resources.addResource(sound, name);
    }

    KivBase holder;
    std::vector<std::unique_ptr<FontQuad>> fonts;
};
