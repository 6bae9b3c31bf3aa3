#pragma once
// What the story scenes draw, play and write with, loaded from the archives
// the build packs and registered under the names the game's loader gives
// them: the scenes' sprites (each frame also as "name:k", anchored as the
// loader anchors them), the scenes' sounds, the story music and the victory
// tune, and the five faces of the Western code page, with English as the
// current language. The cut-scene tests use this rather than the whole
// loader. A name another loader registered first (the shell's fonts, the
// world's starfield) keeps its resource. Needs a started engine (its file
// manager, resources, graphics and language).

#include "app/LoaderTables.h"
#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/KivBase.h"
#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "media/FontQuad.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "media/Texture.h"
#include "text/Language.h"

#include "support/GameFonts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CutsceneStage {
public:
    void load()
    {
        FileManager& files = *FileManager::active();
        ResourceManager& resources = *ResourceManager::active();
        Language::active()->setCurrentLanguage(LANGUAGE_ENGLISH);
        files.bUseWad = true;
        files.useWad(getProgramFolder() + u"QZ7.dat");
        files.useWad(getProgramFolder() + u"QZ7.dat.1252");
        for (const auto& [name, path, flags] : kSprites)
            addSprite(resources, name, path, flags);
        for (const char16_t* name : kSounds)
            addSound(resources, name);
        for (const auto& [name, path] : {std::pair{u"musicTheme", u"sfx/music/QZ7MainThemeFinal.ogg"},
                                         std::pair{u"musicPlim", u"sfx/music/PlimStarFinalTheme.ogg"},
                                         std::pair{u"musicWinNoLoop", u"sfx/music/QZ7MajorWinTheme.ogg"}}) {
            if (resources.find(false, name))
                continue;
            auto* stream = new SoundStream(0, path);
            holder.addChild(stream);
            resources.addResource(stream, name);
        }
        const char16_t* const fontNames[] = {u"fontTiny", u"fontSmall", u"fontSmallOutline", u"fontMedium",
                                             u"fontLarge"};
        for (size_t i = 0; i < std::size(kGameFaces); ++i) {
            if (resources.find(false, fontNames[i]))
                continue;
            std::vector<Texture*> pages;
            fonts.push_back(loadGameFont(kGameFaces[i], u"1252", holder, pages));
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
        int flags;
    };
    static constexpr SpriteFile kSprites[] = {
        {u"galaxy", u"gfx/galaxy.jpg", 0},
        {u"glint", u"gfx/glint.tga", 0},
        {u"mapMarker", u"gfx/gui/game/mapMarker.tga", 0},
        {u"ladder", u"gfx/gui/game/dashedline.tga", Texture::HALVE_TO_FIT},
        {u"gui-game-speechBubble", u"gfx/gui/game/speechbubble.tga", 0},
        {u"spaceship360", u"gfx/spaceship360.tga", 0},
        {u"exhaustSpaceship", u"gfx/exhaust2.tga", 0},
        {u"circleBlur", u"gfx/circleblur.tga", 0},
        {u"flareSmall", u"gfx/flareSmall.tga", 0},
        {u"flareBig", u"gfx/flarebig.tga", 0},
        {u"energyPull", u"gfx/energypull.tga", 0},
        {u"blackHole", u"gfx/blackhole.tga", 0},
        {u"taperBeamPlim", u"gfx/taperBeamPlim.tga", Texture::HALVE_TO_FIT},
        {u"comet", u"gfx/comet.tga", 0},
        {u"cometTail", u"gfx/cometTail.tga", 0},
        {u"sun", u"gfx/sun.tga", 0},
        {u"sunCorona", u"gfx/sun-corona.tga", 0},
        {u"starfield", u"gfx/starfield.jpg", 0},
        {u"spaceBurger", u"gfx/spaceburger.tga", 0},
        {u"introPlimStar", u"gfx/plimstar-intro.tga", 0},
        {u"introBoss", u"gfx/introBoss.tga", 0},
        {u"zorbelWings", u"gfx/zorbelWings.tga", 0},
        {u"fryingPan", u"gfx/fryingpan.tga", 0},
        {u"flyingSaucer", u"gfx/flyingSaucer.tga", 0},
        {u"asteroidLava", u"gfx/asteroid-lava.tga", 0},
        {u"plimWhite", u"gfx/plimWhite.tga", 0},
        {u"plimPlim", u"gfx/plimPlim.tga", 0},
        {u"earth", u"gfx/earth.tga", 0},
        {u"introEgg", u"gfx/introEgg.tga", 0},
        {u"underConstruction", u"gfx/underconstruction.tga", 0},
        {u"splatWhite", u"gfx/splat_white.tga", 0},
        {u"splatPlim", u"gfx/splat_plim.tga", 0},
        {u"roadSignFood", u"gfx/roadSignFood.tga", 0},
        {u"confusingSign", u"gfx/confusingsign.tga", 0},
        {u"billboard", u"gfx/billboard.tga", 0},
        {u"enterprise", u"gfx/enterprise.tga", 0},
        {u"smoke", u"gfx/smoke.tga", 0},
        {u"explosion", u"gfx/explosion.tga", 0},
        {u"spark", u"gfx/spark.tga", 0},
        {u"grandOpening", u"gfx/grandopening.tga", 0},
        {u"asteroid", u"gfx/asteroid.tga", 0},
        {u"saturn", u"gfx/saturn.tga", 0},
        {u"particle1", u"gfx/particle-1.tga", 0},
        {u"logo", u"gfx/logo.tga", 0},
    };
    // Played by the scenes and their props, as the loader lists them.
    static constexpr const char16_t* kSounds[] = {
        u"speechBeep",   u"pop",          u"eggSplat",        u"glassSqueak", u"needleScratch",
        u"plimBeamCharge", u"plimBeamSound", u"loseClothing",  u"plasmaMiss",  u"skid",
        u"cometWhoosh",  u"hyperspaceEngine", u"saucerEngine", u"doorBell", u"explosionPlayer",
        u"bonk",         u"rock1",        u"plimBubble",      u"explosionSmall", u"explosionMedium",
        u"explosionBoss",
    };

    void addSound(ResourceManager& resources, std::u16string_view name)
    {
        if (resources.find(false, std::u16string(name)))
            return;
        for (const LoaderSound& entry : LoaderTables::kSounds) {
            if (name != entry.name)
                continue;
            auto* sound = new Sound(entry.bLooping ? Sound::LOOP : 0, entry.maxPlaybacks, entry.path);
            holder.addChild(sound);
            resources.addResource(sound, entry.name);
            return;
        }
        // Not in the list: the scene that plays it ends the game naming it.
    }

    // The frames' anchors from the loader's list, where it names the sprite.
    static void anchorFrames(Texture& texture, std::u16string_view name)
    {
        for (const LoaderTexture& entry : LoaderTables::kTextures) {
            if (name != entry.name)
                continue;
            for (size_t frame = 0; frame < entry.frameAnchors.size() && entry.frameAnchors[frame]; ++frame)
                if (frame < texture.skins.size())
                    texture.skins[frame]->setAlignment(entry.frameAnchors[frame]);
            if (entry.everyFrameAnchor)
                for (Skin* skin : texture.skins)
                    skin->setAlignment(entry.everyFrameAnchor);
        }
    }

    // The texture and each of its frames, "name:0", "name:1", ...
    void addSprite(ResourceManager& resources, const std::u16string& name, const std::u16string& path, int flags)
    {
        if (resources.find(false, name))
            return;
        auto* texture = new Texture(flags | Texture::ALLOW_512, path);
        holder.addChild(texture);
        resources.addResource(texture, name);
        anchorFrames(*texture, name);
        for (size_t frame = 0; frame < texture->skins.size(); ++frame)
            resources.addResource(static_cast<KivBase*>(texture->skins[frame]),
                                  name + u":" + utf8ToWide(std::to_string(frame)));
    }

    KivBase holder;
    std::vector<std::unique_ptr<FontQuad>> fonts;
};
