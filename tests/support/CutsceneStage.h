#pragma once
// What the story scenes draw, play and write with, loaded from the archives
// the build packs and registered under the names the game's loader gives
// them: the scenes' sprites (each frame also as "name:k"), the sounds they play,
// the two pieces of story music and the five faces of the Western code page,
// with English as the current language. The loader does not exist yet; the
// cut-scene tests and the scene runner use this instead. Needs a started
// engine (its file manager, resources, graphics and language).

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
        // As the loader does: the starfield's corner at its place, so the
        // tiled backdrop's cells meet on whole pixels.
        static_cast<Skin*>(resources.find(true, u"starfield:0"))->setAlignment(1);
        for (const auto& [name, path, flags, playbacks] : kSounds) {
            auto* sound = new Sound(flags, playbacks, path);
            holder.addChild(sound);
            resources.addResource(sound, name);
        }
        for (const auto& [name, path] : {std::pair{u"musicTheme", u"sfx/music/QZ7MainThemeFinal.ogg"},
                                         std::pair{u"musicPlim", u"sfx/music/PlimStarFinalTheme.ogg"}}) {
            auto* stream = new SoundStream(0, path);
            holder.addChild(stream);
            resources.addResource(stream, name);
        }
        const char16_t* const fontNames[] = {u"fontTiny", u"fontSmall", u"fontSmallOutline", u"fontMedium",
                                             u"fontLarge"};
        for (size_t i = 0; i < std::size(kGameFaces); ++i) {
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
        {u"roadSignFood", u"gfx/roadSignFood.tga", 0},
        {u"confusingSign", u"gfx/confusingsign.tga", 0},
        {u"billboard", u"gfx/billboard.tga", 0},
        {u"enterprise", u"gfx/enterprise.tga", 0},
        {u"underConstruction", u"gfx/underconstruction.tga", 0},
        {u"smoke", u"gfx/smoke.tga", 0},
        {u"explosion", u"gfx/explosion.tga", 0},
        {u"spark", u"gfx/spark.tga", 0},
    };

    struct SoundFile {
        const char16_t* name;
        const char16_t* path;
        int flags;
        int playbacks;
    };
    static constexpr SoundFile kSounds[] = {
        {u"speechBeep", u"sfx/(speechbeep).ogg", 0, 2},
        {u"skid", u"sfx/skid.ogg", 0, 1},
        {u"cometWhoosh", u"sfx/(cometWhoosh).ogg", 0, 1},
        {u"hyperspaceEngine", u"sfx/(hyperspaceengine).ogg", 0, 1},
        {u"saucerEngine", u"sfx/(saucer).ogg", 0, 3},
        {u"doorBell", u"sfx/(doorBell).ogg", 0, 1},
        {u"plimBeamSound", u"sfx/(plimbeam).ogg", Sound::LOOP, 4},
        {u"plimBeamCharge", u"sfx/(plimbeamcharge).ogg", 0, 4},
        {u"explosionPlayer", u"sfx/(playerexplosion).ogg", 0, 2},
    };

    // The texture and each of its frames, "name:0", "name:1", ...
    void addSprite(ResourceManager& resources, const std::u16string& name, const std::u16string& path, int flags)
    {
        auto* texture = new Texture(flags | Texture::ALLOW_512, path);
        holder.addChild(texture);
        resources.addResource(texture, name);
        for (size_t frame = 0; frame < texture->skins.size(); ++frame)
            resources.addResource(static_cast<KivBase*>(texture->skins[frame]),
                                  name + u":" + utf8ToWide(std::to_string(frame)));
    }

    KivBase holder;
    std::vector<std::unique_ptr<FontQuad>> fonts;
};
