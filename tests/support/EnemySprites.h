#pragma once
// The sprites the enemies look up as they are made and hit, for worlds
// without the game's archives: image-less frames of a plausible size, as
// many frames as the game's sprites have where the enemies pick frames by
// number (25 bird skins, 6 balloon stages, 4 eggs, 4 big-bird heads, the
// brood mother's body and cracks, 48 tumbling rocks, 16 scooter headings, 8
// saucer frames; a test texture is at most 256 pixels wide). Sprites the
// sheet has already (the specials' smoke and explosion) are left as they are.

#include "core/KivCore.h"
#include "media/Sound.h"
#include "support/SpriteSheet.h"

// Into a registry, the textures owned by holder (the game flow's worlds
// use the engine's own registry).
inline void addEnemySprites(ResourceManager& resources, KivBase& holder)
{
    struct Sprite {
        const char16_t* name;
        int32_t frames;
        int32_t width;
        int32_t height;
    };
    static constexpr Sprite kSprites[] = {
        {u"debugGroup", 1, 16, 16},  {u"zorbelBody", 25, 8, 32},    {u"zorbelWings", 7, 32, 32},
        {u"zorbelBlink", 1, 32, 32}, {u"zorbelBalloon", 6, 32, 64}, {u"egg", 4, 16, 16},
        {u"eggShip", 1, 96, 64},     {u"eggBreak", 4, 32, 32},      {u"feather", 4, 16, 16},
        {u"smoke", 8, 32, 32},       {u"explosion", 8, 32, 32},
        // The rocks, saucers, presents, rockets and scooters; the comet's
        // frame reaches hypot(50, 50) from its middle, as its tests reckon.
        {u"comet", 1, 100, 100},     {u"cometTail", 1, 192, 32},    {u"asteroid", 48, 5, 5},
        {u"asteroidLava", 48, 5, 5}, {u"flyingSaucer", 8, 32, 16},  {u"present", 2, 96, 96},
        {u"rocket", 1, 72, 32},      {u"scooter", 16, 16, 16},
        // The UFO bosses and their arms.
        {u"tentacle", 2, 128, 24},   {u"lasergun", 5, 48, 32},      {u"bossUfo", 8, 32, 32},
        // The plim bosses.
        {u"plimWhite", 1, 144, 144}, {u"plimPlim", 1, 112, 112},    {u"ring2", 1, 64, 16},
        {u"splatWhite", 1, 64, 64},  {u"splatPlim", 1, 32, 32},     {u"plimSurface", 1, 256, 96},
        {u"plimRaygun", 1, 128, 32},
        // The big birds and their clothes.
        {u"zorbelBoss", 2, 112, 144}, {u"zorbelBossHead", 4, 64, 64}, {u"zorbelBossWing", 1, 160, 64},
        {u"bossClothesNaked", 1, 144, 144}, {u"bossClothesGloves", 2, 128, 64}, {u"bossClothesGloves_0", 2, 128, 64},
        {u"bossClothesScarf", 1, 124, 96}, {u"bossClothesScarf_0", 1, 124, 96}, {u"bossClothesBoots", 1, 76, 60},
        {u"bossClothesBoots_0", 1, 76, 60}, {u"bossClothesCap", 1, 96, 76}, {u"bossClothesCap_0", 1, 96, 76},
        {u"bossClothesPants", 1, 140, 84}, {u"bossClothesPants_0", 1, 140, 84}, {u"bossClothesCoat", 1, 144, 124},
        {u"bossClothesCoat_0", 1, 144, 124}, {u"bossClothesShirt", 1, 136, 108},
        {u"bossClothesShirt_0", 1, 136, 108}, {u"bossClothesUnderwear", 1, 136, 56},
        {u"bossClothesUnderwear_0", 1, 136, 56}, {u"bossClothesUndershirt", 1, 136, 114},
        {u"bossClothesUndershirt_0", 1, 136, 114},
        // The brood mother, the sphereship and the bugle.
        {u"bossBroodMother", 2, 112, 128}, {u"sphereship", 1, 88, 88}, {u"bugle", 1, 64, 48},
    };
    for (const Sprite& sprite : kSprites)
        if (!resources.find(false, sprite.name))
            addTestSprite(resources, holder, sprite.name, sprite.frames, sprite.width, sprite.height);
    // The effects that play their sounds themselves (the plim boss's splat
    // on the glass): sounds of those names without a file, made at once on a
    // silent machine, so they never load.
    if (!kivCore)
        return;
    const bool bDeferred = kivCore->bDeferredLoading;
    kivCore->bDeferredLoading = false;
    for (const char16_t* name : {u"eggSplat", u"glassSqueak"})
        if (!resources.find(false, name)) {
            auto* sound = new Sound(0, 4, std::u16string(u"sfx/") + name + u".ogg");
            holder.addChild(sound);
            resources.addResource(sound, name);
        }
    kivCore->bDeferredLoading = bDeferred;
}

// Into a sprite sheet's registry.
inline void addEnemySprites(SpriteSheet& sheet)
{
    addEnemySprites(sheet.resources, sheet.holder);
}
