#pragma once
// What the story scenes draw, play and write with, loaded from the archives
// the build packs and registered under the names the game's loader gives
// them: the scenes' sprites (each frame also as "name:k", frame 0 anchored
// where the loader anchors it), their sounds, the story music and the victory
// tune, and the five faces of the Western code page,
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
        for (const SpriteFile& sprite : kSprites)
            addSprite(resources, sprite);
        for (const SoundFile& sound : kSounds) {
            auto* effect = new Sound(0, sound.maxPlaybacks, sound.path);
            holder.addChild(effect);
            resources.addResource(effect, sound.name);
        }
        for (const auto& [name, path] : {std::pair{u"musicTheme", u"sfx/music/QZ7MainThemeFinal.ogg"},
                                         std::pair{u"musicPlim", u"sfx/music/PlimStarFinalTheme.ogg"},
                                         std::pair{u"musicWinNoLoop", u"sfx/music/QZ7MajorWinTheme.ogg"}}) {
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
    // Sprites whose first frame the loader anchors off its centre.
    struct FrameAnchor {
        const char16_t* name;
        int anchor;
    };
    static constexpr FrameAnchor kFirstFrameAnchors[] = {{u"earth", 2}, {u"spark", 6}};
    struct SoundFile {
        const char16_t* name;
        const char16_t* path;
        int maxPlaybacks;
    };
    static constexpr SoundFile kSounds[] = {
        {u"speechBeep", u"sfx/(speechbeep).ogg", 2},
        {u"bonk", u"sfx/(bonk).ogg", 1},
        {u"rock1", u"sfx/(rock1).ogg", 1},
        {u"skid", u"sfx/skid.ogg", 1},
        {u"loseClothing", u"sfx/(loseclothing).ogg", 1},
        {u"plimBubble", u"sfx/(bubble).ogg", 3},
        {u"explosionSmall", u"sfx/(smallExplosion).ogg", 2},
        {u"explosionMedium", u"sfx/(mediumExplosion).ogg", 2},
        {u"explosionBoss", u"sfx/(bossexplosion).ogg", 1},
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
        {u"underConstruction", u"gfx/underconstruction.tga", 0},
        {u"grandOpening", u"gfx/grandopening.tga", 0},
        {u"asteroid", u"gfx/asteroid.tga", 0},
        {u"saturn", u"gfx/saturn.tga", 0},
        {u"earth", u"gfx/earth.tga", 0},
        {u"smoke", u"gfx/smoke.tga", 0},
        {u"explosion", u"gfx/explosion.tga", 0},
        {u"particle1", u"gfx/particle-1.tga", 0},
        {u"spark", u"gfx/spark.tga", 0},
        {u"logo", u"gfx/logo.tga", 0},
    };

    // The texture and each of its frames, "name:0", "name:1", ...
    void addSprite(ResourceManager& resources, const SpriteFile& sprite)
    {
        const std::u16string name = sprite.name;
        auto* texture = new Texture(sprite.flags | Texture::ALLOW_512, sprite.path);
        for (const FrameAnchor& anchored : kFirstFrameAnchors)
            if (name == anchored.name)
                texture->skins[0]->setAlignment(anchored.anchor);
        holder.addChild(texture);
        resources.addResource(texture, name);
        for (size_t frame = 0; frame < texture->skins.size(); ++frame)
            resources.addResource(static_cast<KivBase*>(texture->skins[frame]),
                                  name + u":" + utf8ToWide(std::to_string(frame)));
    }

    KivBase holder;
    std::vector<std::unique_ptr<FontQuad>> fonts;
};
